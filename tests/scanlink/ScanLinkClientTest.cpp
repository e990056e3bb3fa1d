// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the game link, fed with frames as the link process writes them; the
// window is a recorder of the calls it receives. Texts are the shipped English ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scanlink/GameStatus.h"
#include "core/scanlink/ScanLinkClient.h"
#include "core/scanlink/ScanModels.h"
#include "protocol/LinkFrames.h"
#include "protocol/ScanBlocks.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using namespace scan;
using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

test::MiniWorld LinkWorld() {
    test::MiniWorld w;
    w.Skill("HERO_SKILL_A", 1);
    w.Classes[1].SkillWeights = {{"HERO_SKILL_A", 10}};
    w.TownTypes = {{5, "Academy"}};
    w.Weeks = {{3, {"Week of the Hound", "Hounds grow."}}};
    return w;
}

class RecordingWindow : public ScanLinkWindow {
public:
    Calls Log;
    Calls Take() {
        Calls calls;
        calls.swap(Log);
        return calls;
    }

    void SendToLink(const std::string& line) override { Log.push_back("send " + line.substr(0, line.size() - 1)); }
    void EndLink() override { Log.push_back("end link"); }
    void ShowStatus(const std::string& text) override { Log.push_back("status " + text); }
    void EnableRefresh(bool on) override { Log.push_back(on ? "refresh on" : "refresh off"); }
    void EnableScanPanels(bool on) override { Log.push_back(on ? "panels on" : "panels off"); }
    void ClearAll() override { Log.push_back("clear all"); }
    void ClearForRefresh() override { Log.push_back("clear for refresh"); }
    void TakeOverHeroes(const THeroArr& records) override { Log.push_back("heroes " + std::to_string(records.size())); }
    void TakeOverTowns(const TTownArr& records) override { Log.push_back("towns " + std::to_string(records.size())); }
    void TakeOverWeeks(const TWeekArr& records) override { Log.push_back("weeks " + std::to_string(records.size())); }
    void ShowGameDate(std::int32_t day) override { Log.push_back("date " + std::to_string(day)); }
    void LinkNotice(const std::string& text) override { Log.push_back("notice " + text); }
};

THeroArr TwoHeroes() {
    THero named;
    named.Nick = "Isabel";
    named.HeroClass = 1;
    THero nameless;
    nameless.HeroClass = 1;
    return {named, nameless};
}

const std::string NoGame = "status  | Looking for the game ... game not running";
const std::string Connected = "status  | Looking for the game ... found, version 3.1. Connected";

class ScanLinkClientTest : public ::testing::Test {
protected:
    ScanLinkClientTest() {
        client.LinkStarted();
        Feed(HelloFrame());
    }

    void Feed(const Bytes& bytes) { client.Feed(bytes); }
    void Tick(std::int32_t processId, std::int32_t version, std::initializer_list<Bytes> during = {}) {
        Feed(WatchFrame({processId, version}));
        for (const Bytes& frame : during) Feed(frame);
        Feed(WatchDoneFrame());
    }

    test::LoadedWorld world{LinkWorld(), test::LoadedWorld::Texts::Shipped};
    std::chrono::steady_clock::time_point now{};
    ScanState state;
    RecordingWindow window;
    ScanLinkClient client{window, state, [this] { return now; }};
};

}  // namespace

TEST(GameStatus, TheMarkTurnsThroughItsEightPositions) {
    std::string marks;
    for (int pos = 0, i = 0; i < 9; ++i, pos = NextSpinnerPos(pos)) marks += ActivityMark(pos);
    EXPECT_EQ(marks, "|\\-/|\\-/|");
}

TEST_F(ScanLinkClientTest, StatusLinesOfTheWatch) {
    EXPECT_EQ(GameStatusText(0, 0, -1, false), " | Looking for the game ... game not running");
    EXPECT_EQ(GameStatusText(2, 7, 10300, false), " - Looking for the game ... found, version 3.1. Connected");
    EXPECT_EQ(GameStatusText(3, 7, -1, false), " / Looking for the game ... found, unknown version. Connected");
    EXPECT_EQ(GameStatusText(1, 7, 10300, true),
              " \\ Looking for the game ... found, version 3.1. Heroes cannot be found");
    EXPECT_EQ(ServedStatusText(10300), "Data received");
    EXPECT_EQ(ServedStatusText(-1), "Data received. Unknown game version");
    EXPECT_EQ(LinkStoppedText("exit code 3", std::chrono::milliseconds(1500)),
              "Game link stopped: exit code 3. restarting in 2 s");
    EXPECT_EQ(LinkOffText("no Wine"), "Game link off: no Wine");
}

TEST_F(ScanLinkClientTest, TheWatchStartsWhenTheLinkRunsAndItsLineTurnsOnEveryTick) {
    ScanLinkClient fresh{window, state};
    fresh.GoTimer();  // no link yet: nothing to send
    EXPECT_TRUE(window.Take().empty());
    fresh.LinkStarted();
    EXPECT_EQ(window.Take(), Calls{"send watch"});

    client.GoTimer();
    window.Take();
    Tick(0, -1);
    EXPECT_EQ(window.Take(), (Calls{"refresh off", "panels off", "clear all", NoGame}));
    EXPECT_EQ(state.GameDay(), 0);
    Tick(0, -1);
    EXPECT_EQ(window.Take().back(), "status  \\ Looking for the game ... game not running");
}

TEST_F(ScanLinkClientTest, AGameFoundIsConnectedAndItsDataTakenOverInOrder) {
    client.GoTimer();
    window.Take();
    Tick(77, 10300,
         {TextFrame(LinkFrameType::PluginLoading, "C:\\T\\Plugins\\Plugin.dll"),
          CodeFrame(LinkFrameType::Requested, ScanCode::REQ_HERO)});
    EXPECT_EQ(window.Take(),
              (Calls{"refresh off", "panels on", "status Loading the plugin into the game...", Connected}));
    EXPECT_EQ(client.GameProcessId(), 77u);

    // The game answers later, when it passes the places the plugin redirected.
    Feed(BlockFrame(BlockKind::Hero, EncodeHeroBlock(TwoHeroes())));
    Feed(BlockFrame(BlockKind::Town, EncodeTownBlock({TTown{}})));
    Feed(BlockFrame(BlockKind::Date, EncodeDateBlock(17)));
    Feed(BlockFrame(BlockKind::Week, EncodeWeekBlock(TWeekArr(100))));
    EXPECT_EQ(window.Take(), (Calls{"send stop", "heroes 2", "status Data received", "towns 1", "status Data received",
                                    "date 17", "weeks 100"}));
    EXPECT_FALSE(client.Watching());
    EXPECT_EQ(state.Heroes(), TwoHeroes());
    EXPECT_EQ(state.GameDay(), 17);

    // A tick the link made before it heard the watch stop changes nothing.
    Tick(0, -1);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ScanLinkClientTest, HeroesArrivingDuringTheTickKeepTheirLine) {
    client.GoTimer();
    window.Take();
    Tick(77, -1, {BlockFrame(BlockKind::Hero, EncodeHeroBlock(TwoHeroes()))});
    EXPECT_EQ(window.Take(), (Calls{"refresh off", "panels on", "send stop", "heroes 2",
                                    "status Data received. Unknown game version"}));
}

TEST_F(ScanLinkClientTest, AfterHeroFailedThePanelsAreClearedAndTheLineSaysSo) {
    client.GoTimer();
    Tick(77, 10300, {CodeFrame(LinkFrameType::ScanFailed, ScanCode::HERO_FAILED)});
    EXPECT_EQ(window.Take().back(), Connected);  // the failure shows from the next tick on
    EXPECT_TRUE(state.HeroScanFailed());
    Tick(77, 10300);
    EXPECT_EQ(window.Take(), (Calls{"refresh off", "panels off", "clear all",
                                    "status  \\ Looking for the game ... found, version 3.1. Heroes cannot be found"}));
    Feed(CodeFrame(LinkFrameType::ScanFailed, ScanCode::DATE_FAILED));
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ScanLinkClientTest, RefreshClearsAsksAgainAndWatches) {
    client.GoTimer();
    Feed(BlockFrame(BlockKind::Hero, EncodeHeroBlock(TwoHeroes())));
    window.Take();
    client.Refresh();
    EXPECT_EQ(window.Take(),
              (Calls{"clear all", "clear for refresh", "send refresh", "status Refreshing data from the game..."}));
    EXPECT_TRUE(client.Watching());
    EXPECT_EQ(state.GameDay(), 0);
}

TEST_F(ScanLinkClientTest, AHeroListFileStopsTheWatch) {
    client.GoTimer();
    window.Take();
    client.TakenOverFromFile();
    EXPECT_EQ(window.Take(), (Calls{"send stop", "status Data received. Unknown game version"}));
    Tick(77, 10300);
    EXPECT_TRUE(window.Take().empty());
}

TEST_F(ScanLinkClientTest, GarbageEndsTheLinkAndKeepsEverythingReceived) {
    client.GoTimer();
    Feed(BlockFrame(BlockKind::Hero, EncodeHeroBlock(TwoHeroes())));
    window.Take();
    Bytes garbage = {'f', 'i', 'x', 'm', 'e', ':'};
    Bytes afterGarbage = BlockFrame(BlockKind::Hero, EncodeHeroBlock({}));
    garbage.insert(garbage.end(), afterGarbage.begin(), afterGarbage.end());
    Feed(garbage);
    EXPECT_EQ(window.Take(), Calls{"end link"});
    Feed(afterGarbage);  // what a broken link still writes is not read
    EXPECT_EQ(state.Heroes(), TwoHeroes());

    const auto delay = client.LinkEnded("killed");
    EXPECT_EQ(delay, std::chrono::milliseconds(1000));
    const Calls calls = window.Take();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("status Game link stopped: link output, byte ", 0), 0u) << calls[0];
    EXPECT_NE(calls[0].find(": no frame marker. restarting in 1 s"), std::string::npos) << calls[0];
    EXPECT_FALSE(client.LinkRunning());

    // The next link greets and the line from before the fault comes back.
    client.LinkStarted();
    Feed(HelloFrame());
    EXPECT_EQ(window.Take(), Calls{"status Data received. Unknown game version"});
    EXPECT_EQ(state.Heroes(), TwoHeroes());
}

TEST_F(ScanLinkClientTest, ALinkThatDisagreesWithThisProgramIsEnded) {
    const struct {
        const char* name;
        Bytes frames;
    } cases[] = {
        {"a block the reader refuses", BlockFrame(BlockKind::Week, EncodeWeekBlock({{1, 1}})) /* cut below */},
        {"a second greeting", HelloFrame()},
        {"a ScanFailed frame without a failure code", CodeFrame(LinkFrameType::ScanFailed, ScanCode::REQ_HERO)},
        {"an event of the wrong form", EncodeLinkFrame(LinkFrameType::Watch, Bytes{1, 2})},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "a block the reader refuses")
            c.frames[8] -= 1, c.frames.pop_back();  // one byte short: a truncated week block
        RecordingWindow recorder;
        ScanState fresh;
        ScanLinkClient other{recorder, fresh};
        other.LinkStarted();
        other.Feed(HelloFrame());
        other.Feed(c.frames);
        EXPECT_EQ(recorder.Take(), Calls{"end link"});
        EXPECT_EQ(fresh, ScanState{});
    }
    RecordingWindow recorder;
    ScanLinkClient other{recorder, state};
    other.LinkStarted();
    other.Feed(WatchDoneFrame());
    EXPECT_EQ(recorder.Take(), Calls{"end link"}) << "no greeting first";
}

TEST_F(ScanLinkClientTest, ALinkThatKeepsFailingIsRestartedLessAndLessOften) {
    std::vector<long> delays;
    for (int i = 0; i < 7; ++i) {
        client.LinkStarted();
        now += std::chrono::seconds(5);
        delays.push_back(static_cast<long>(client.LinkEnded("exit code 1").count()));
    }
    EXPECT_EQ(delays, (std::vector<long>{1000, 2000, 4000, 8000, 16000, 30000, 30000}));
    client.LinkStarted();
    now += std::chrono::minutes(2);  // a healthy run
    EXPECT_EQ(client.LinkEnded("exit code 1"), std::chrono::milliseconds(1000));
    client.LinkUnavailable("no Wine command found");
    EXPECT_EQ(window.Take().back(), "status Game link off: no Wine command found");
}

TEST_F(ScanLinkClientTest, ARestartedLinkIsToldToWatchWhenTheWatchRuns) {
    client.GoTimer();
    client.LinkEnded("crashed");
    window.Take();
    client.LinkStarted();
    EXPECT_EQ(window.Take(), Calls{"send watch"});
}

TEST_F(ScanLinkClientTest, ModelsAreBuiltFromTheRecords) {
    const auto heroes = HeroesFromScan(world.Rules(), TwoHeroes());
    ASSERT_EQ(heroes->Count(), 2);
    EXPECT_EQ((*heroes)[1].Nick, "Unknow_1");
    const auto towns = TownsFromScan(world.Db(), {TTown{1, 5, "", {}, {}, {}, {}}});
    EXPECT_EQ((*towns)[0].Name, "Town-1");
    TWeekArr table(100);
    table[0] = {3, 14};
    EXPECT_EQ(WeeksFromScan(world.Db(), table)->Count(), 1);
}

}  // namespace tarvisk
