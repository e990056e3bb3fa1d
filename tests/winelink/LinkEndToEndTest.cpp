// SPDX-License-Identifier: GPL-3.0-or-later
// The game link end to end under Wine: the test game, the link process with the loader library
// and the plugin (its 64-bit build; the test plugin for the faults the plugin never makes), and
// the core's client playing the window. Run by scripts/wine-run.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/foundation/Languages.h"
#include "tests/support/TempDir.h"
#include "tests/winelink/WineHarness.h"
#include "windows/testplugin/TestRecords.h"

namespace tarvisk::wine {
namespace {

using scan::LinkFrameType;
using scan::ScanCode;
using Plugin = LinkUnderTest::Plugin;
using PluginBuild = LinkUnderTest::PluginBuild;

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LinkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        const auto setup = WineSetup::FromEnvironment(why);
        if (!setup) GTEST_FAIL() << why;
        wine_ = *setup;
        // The status lines in the program's own English texts.
        LanguageSet& languages = Languages();
        ReadLangIni(languages, TARVISK_LANG_DIR);
        ReadInterfaceTexts(languages, TARVISK_LANG_DIR);
        languages.LangId = 1;
    }

    std::unique_ptr<LinkUnderTest> StartLink(Plugin plugin = Plugin::InPlugins, PluginBuild build = PluginBuild::Real) {
        auto link = std::make_unique<LinkUnderTest>(wine_, dir_ / "program", plugin, 100ms, build);
        link->Client().GoTimer();
        return link;
    }

    // Waits until everything the plugin publishes has been taken over `times` times.
    static bool AllTakenOver(LinkUnderTest& link, std::size_t times = 1) {
        const RecordingWindow& w = link.Window();
        return link.WaitFor([&] {
            return w.HeroTakeOvers.size() >= times && w.TownTakeOvers.size() >= times && w.Dates.size() >= times &&
                   w.WeekTakeOvers.size() >= times;
        });
    }

    static bool WatchedProcess(LinkUnderTest& link, std::uint32_t processId, std::size_t from = 0) {
        return link.WaitFor([&] {
            const auto watches = link.Watches(from);
            return std::any_of(watches.begin(), watches.end(), [&](const scan::WatchEvent& w) {
                return w.ProcessId == static_cast<std::int32_t>(processId);
            });
        });
    }

    // Waits until the status line ends with `end` (the line of a tick shows at its WatchDone).
    static bool StatusEndsWith(LinkUnderTest& link, const std::string& end) {
        return link.WaitFor([&] {
            const auto& statuses = link.Window().Statuses;
            return !statuses.empty() && EndsWith(statuses.back(), end);
        });
    }

    static std::size_t CountRequests(const LinkUnderTest& link, std::size_t from = 0) {
        return link.Frames(LinkFrameType::Requested, from).size();
    }

    WineSetup wine_;
    test::TempDir dir_;
};

TEST_F(LinkEndToEnd, TheWindowTakesOverExactlyWhatThePluginReadFromTheGame) {
    TestGame game(wine_);
    auto link = StartLink(Plugin::InPluginsAndBeside);
    ASSERT_TRUE(AllTakenOver(*link));

    EXPECT_EQ(link->State().Heroes(), testplugin::TestHeroes());
    EXPECT_EQ(link->State().Towns(), testplugin::TestTowns());
    EXPECT_EQ(link->State().GameDay(), testplugin::TestGameDay);
    EXPECT_EQ(link->State().Weeks(), testplugin::TestWeeks());
    const RecordingWindow& w = link->Window();
    EXPECT_EQ(w.HeroTakeOvers.front(), testplugin::TestHeroes());
    EXPECT_EQ(w.TownTakeOvers.front(), testplugin::TestTowns());
    EXPECT_EQ(w.WeekTakeOvers.front(), testplugin::TestWeeks());
    EXPECT_EQ(w.Dates.front(), testplugin::TestGameDay);

    // The game and its version were found, the plugin from "Plugins" loaded into it, and the
    // watch stopped with the data.
    EXPECT_EQ(link->Client().GameProcessId(), game.ProcessId());
    EXPECT_EQ(link->Client().GameVersion(), 10300);
    const auto loading = link->Frames(LinkFrameType::PluginLoading);
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_TRUE(EndsWith(scan::FrameText(loading[0]), "\\Plugins\\Plugin.dll")) << scan::FrameText(loading[0]);
    EXPECT_EQ(CountRequests(*link), 3u);
    EXPECT_TRUE(game.HasModule("Plugin.dll"));
    EXPECT_FALSE(link->Client().Watching());
    // The tick's own line ("found, version 3.1. Connected") shows only when the data arrives
    // after the tick; here the game may answer while the requests are still being sent.
    EXPECT_EQ(w.Statuses.back(), "Data received");
    EXPECT_TRUE(w.Notices.empty()) << w.Notices.front();
    // The plugin's logs are off: no log folder beside the game.
    EXPECT_FALSE(std::filesystem::exists(wine_.TestBin / "Logs"));
}

TEST_F(LinkEndToEnd, AGameWithoutTheWeekRoutineStillGivesTheWeekTable) {
    TestGame game(wine_, {"--missing-site", "week"});
    auto link = StartLink();
    ASSERT_TRUE(AllTakenOver(*link));
    const auto failed = link->Frames(LinkFrameType::ScanFailed);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(scan::FrameCode(failed[0]), ScanCode::WEEK_FAILED);
    EXPECT_EQ(link->State().Weeks(), scan::TWeekArr(100));
    EXPECT_EQ(link->State().GameDay(), testplugin::TestGameDay);
    EXPECT_EQ(link->State().Heroes(), testplugin::TestHeroes());
}

TEST_F(LinkEndToEnd, TheTopmostOfTwoGameWindowsIsTaken) {
    TestGame below(wine_);
    TestGame top(wine_);
    auto link = StartLink();
    ASSERT_TRUE(AllTakenOver(*link));
    EXPECT_EQ(link->Watches().front().ProcessId, static_cast<std::int32_t>(top.ProcessId()));
    EXPECT_TRUE(top.HasModule("Plugin.dll"));
    EXPECT_FALSE(below.HasModule("Plugin.dll"));
}

TEST_F(LinkEndToEnd, AWindowWhoseClassOnlyStartsWithH5IsNotTheGame) {
    auto editor = std::make_unique<TestGame>(wine_, std::vector<std::string>{"--class", "H5Editor"});
    auto link = StartLink();
    ASSERT_TRUE(link->WaitFor([&] { return link->Watches().size() >= 3; }));
    for (const scan::WatchEvent& watch : link->Watches()) EXPECT_EQ(watch.ProcessId, 0);
    EXPECT_TRUE(link->Frames(LinkFrameType::PluginLoading).empty());
    EXPECT_TRUE(StatusEndsWith(*link, "game not running"));

    // The game below the editor is found, its unknown version read as such.
    TestGame game(wine_, {"--version", "none"});
    TestGame editorOnTop(wine_, {"--class", "H5Editor"});
    ASSERT_TRUE(AllTakenOver(*link));
    EXPECT_EQ(link->Client().GameProcessId(), game.ProcessId());
    EXPECT_EQ(link->Client().GameVersion(), -1);
    EXPECT_EQ(link->Window().Statuses.back(), "Data received. Unknown game version");
}

TEST_F(LinkEndToEnd, WithoutAPluginFileTheLoadIsTriedAgainOnEveryTick) {
    TestGame game(wine_);
    auto link = StartLink(Plugin::None);
    ASSERT_TRUE(link->WaitFor([&] { return link->Watches().size() >= 3; }));
    for (const scan::WatchEvent& watch : link->Watches())
        EXPECT_EQ(watch.ProcessId, static_cast<std::int32_t>(game.ProcessId()));
    EXPECT_TRUE(link->Frames(LinkFrameType::PluginLoading).empty());
    EXPECT_EQ(CountRequests(*link), 0u);
    EXPECT_FALSE(game.HasModule("Plugin.dll"));

    link->AddPlugin();
    ASSERT_TRUE(AllTakenOver(*link));
    EXPECT_EQ(link->Frames(LinkFrameType::PluginLoading).size(), 1u);
}

TEST_F(LinkEndToEnd, HeroFailedKeepsTheHeroPanelsOffAndTheGameIsNotAskedAgain) {
    TestGame game(wine_, {"--missing-site", "hero"});
    auto link = StartLink();
    ASSERT_TRUE(link->WaitFor([&] { return !link->Frames(LinkFrameType::ScanFailed).empty(); }));
    EXPECT_EQ(scan::FrameCode(link->Frames(LinkFrameType::ScanFailed)[0]), ScanCode::HERO_FAILED);
    // Towns, the date and weeks still come.
    ASSERT_TRUE(link->WaitFor([&] { return !link->Window().WeekTakeOvers.empty(); }));
    EXPECT_TRUE(link->State().HeroScanFailed());
    EXPECT_TRUE(link->Window().HeroTakeOvers.empty());

    const std::size_t before = link->FrameCount();
    const int clearsBefore = link->Window().ClearAlls;
    link->Client().Refresh();
    ASSERT_TRUE(link->WaitFor([&] { return link->Watches(before).size() >= 3; }));
    EXPECT_TRUE(StatusEndsWith(*link, "found, version 3.1. Heroes cannot be found"));
    EXPECT_FALSE(link->Window().PanelStates.back());
    EXPECT_GT(link->Window().ClearAlls, clearsBefore + 2);
    EXPECT_EQ(CountRequests(*link, before), 0u);
    EXPECT_EQ(link->Frames(LinkFrameType::PluginLoading).size(), 1u);
}

TEST_F(LinkEndToEnd, ANewGameAfterTheOldOneClosedGetsThePluginAgain) {
    auto first = std::make_unique<TestGame>(wine_);
    auto link = StartLink();
    ASSERT_TRUE(AllTakenOver(*link));
    first->Quit();
    first.reset();

    // The watch has stopped with the data; a refresh notices that the game is gone.
    std::size_t before = link->FrameCount();
    link->Client().Refresh();
    ASSERT_TRUE(WatchedProcess(*link, 0, before));
    EXPECT_TRUE(StatusEndsWith(*link, "game not running"));

    TestGame second(wine_);
    ASSERT_TRUE(AllTakenOver(*link, 2));
    EXPECT_EQ(link->Frames(LinkFrameType::PluginLoading).size(), 2u);
    EXPECT_EQ(link->Client().GameProcessId(), second.ProcessId());
    EXPECT_TRUE(second.HasModule("Plugin.dll"));
    EXPECT_EQ(link->State().Heroes(), testplugin::TestHeroes());
}

TEST_F(LinkEndToEnd, RefreshSendsTheThreeRequestsAgainWithoutASecondLoad) {
    TestGame game(wine_);
    auto link = StartLink();
    ASSERT_TRUE(AllTakenOver(*link));
    const std::size_t before = link->FrameCount();
    link->Client().Refresh();
    ASSERT_TRUE(AllTakenOver(*link, 2));
    std::vector<ScanCode> codes;
    for (const scan::LinkFrame& frame : link->Frames(LinkFrameType::Requested, before))
        codes.push_back(scan::FrameCode(frame));
    EXPECT_EQ(codes, (std::vector{ScanCode::REQ_HERO, ScanCode::REQ_TOWN, ScanCode::REQ_DATE}));
    EXPECT_EQ(link->Frames(LinkFrameType::PluginLoading).size(), 1u);
    EXPECT_EQ(link->Window().HeroTakeOvers.back(), testplugin::TestHeroes());
}

class BadHeroBlock : public LinkEndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadHeroBlock, IsRefusedChangesNothingAndTheLinkGoesOn) {
    // The first hero block is sound, every later one is not.
    TestGame game(wine_, {}, {{"TARVISK_TEST_PLUGIN_FAULT", GetParam()}});
    auto link = StartLink(Plugin::InPlugins, PluginBuild::Test);
    ASSERT_TRUE(AllTakenOver(*link));

    link->Client().Refresh();
    ASSERT_TRUE(link->WaitFor([&] { return !link->Window().Notices.empty(); }));
    EXPECT_TRUE(Contains(link->Window().Notices.front(), "Refused: HeroScanMap")) << link->Window().Notices.front();
    // The link goes on: the towns, the date and weeks of the same refresh arrive.
    ASSERT_TRUE(link->WaitFor([&] { return link->Window().WeekTakeOvers.size() >= 2; }));
    EXPECT_EQ(link->Window().HeroTakeOvers.size(), 1u);
    EXPECT_EQ(link->State().Heroes(), testplugin::TestHeroes());
    EXPECT_TRUE(link->Client().LinkRunning());
    EXPECT_FALSE(link->Process().OutputEnded());
}

INSTANTIATE_TEST_SUITE_P(Faults, BadHeroBlock, ::testing::Values("hero-truncated", "hero-oversized"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

TEST_F(LinkEndToEnd, APluginThatRefusesToLoadLeavesTheGameAsItWas) {
    TestGame game(wine_, {}, {{"TARVISK_TEST_PLUGIN_FAULT", "refuse-load"}});
    auto link = StartLink(Plugin::InPlugins, PluginBuild::Test);
    ASSERT_TRUE(link->WaitFor([&] { return !link->Window().Notices.empty(); }));
    EXPECT_TRUE(Contains(link->Window().Notices.front(), "did not load the plugin")) << link->Window().Notices.front();
    // Nothing answers the requests; the watch keeps turning.
    const std::size_t before = link->FrameCount();
    ASSERT_TRUE(link->WaitFor([&] { return link->Watches(before).size() >= 3; }));
    EXPECT_EQ(CountRequests(*link), 3u);
    EXPECT_TRUE(link->Window().HeroTakeOvers.empty());
    EXPECT_FALSE(game.HasModule("Plugin.dll"));
    EXPECT_TRUE(link->Client().Watching());
}

TEST_F(LinkEndToEnd, TheLinkEndsWhenItsInputEnds) {
    auto link = StartLink();
    ASSERT_TRUE(link->WaitFor([&] { return !link->Watches().empty(); }));
    link->Process().CloseInput();
    EXPECT_EQ(link->Process().WaitForExit(EventTimeout), 0);
}

}  // namespace
}  // namespace tarvisk::wine
