// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the game link on the demo world, against a stand-in link process that
// replays recorded frames (FakeLink.cpp): heroes, towns, the date and weeks taken over into the
// window, refresh, a link that writes garbage or dies (reported, restarted, nothing lost), and
// a link that cannot run.

#include <QAction>
#include <QtTest>

#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Platform.h"
#include "core/hero/HeroArray.h"
#include "core/scanlink/GameStatus.h"
#include "core/towns/TownItem.h"
#include "core/towns/WeekItem.h"
#include "gui/gamelink/GameLink.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/QtText.h"
#include "protocol/GameVersion.h"
#include "protocol/LinkFrames.h"
#include "protocol/ScanBlocks.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
using namespace tarvisk::scan;
using namespace std::chrono_literals;

namespace {

using Frames = std::vector<std::vector<std::uint8_t>>;

std::string Joined(const Frames& frames) {
    std::string bytes;
    for (const auto& frame : frames) bytes.append(frame.begin(), frame.end());
    return bytes;
}

constexpr std::int32_t kGamePid = 4242;
constexpr std::int32_t kGameDay = 17;

THeroArr GameHeroes() {
    THero isabel;
    isabel.Nick = "Isabel";
    isabel.HeroClass = 1;
    isabel.HeroLevel = 5;
    isabel.Attr = {1, 2, 1, 1};
    THero nameless;
    nameless.HeroClass = 2;
    nameless.HeroLevel = 1;
    return {isabel, nameless};
}

TTownArr GameTowns() {
    TTown town;
    town.Race = 1;
    town.Name = "Ironhold";
    return {town};
}

// The game's answers to the three requests, in the order the link forwards them.
Frames GameAnswers() {
    return {BlockFrame(BlockKind::Hero, EncodeHeroBlock(GameHeroes())),
            BlockFrame(BlockKind::Town, EncodeTownBlock(GameTowns())),
            BlockFrame(BlockKind::Date, EncodeDateBlock(kGameDay)),
            BlockFrame(BlockKind::Week, EncodeWeekBlock(TWeekArr(100)))};
}

// One tick of the watch that finds the game, and the game's answers within it.
Frames TickWithAnswers() {
    Frames frames = {WatchFrame({kGamePid, KnownGameVersion})};
    for (auto& frame : GameAnswers()) frames.push_back(std::move(frame));
    frames.push_back(WatchDoneFrame());
    return frames;
}

QStringList HeroCaptions(MainWindow& window) {
    QStringList captions;
    QAbstractItemModel& model = *window.Heroes().Sorted();
    for (int row = 0; row < model.rowCount(); ++row) captions << model.index(row, 0).data().toString();
    return captions;
}

}  // namespace

class GameLinkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    std::unique_ptr<tarvisk::test::TempDir> link_;

    MainWindow& Window() { return **window_; }
    QAction* Refresh() { return Window().findChild<QAction*>("mniRefresh"); }

    // The stand-in link: what it writes at start and in answer to each command.
    void Record(const char* moment, const Frames& frames) {
        link_->Write(std::string(moment) + ".bin", Joined(frames));
    }
    void RunLink() {
        Window().Link().RunLink([folder = Utf8FromPath(link_->Path())] {
            LinkLaunch launch;
            launch.Program = TARVISK_FAKE_LINK;
            launch.Arguments = {folder};
            return launch;
        });
    }
    // The commands the link received, with a "start" for each of its runs.
    QStringList Commands() {
        return QString::fromStdString(tarvisk::test::ReadFile(link_->Path() / "commands.txt"))
            .split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->ShowAndLoad());
        link_ = std::make_unique<tarvisk::test::TempDir>();
        Record("start", {HelloFrame()});
    }
    void cleanup() {
        window_.reset();  // the link ends with the window
        link_.reset();
    }

    void gameDataIsTakenOver() {
        Record("watch", TickWithAnswers());
        RunLink();
        QTRY_COMPARE_WITH_TIMEOUT(HeroCaptions(Window()).size(), 2, 10000);
        QVERIFY(HeroCaptions(Window()).filter("Isabel").size() == 1);
        QVERIFY(HeroCaptions(Window()).filter("Unknow_1").size() == 1);
        QTRY_VERIFY(Window().Data().Lists.Weeks != nullptr);
        QCOMPARE(Window().Data().Lists.Towns->Count(), 1);
        QCOMPARE(Window().Data().GameDay(), kGameDay);
        QCOMPARE(Window().StatusText(), ToQ(ServedStatusText(KnownGameVersion)));
        QVERIFY(Refresh()->isEnabled());
        QVERIFY(Window().Model().State().PanelsFed);
        // Heroes stop the watch: the link is told so.
        QTRY_COMPARE(Commands(), (QStringList{"start", "watch", "stop"}));
    }

    void watchTicksShowTheGameStatus() {
        Record("watch", {WatchFrame({0, UnknownGameVersion}), WatchDoneFrame(),
                         WatchFrame({kGamePid, KnownGameVersion}), WatchDoneFrame()});
        RunLink();
        QTRY_COMPARE_WITH_TIMEOUT(Window().StatusText(), ToQ(GameStatusText(1, kGamePid, KnownGameVersion, false)),
                                  10000);
        QVERIFY(Window().Model().State().PanelsFed);
        QVERIFY(!Refresh()->isEnabled());
    }

    void refreshAsksTheGameAgain() {
        Record("watch", TickWithAnswers());
        TTown second;
        second.Name = "Second";
        Frames again = GameAnswers();
        again[1] = BlockFrame(BlockKind::Town, EncodeTownBlock({GameTowns()[0], second}));
        Record("refresh", again);
        RunLink();
        QTRY_COMPARE_WITH_TIMEOUT(HeroCaptions(Window()).size(), 2, 10000);
        QTRY_VERIFY(Window().Data().Lists.Weeks != nullptr);

        Refresh()->trigger();
        QTRY_COMPARE(Window().Data().Lists.Towns ? Window().Data().Lists.Towns->Count() : 0, 2);
        QCOMPARE(HeroCaptions(Window()).size(), 2);
        QCOMPARE(Window().StatusText(), ToQ(ServedStatusText(KnownGameVersion)));
        QTRY_COMPARE(Commands(), (QStringList{"start", "watch", "stop", "refresh", "stop"}));
    }

    void aFaultyLinkIsReportedAndRestarted_data() {
        QTest::addColumn<QString>("exitAfter");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");  // -1: the window ends the link
        QTest::newRow("garbage") << "" << QByteArray("this is no frame at all") << -1;
        QTest::newRow("death") << "stop 3" << QByteArray() << 3;
    }
    void aFaultyLinkIsReportedAndRestarted() {
        QFETCH(QString, exitAfter);
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        link_->Write("exit.txt", exitAfter.toStdString());
        link_->Write("stop.bin", answer.toStdString());
        RunLink();
        QTRY_COMPARE_WITH_TIMEOUT(Commands(), (QStringList{"start", "watch"}), 10000);
        // A hero list stops the watch; the link answers the stop with garbage, or dies.
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        const QStringList shown = HeroCaptions(Window());
        QVERIFY(!shown.isEmpty());

        const QString stopped = ToQ(LangText(itext::LinkStopped));
        QTRY_VERIFY_WITH_TIMEOUT(Window().StatusText().startsWith(stopped), 10000);
        if (exitCode >= 0) QCOMPARE(Window().StatusText(), ToQ(LinkStoppedText(LinkEndText(false, exitCode), 1s)));
        // Started again after the first back-off; nothing shown is lost.
        QTRY_COMPARE_WITH_TIMEOUT(Commands(), (QStringList{"start", "watch", "stop", "start"}), 10000);
        QCOMPARE(HeroCaptions(Window()), shown);
        // The new link logs its start before the window has heard that it started.
        QTRY_VERIFY_WITH_TIMEOUT(Window().Link().Client().LinkRunning(), 10000);
    }

    void aLinkThatCannotRunSaysWhyInThePlayersLanguage() {
        Window().SwitchLanguage(2);
        Window().Link().RunLink([] {
            LinkLaunch launch;
            launch.Kind = LinkProblem::NoGame;
            launch.Problem = "no game runs under Wine or Proton";
            return launch;
        });
        QCOMPARE(Window().StatusText(), ToQ(LinkOffText(LangText(itext::LinkNoGame))));
        QVERIFY(!Window().StatusText().contains("Wine or Proton"));
        QVERIFY(Window().Link().Process()->RestartPending());

        // A program that cannot be started says so too.
        WindowHarness other;
        QVERIFY(other.ShowAndLoad());
        other->Link().RunLink([folder = link_->Path()] {
            LinkLaunch launch;
            launch.Program = Utf8FromPath(folder / "no-such-link");
            return launch;
        });
        QTRY_COMPARE(other->StatusText(), ToQ(LinkOffText(LangText(itext::LinkNotStarted))));
    }
};

QTEST_MAIN(GameLinkTest)
#include "GameLinkTest.moc"
