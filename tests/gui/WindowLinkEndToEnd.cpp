// The window with the real game link under Wine: the test game runs, the window (offscreen, on
// the demo world) finds the game's Wine from the game's process as it does for the player,
// starts tarvisk-link.exe through it, and shows the heroes, towns, date and weeks the plugin
// read from the game; refresh asks again. Not a CTest test: run by
//   scripts/wine-run.sh build/dev/bin/gui_link_e2e_test

#include <QAction>
#include <QtTest>

#include "TempDir.h"
#include "WindowHarness.h"
#include "WineHarness.h"
#include "foundation/IniFile.h"
#include "gamelink/GameLink.h"
#include "hero/HeroArray.h"
#include "scanlink/GameStatus.h"
#include "support/QtText.h"
#include "towns/TownItem.h"
#include "window/HeroListModel.h"
#include "windows/testplugin/TestRecords.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
namespace fs = std::filesystem;

class WindowLinkEndToEnd : public QObject {
    Q_OBJECT

    std::optional<wine::WineSetup> wine_;
    tarvisk::test::TempDir dir_;

    // A program folder as installed: the demo world's data, the link, the loader and the plugin.
    fs::path InstallProgram() {
        const fs::path program = dir_ / "program";
        fs::create_directories(program);
        for (const char* folder : {"Common", "Local"})
            fs::copy(DemoFolder() / folder, program / folder, fs::copy_options::recursive);
        for (const char* file : {"tarvisk-link.exe", "Hook.dll"}) fs::copy_file(wine_->WindowsBin / file, program / file);
        fs::create_directories(program / "Plugins");
        fs::copy_file(wine_->WindowsBin / "Plugin.dll", program / "Plugins" / "Plugin.dll");
        return program;
    }

private slots:
    void initTestCase() {
        std::string why;
        wine_ = wine::WineSetup::FromEnvironment(why);
        if (!wine_) QFAIL(why.c_str());
    }

    void theGamesHeroesShowInTheWindow() {
        wine::TestGame game(*wine_);
        const fs::path program = InstallProgram();
        WindowHarness window(1, program);
        QVERIFY(window.ShowAndLoad());
        // As the player's window: the link beside the program, run by the wine program found from
        // the game's process. The settings name the game's prefix, as other Wine programs of this
        // user may run in other prefixes meanwhile.
        IniFile settings(window->Settings().File());
        settings.WriteString("Common", "WinePrefix", qEnvironmentVariable("WINEPREFIX").toStdString());
        settings.Save();
        window->Link().RunLink(GameLink::InstalledLink(FoldersBeside(program), window->Settings().File()));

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
        QTRY_COMPARE_WITH_TIMEOUT(window->StatusText(), ToQ(ServedStatusText(window->Link().Client().GameVersion())), 30000);
    }
};

QTEST_MAIN(WindowLinkEndToEnd)
#include "WindowLinkEndToEnd.moc"
