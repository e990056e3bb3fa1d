// SPDX-License-Identifier: GPL-3.0-or-later
// The window with the real game link: the test game runs, the window (offscreen, on the demo
// world) starts tarvisk-link.exe as it does for the player and shows the heroes, towns, date and
// weeks the plugin read from the game; refresh asks again. On Linux the window finds the game's
// Wine from the game's process and starts the link through it; on Windows (the Windows build of
// this test, itself run under Wine) it starts the link directly. Not a CTest test: run by
//   scripts/wine-run.sh build/dev/bin/gui_link_e2e_test
//   scripts/wine-run.sh bash -c '"$TARVISK_WINE" build/mingw-x86_64/bin/gui_link_e2e_test.exe -platform offscreen'

#include <QAction>
#include <QtTest>

#include "core/foundation/IniFile.h"
#include "core/hero/HeroArray.h"
#include "core/scanlink/GameStatus.h"
#include "core/towns/TownItem.h"
#include "gui/gamelink/GameLink.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/QtText.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"
#include "windows/testplugin/TestRecords.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QProcess>

#include "core/foundation/Platform.h"
#else
#include "tests/winelink/WineHarness.h"
#endif

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// Where the Windows build keeps the pieces: the link and the plugin beside this test, the test
// game in testbin.
struct GamePieces {
    fs::path WindowsBin;
    fs::path TestBin;

    static std::optional<GamePieces> Find(std::string& why) {
        const fs::path bin = PathFromQ(QCoreApplication::applicationDirPath());
        GamePieces pieces{bin, bin.parent_path() / "testbin"};
        if (!fs::exists(pieces.TestBin / "tarvisk-testgame.exe")) {
            why = "no test game in " + Utf8FromPath(pieces.TestBin);
            return std::nullopt;
        }
        return pieces;
    }
};

// The test game, run as it is; it ends when its input closes.
class RunningGame {
public:
    explicit RunningGame(const GamePieces& pieces) {
        process_.start(PathToQ(pieces.TestBin / "tarvisk-testgame.exe"), {});
        while (process_.waitForReadyRead(30000) && !process_.canReadLine()) {
        }
        const QByteArray line = process_.readLine();
        if (!line.startsWith("ready ")) qFatal("the test game did not start: %s", line.constData());
    }
    ~RunningGame() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000)) process_.kill();
    }

private:
    QProcess process_;
};
#else
using GamePieces = wine::WineSetup;
using RunningGame = wine::TestGame;
#endif

}  // namespace

class WindowLinkEndToEnd : public QObject {
    Q_OBJECT

    std::optional<GamePieces> wine_;
    tarvisk::test::TempDir dir_;

    // A program folder as installed: the demo world's data, the link, the loader and the plugin.
    fs::path InstallProgram() {
        const fs::path program = dir_ / "program";
        fs::create_directories(program);
        for (const char* folder : {"Common", "Local"})
            fs::copy(DemoFolder() / folder, program / folder, fs::copy_options::recursive);
        for (const char* file : {"tarvisk-link.exe", "Hook.dll"})
            fs::copy_file(wine_->WindowsBin / file, program / file);
        fs::create_directories(program / "Plugins");
        fs::copy_file(wine_->WindowsBin / "Plugin.dll", program / "Plugins" / "Plugin.dll");
        return program;
    }

private slots:
    void initTestCase() {
        std::string why;
#ifdef _WIN32
        wine_ = GamePieces::Find(why);
#else
        wine_ = GamePieces::FromEnvironment(why);
#endif
        if (!wine_) QFAIL(why.c_str());
    }

    void theGamesHeroesShowInTheWindow() {
        RunningGame game(*wine_);
        const fs::path program = InstallProgram();
        WindowHarness window(1, program);
        QVERIFY(window.ShowAndLoad());
#ifndef _WIN32
        // As the player's window: the link beside the program, run by the wine program found from
        // the game's process. The settings name the game's prefix, as other Wine programs of this
        // user may run in other prefixes meanwhile.
        IniFile settings(window->Model().Settings().File());
        settings.WriteString("Common", "WinePrefix", qEnvironmentVariable("WINEPREFIX").toStdString());
        settings.Save();
#endif
        window->Link().RunLink(GameLink::InstalledLink(FoldersBeside(program), window->Model().Settings().File()));

        const std::size_t heroes = testplugin::TestHeroes().size();
        QTRY_COMPARE_WITH_TIMEOUT(window->Heroes().Sorted()->rowCount(), static_cast<int>(heroes), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(window->Data().Lists.Weeks != nullptr, 30000);
        QCOMPARE(window->Data().Lists.Towns->Count(), static_cast<int>(testplugin::TestTowns().size()));
        QCOMPARE(window->Data().GameDay(), testplugin::TestGameDay);
        QCOMPARE((*window->Data().Heroes())[0].Nick, testplugin::TestHeroes()[0].Nick);

        // Refresh: everything goes, and comes again from the game.
        auto* refresh = window->findChild<QAction*>("mniRefresh");
        QVERIFY(refresh->isEnabled());
        refresh->trigger();
        QVERIFY(!window->Data().Heroes());
        QTRY_COMPARE_WITH_TIMEOUT(window->Heroes().Sorted()->rowCount(), static_cast<int>(heroes), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(window->StatusText(), ToQ(ServedStatusText(window->Link().Client().GameVersion())),
                                  30000);
    }
};

QTEST_MAIN(WindowLinkEndToEnd)
#include "WindowLinkEndToEnd.moc"
