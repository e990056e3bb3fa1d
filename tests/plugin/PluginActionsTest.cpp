// SPDX-License-Identifier: GPL-3.0-or-later
// What the plugin does for each WM_SCAN: failure codes once per kind, codes that are not its own,
// and publishing when a block cannot be made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/logic/Text.h"

#include "tests/plugin/support/GameFixture.h"
#include "tests/plugin/support/PluginRig.h"

namespace tarvisk::plugin::test {

namespace {

using scan::BlockKind;
using scan::ScanCode;

std::vector<ScanCode> Codes(const RecordingChannel& channel) {
    std::vector<ScanCode> codes;
    for (const SentMessage& message : channel.sent) codes.push_back(message.code);
    return codes;
}

TEST(PluginActions, AFailedSearchIsReportedOncePerKindToTheRequestingWindow) {
    // No signature anywhere in the game: every search fails.
    const std::unique_ptr<GameArena> arena = MakeArena();
    PluginRig rig(*arena);
    ASSERT_EQ(rig.plugin.VersionCode(), UnknownVersion);
    for (int i = 0; i < 2; ++i) {
        rig.Hook(ScanCode::REQ_HERO);
        rig.Hook(ScanCode::REQ_TOWN);
        rig.Hook(ScanCode::REQ_DATE);
    }
    EXPECT_EQ(Codes(rig.channel),
              (std::vector<ScanCode>{ScanCode::HERO_FAILED, ScanCode::TOWN_FAILED, ScanCode::DATE_FAILED}));
    EXPECT_EQ(rig.channel.sent[0], (SentMessage{ProgramWindow, ScanCode::HERO_FAILED, 0}));
    EXPECT_TRUE(rig.redirector.installed.empty());
}

TEST(PluginActions, AMissingWeekRoutineIsReportedOnceAndTheWeekTableStillPublished) {
    // The week routine's code does not carry its signature, so the search cannot find it.
    const std::unique_ptr<GameArena> arena = MakeArena();
    const std::uint8_t other[] = {0x90};
    arena->Write(arena->WeekRoutine(), other, sizeof other);
    GameFixture game(*arena);
    PlantSites(*arena);
    PluginRig rig(*arena);

    for (int day : {7, 8}) {
        rig.Hook(ScanCode::REQ_DATE);
        rig.plugin.OnDateSite(game.DayCounter(day), game.WeekContext(1, {2}));
    }
    EXPECT_EQ(Codes(rig.channel),
              (std::vector<ScanCode>{ScanCode::DATE_READY, ScanCode::WEEK_FAILED, ScanCode::WEEK_READY,
                                     ScanCode::DATE_READY, ScanCode::WEEK_READY}));
    EXPECT_EQ(rig.Weeks(), scan::TWeekArr(100));
}

TEST(PluginActions, CodesMeantForTheProgramAndOtherValuesChangeNothing) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    PlantSites(*arena);
    PluginRig rig(*arena);
    for (const std::int64_t wParam : {101, 103, 105, 109, 113, 115, 99, 116, -100, 0})
        rig.plugin.OnScanMessage(wParam, ProgramWindow);
    EXPECT_TRUE(rig.channel.sent.empty());
    EXPECT_TRUE(rig.redirector.installed.empty());
}

TEST(PluginActions, ABlockThatCannotBeMadeSendsNothingUntilTheNextRequest) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    GameFixture game(*arena);
    PlantSites(*arena);
    PluginRig rig(*arena);
    const GameAddr list = game.List({game.HeroEntry(game.Hero(scan::THero{}))});

    rig.channel.failCreate = true;
    rig.Hook(ScanCode::REQ_HERO);
    rig.plugin.OnHeroSite(list);
    rig.channel.failCreate = false;
    rig.plugin.OnHeroSite(list);
    EXPECT_TRUE(rig.channel.sent.empty()) << "the kind is done all the same";

    rig.Hook(ScanCode::REQ_HERO);
    rig.plugin.OnHeroSite(list);
    EXPECT_EQ(Codes(rig.channel), std::vector<ScanCode>{ScanCode::HERO_READY});
}

TEST(PluginActions, ABlockNeverTakenMakesRoomForTheNextOne) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    GameFixture game(*arena);
    PlantSites(*arena);
    PluginRig rig(*arena);
    const GameAddr counter = game.DayCounter(5);

    rig.Hook(ScanCode::REQ_DATE);
    rig.plugin.OnDateSite(counter, NoAddr);
    ASSERT_TRUE(rig.channel.Holds(BlockKind::Date));
    arena->Put32(counter, 6);
    rig.Hook(ScanCode::REQ_DATE);
    rig.plugin.OnDateSite(counter, NoAddr);  // the recording channel refuses a name still held
    EXPECT_EQ(rig.Day(), 6);

    rig.Hook(ScanCode::DATE_TAKEN);
    rig.Hook(ScanCode::DATE_TAKEN);  // releasing what is not held does nothing
    EXPECT_FALSE(rig.channel.Holds(BlockKind::Date));
}

TEST(PluginActions, UnreadableGameDataIsNotReadAgainBeforeTheNextRequest) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    GameFixture game(*arena);
    PlantSites(*arena);
    PluginRig rig(*arena);
    const GameAddr hero = game.Hero(scan::THero{});
    const GameAddr nick = arena->Get32(hero + 0x24);
    arena->Put32(hero + 0x24, arena->Dangling());
    const GameAddr list = game.List({game.HeroEntry(hero)});

    rig.Hook(ScanCode::REQ_HERO);
    rig.plugin.OnHeroSite(list);
    arena->Put32(hero + 0x24, nick);
    rig.plugin.OnHeroSite(list);
    EXPECT_TRUE(rig.channel.sent.empty());
    rig.Hook(ScanCode::REQ_HERO);
    rig.plugin.OnHeroSite(list);
    EXPECT_EQ(Codes(rig.channel), std::vector<ScanCode>{ScanCode::HERO_READY});
}

struct RecordingLog : LogFiles {
    bool Append(const std::string& fileName, const std::string& text) override {
        lines.push_back(fileName + ": " + text);
        return lines.size() != failAt;
    }
    std::vector<std::string> lines;
    std::size_t failAt = 0;  // 1-based number of the line whose file cannot be written
};

TEST(PluginActions, WithTheLogSwitchOnSearchesAndScansAreLogged) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    GameFixture game(*arena);
    RecordingLog files;
    PluginRig rig(*arena, &files);
    const GameAddr town = game.Town({0, 3, "Keep", {1, 2}, {}, {}, {}});
    rig.Hook(ScanCode::REQ_HERO);  // no signatures: the hero search fails
    rig.Hook(ScanCode::REQ_TOWN);
    rig.plugin.OnTownSite(game.List({town}));

    const std::string mag = "Debug.log: adrMagB = " + Hex8(arena->Get32(town + 0x98)) +
                            ", adrMagE = " + Hex8(arena->Get32(town + 0x9C)) + ", cntMag = 2";
    const std::vector<std::string> expected = {"Tarvisk.log: Failed detect hero",
                                               "Tarvisk.log: Failed detect town",
                                               "Debug.log: === BEGIN TownScan ===",
                                               "Debug.log: Magic addr",
                                               mag,
                                               "Debug.log: Library addr",
                                               "Debug.log: adrLibB = 00000000, adrLibE = 00000000, cntLib = 0",
                                               "Debug.log: Rune addr",
                                               "Debug.log: adrRunB = 00000000, adrRunE = 00000000, cntRun = 0",
                                               "Debug.log: Orc addr",
                                               "Debug.log: adrOrcB = 00000000, adrOrcE = 00000000, cntOrc = 0",
                                               "Debug.log: GetTownName",
                                               "Debug.log: GetTownRace",
                                               "Debug.log: Read magic",
                                               "Debug.log: Read library",
                                               "Debug.log: Read rune",
                                               "Debug.log: Read orc",
                                               "Debug.log: ScanTown done",
                                               "Debug.log: === END TownScan ==="};
    EXPECT_EQ(files.lines, expected);
}

TEST(PluginActions, AFileErrorTurnsLoggingOff) {
    RecordingLog files;
    files.failAt = 2;
    PluginLog log(&files, true);
    for (const char* text : {"one", "two", "three"}) log.Trace(text);
    EXPECT_EQ(files.lines, (std::vector<std::string>{"Debug.log: one", "Debug.log: two"}));
    EXPECT_FALSE(log.On());
}

}  // namespace

}  // namespace tarvisk::plugin::test
