// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window: the fatal path of a missing skill-panel background, where the user's
// files go, the reference data loading behind a painting window (and a data folder refused), the
// hero list of the command line, errors of every kind reaching the player, and the rules that
// enable the commands.

#include <QAction>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "core/foundation/Errors.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Platform.h"
#include "gui/herotab/HeroTab.h"
#include "gui/model/CommandState.h"
#include "gui/model/HeroListModel.h"
#include "gui/model/HeroSelection.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "gui/support/WorkerTask.h"
#include "gui/window/WindowPlacement.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"

Q_DECLARE_METATYPE(tarvisk::gui::WindowState)
Q_DECLARE_METATYPE(tarvisk::gui::Enabling)
Q_DECLARE_METATYPE(std::function<void()>)

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
using tarvisk::test::ReadFile;
using tarvisk::test::TempDir;

class StartTest : public QObject {
    Q_OBJECT

private slots:
    void aMissingOrUnreadableBackgroundEndsStartUp_data() {
        QTest::addColumn<QByteArray>("background");  // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("not a bitmap");
    }
    void aMissingOrUnreadableBackgroundEndsStartUp() {
        QFETCH(QByteArray, background);
        TempDir program;
        program.Write("Common/types.xml", "<Base/>");
        if (!background.isEmpty()) program.Write("Common/Misc/SkillPlace.bmp", background.toStdString());
        QStringList fatal;
        SetFatalHandler([&fatal](const QString& text) { fatal << text; });
        WindowHarness harness(1, program.Path());
        SetFatalHandler({});

        QVERIFY(!harness.Window());
        QCOMPARE(fatal.size(), 1);
        const std::string expected = "Need File: " + Utf8FromPath(program / "Common" / "Misc" / "SkillPlace.bmp");
        QCOMPARE(fatal.first().toStdString(), expected);
        QCOMPARE(ReadFile(program / "Logs" / "Alert.log"), expected + "\r\n");
    }

    void theUsersFilesStayInAWritableProgramFolder() {
        TempDir program, user;
        ProgramFolders folders = WindowFolders(program.Path(), user / "Tarvisk");
        QCOMPARE(folders.Config, program.Path());
        QVERIFY(!std::filesystem::exists(user / "Tarvisk"));
    }

    void anInstalledProgramKeepsThemInTheUsersConfigurationFolder() {
        TempDir user;
        // A folder no one can create a file in, not even the administrator.
        ProgramFolders folders = WindowFolders("/proc", user / "Tarvisk");
        QCOMPARE(folders.Config, user / "Tarvisk");
        QCOMPARE(folders.Data, std::filesystem::path("/proc/Common"));
        QVERIFY(std::filesystem::is_directory(user / "Tarvisk"));
    }

    void settingsAreWrittenWhenAnOptionChanges() {
        WindowHarness window;
        const auto file = window.Config() / "Tarvisk.ini";
        const std::string before = ReadFile(file);
        auto* showChain = window->findChild<QAction*>("mniShowChain");
        QVERIFY(showChain->isChecked());
        showChain->trigger();
        QVERIFY(!showChain->isChecked());
        QCOMPARE(IniFile(file).ReadInteger("Common", "ShowChain", -1), 0);
        QCOMPARE(IniFile(file).ReadInteger("Common", "LangId", -1), 1);
        QVERIFY(ReadFile(file) != before);
        // Replaced in one step: nothing but the settings is left in the folder.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(window.Config().Path()), {}), 1);
    }

    // Size, position, page and splitters as the player left them, kept in a section of their own.
    void theWindowOpensAsThePlayerLeftIt() {
        WindowHarness first;
        QVERIFY(first.ShowAndLoad());
        // The least size, as the screen allows it, so that the window fits with its frame.
        QRect geometry(QPoint(), first->minimumSize());
        geometry.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        first->setGeometry(geometry);
        auto* columns = first->findChild<QSplitter*>("splHeroTab");
        columns->setSizes({260, 230, 400});
        QCoreApplication::processEvents();
        const QList<int> sizes = columns->sizes();
        first->findChild<QTabWidget*>("pgcMain")->setCurrentIndex(2);
        QVERIFY(first->close());
        QCOMPARE(IniFile(first.Config() / "Tarvisk.ini").ReadInteger("Common", "LangId", -1), 1);

        auto second = StartMainWindow(FixedStateFolders(DemoFolder(), first.Config().Path(), 1), 0,
                                      std::make_unique<ScriptedPrompts>());
        second->show();
        QCOMPARE(second->geometry(), geometry);
        QCOMPARE(second->findChild<QTabWidget*>("pgcMain")->currentIndex(), 2);
        // The hero tab's splitter, restored while its page was hidden, takes its place when shown.
        second->findChild<QTabWidget*>("pgcMain")->setCurrentIndex(0);
        QTRY_COMPARE(second->findChild<QSplitter*>("splHeroTab")->sizes(), sizes);
    }

    // The frame around the frame-less geometry is what must fit: a window as high as the screen
    // shrinks by its title bar rather than putting the title bar above the screen.
    void aWindowFitsWithItsFrame_data() {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("fitted");
        const QMargins frame(4, 23, 4, 4);
        QTest::newRow("within: as it is") << QRect(100, 100, 600, 400) << frame << QRect(100, 100, 600, 400);
        QTest::newRow("as high as the screen") << QRect(0, 0, 1024, 700) << frame << QRect(4, 23, 1024 - 8, 700 - 27);
        QTest::newRow("title bar above the screen") << QRect(50, 10, 600, 400) << frame << QRect(50, 23, 600, 400);
        QTest::newRow("past the bottom right")
            << QRect(900, 650, 300, 200) << frame << QRect(1024 - 4 - 300, 700 - 4 - 200, 300, 200);
        QTest::newRow("larger and elsewhere")
            << QRect(-3000, 5000, 5000, 4000) << frame << QRect(4, 23, 1024 - 8, 700 - 27);
        QTest::newRow("no frame") << QRect(0, 0, 1024, 700) << QMargins() << QRect(0, 0, 1024, 700);
    }
    void aWindowFitsWithItsFrame() {
        QFETCH(QRect, wanted);
        QFETCH(QMargins, frame);
        QFETCH(QRect, fitted);
        QCOMPARE(FitWithin(wanted, QRect(0, 0, 1024, 700), frame), fitted);
    }

    // A first start, and a kept placement from a larger or another screen, open wholly on this one,
    // the frame included.
    void theWindowOpensWithinTheScreen_data() {
        QTest::addColumn<QByteArray>("kept");  // the settings file's window section; empty: none
        QTest::newRow("first start") << QByteArray();
        QTest::newRow("off the screen and larger")
            << QByteArray("[Window]\nLeft=-3000\nTop=5000\nWidth=5000\nHeight=4000\n");
        QTest::newRow("damaged") << QByteArray("[Window]\nLeft=x\nWidth=-5\nSplitter.splHeroTab=!!\nPage=99\n");
    }
    void theWindowOpensWithinTheScreen() {
        QFETCH(QByteArray, kept);
        TempDir config;
        if (!kept.isEmpty()) config.Write("Tarvisk.ini", kept.toStdString());
        auto window =
            StartMainWindow(FixedStateFolders(DemoFolder(), config.Path(), 1), 0, std::make_unique<ScriptedPrompts>());
        QVERIFY(window);
        window->show();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY(frame != window->geometry());  // the platform draws a frame
        QVERIFY2(
            available.contains(frame),
            qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(window->findChild<QTabWidget*>("pgcMain")->currentIndex() < 4);
    }

    void theDataLoadsBehindTheWindowAndThenTheHeroCommandsComeOn() {
        WindowHarness window;
        auto* loadHero = window->findChild<QAction*>("mniLoadHero");
        QVERIFY(!loadHero->isEnabled());
        window->LoadReferenceData();
        // The call returns at once; the window goes on handling events meanwhile.
        QVERIFY(!window->DataLoaded());
        QCOMPARE(window->StatusText(), LangQ(22));
        QSignalSpy loaded(&window.Window()->Model(), &WindowModel::referenceDataLoaded);
        QVERIFY(loaded.wait(20000));
        QVERIFY(window->DataLoaded());
        QVERIFY(loadHero->isEnabled());
        QCOMPARE(window->StatusText(), LangQ(23));
        auto* bar = window->findChild<QProgressBar*>("prgInfo");
        QCOMPARE(bar->value(), bar->minimum());
        // The steps counted are kept for the next start's progress bar.
        QVERIFY(IniFile(window.Config() / "Tarvisk.ini").ReadInteger("Common", "MaxProgress", 0) > 0);
        QVERIFY(window.Prompts().Errors.isEmpty());
    }

    // The same refusal as the command-line tool's, in an error box; the window goes on without
    // data, so the hero commands stay off.
    void aDataFolderWithoutSkillsIsRefused() {
        TempDir program;
        std::filesystem::copy(DemoFolder() / "Common", program / "Common", std::filesystem::copy_options::recursive);
        std::filesystem::remove(program / "Common" / "Skills.xdb");
        WindowHarness window(1, program.Path());
        QVERIFY(window.Window());
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(!window.Prompts().Errors.isEmpty(), 20000);
        const QString error = window.Prompts().Errors.join('\n');
        QVERIFY2(error.contains(PathToQ(program / "Common") + "\" cannot be used"), qPrintable(error));
        QVERIFY2(error.contains("the skill table (Skills.xdb) has no entries"), qPrintable(error));
        QVERIFY(!window->DataLoaded());
        QVERIFY(!window->findChild<QAction*>("mniLoadHero")->isEnabled());
    }

    void theHeroListOfTheCommandLineOpensOnceTheDataHasLoaded() {
        WindowHarness window;
        window->OpenWhenLoaded(DemoList());
        QVERIFY(window.ShowAndLoad());
        QCOMPARE(window->Heroes().rowCount(), 10);
        QVERIFY(window->findChild<QAction*>("mniSaveHero")->isEnabled());
    }

    // As an editor reopens its last file: the list shown when the window closed opens again with
    // its hero chosen. A list gone meanwhile is told in the status line, without a box, and the
    // window starts empty; a list named on the command line comes first.
    void theLastListOpensAgainWithItsHero_data() {
        QTest::addColumn<QString>("before");  // what happens between the two starts
        QTest::newRow("nothing") << "";
        QTest::newRow("the list is gone") << "gone";
        QTest::newRow("another list is named") << "named";
    }
    void theLastListOpensAgainWithItsHero() {
        QFETCH(QString, before);
        TempDir dir;
        const auto kept = dir / "Kept.h5z";
        std::filesystem::copy_file(PathFromQ(DemoList()), kept);
        WindowHarness first;
        QVERIFY(first.Open(PathToQ(kept)));
        QVERIFY(first->HeroPage().SelectHero(3));
        QVERIFY(first->close());
        if (before == "gone") std::filesystem::remove(kept);
        const QStringList arguments =
            before == "named" ? QStringList{"tarvisk", DemoList("Level1.h5z")} : QStringList{"tarvisk"};

        auto again = StartMainWindow(FixedStateFolders(DemoFolder(), first.Config().Path(), 1), 0,
                                     std::make_unique<ScriptedPrompts>());
        auto& prompts = static_cast<ScriptedPrompts&>(again->Prompts());
        OpenAtStart(*again, arguments);
        QSignalSpy loaded(&again->Model(), &WindowModel::referenceDataLoaded);
        again->show();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(prompts.Errors, QStringList());
        if (before == "gone") {
            QCOMPARE(again->StatusText(), LangQ(WindowText::ListGone).replace("<File>", PathToQ(kept)));
            QCOMPARE(again->Heroes().rowCount(), 0);
        } else if (before == "named") {
            QCOMPARE(again->Files().RecentLists().first(), QFileInfo(DemoList("Level1.h5z")).absoluteFilePath());
            QVERIFY(!again->Selection().Hero());
        } else {
            QCOMPARE(again->Files().RecentLists().first(), QDir::fromNativeSeparators(PathToQ(kept)));
            QCOMPARE(again->Selection().Hero(), &(*again->Data().Heroes())[3]);
        }
    }

    // Whatever work on a worker or an action of the user throws, even what is no std::exception,
    // reaches the player in an error box and the program goes on.
    void errorsOfEveryKindReachThePlayer_data() {
        QTest::addColumn<std::function<void()>>("fail");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a core error") << std::function<void()>([] { throw InputError("refused"); })
                                      << QStringLiteral("refused");
        QTest::newRow("no std::exception") << std::function<void()>([] { throw 42; })
                                           << QStringLiteral("The work ended with an error of an unknown kind");
    }
    void errorsOfEveryKindReachThePlayer() {
        QFETCH(std::function<void()>, fail);
        QFETCH(QString, shown);
        ScriptedPrompts prompts;
        QObject receiver;
        RunOnWorker(
            &receiver,
            [fail] {
                fail();
                return 0;
            },
            [](int) {}, [&](std::exception_ptr error) { ReportError(prompts, nullptr, error); });
        QTRY_COMPARE(prompts.Errors, QStringList{shown});
        QVERIFY(!Guarded(prompts, nullptr, fail));
        QCOMPARE(prompts.Errors, (QStringList{shown, shown}));
    }

    void enablingRules_data() {
        QTest::addColumn<WindowState>("state");
        QTest::addColumn<Enabling>("expected");
        auto with = [](auto change) {
            WindowState s;
            change(s);
            return s;
        };
        QTest::newRow("at start") << WindowState{} << Enabling{.Commands = true};
        QTest::newRow("data loaded") << with([](WindowState& s) { s.DataLoaded = true; })
                                     << Enabling{.Commands = true, .LoadHeroes = true};
        const WindowState heroes = with([](WindowState& s) { s.DataLoaded = s.PanelsFed = s.HeroesPresent = true; });
        const Enabling heroCommands{.Commands = true,
                                    .LoadHeroes = true,
                                    .SaveHeroes = true,
                                    .Report = true,
                                    .HeroPanels = true,
                                    .TownPanels = true,
                                    .WeekPanels = true,
                                    .ArmyPanels = true};
        QTest::newRow("heroes taken over") << heroes << heroCommands;
        Enabling chain = heroCommands;
        chain.SaveChain = true;
        QTest::newRow("hero state selected") << with([&](WindowState& s) {
            s = heroes;
            s.HeroStateSelected = true;
        }) << chain;
        Enabling refresh = heroCommands;
        refresh.Refresh = true;
        QTest::newRow("game served") << with([&](WindowState& s) {
            s = heroes;
            s.GameLinked = true;
        }) << refresh;
        // The search walks its own nodes: everything stays readable, only the commands that would
        // replace the heroes or the data wait.
        Enabling searching = heroCommands;
        searching.Commands = false;
        QTest::newRow("search running") << with([&](WindowState& s) {
            s = heroes;
            s.SearchRunning = true;
        }) << searching;
        Enabling noHeroScan = heroCommands;
        noHeroScan.HeroPanels = false;
        QTest::newRow("heroes cannot be scanned") << with([&](WindowState& s) {
            s = heroes;
            s.HeroScanFailed = true;
        }) << noHeroScan;
    }
    void enablingRules() {
        QFETCH(WindowState, state);
        QFETCH(Enabling, expected);
        QVERIFY(EnablingFor(state) == expected);
    }
};

QTEST_MAIN(StartTest)
#include "StartTest.moc"
