// What the plugin does for each WM_SCAN: failure codes once per kind, codes that are not its own,
// and publishing when a block cannot be made.

#include <gtest/gtest.h>

#include <vector>

#include "support/GameFixture.h"
#include "support/PluginRig.h"

namespace tarvisk::plugin::test {

namespace {

using scan::BlockKind;
using scan::ScanCode;

std::vector<ScanCode> Codes(const RecordingChannel& channel)
{
    std::vector<ScanCode> codes;
    for (const SentMessage& message : channel.sent)
        codes.push_back(message.code);
    return codes;
}

TEST(PluginActions, AFailedSearchIsReportedOncePerKindToTheRequestingWindow)
{
    // No signature anywhere in the game: every search fails.
    const std::unique_ptr<GameArena> arena = MakeArena();
    PluginRig rig(*arena);
    ASSERT_EQ(rig.plugin.VersionCode(), UnknownVersion);
    for (int i = 0; i < 2; ++i) {
        rig.Hook(ScanCode::REQ_HERO);
        rig.Hook(ScanCode::REQ_TOWN);
        rig.Hook(ScanCode::REQ_DATE);
    }
    EXPECT_EQ(Codes(rig.channel), (std::vector<ScanCode>{ScanCode::HERO_FAILED, ScanCode::TOWN_FAILED,
                                                         ScanCode::DATE_FAILED}));
    EXPECT_EQ(rig.channel.sent[0], (SentMessage{ProgramWindow, ScanCode::HERO_FAILED, 0}));
    EXPECT_TRUE(rig.redirector.installed.empty());
}

TEST(PluginActions, AMissingWeekRoutineIsReportedOnceAndTheWeekTableStillPublished)
{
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

TEST(PluginActions, CodesMeantForTheProgramAndOtherValuesChangeNothing)
{
    const std::unique_ptr<GameArena> arena = MakeArena();
    PlantSites(*arena);
    PluginRig rig(*arena);
    for (const std::int64_t wParam : {101, 103, 105, 109, 113, 115, 99, 116, -100, 0})
        rig.plugin.OnScanMessage(wParam, ProgramWindow);
    EXPECT_TRUE(rig.channel.sent.empty());
    EXPECT_TRUE(rig.redirector.installed.empty());
}

TEST(PluginActions, ABlockThatCannotBeMadeSendsNothingUntilTheNextRequest)
{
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

TEST(PluginActions, ABlockNeverTakenMakesRoomForTheNextOne)
{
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

}  // namespace

}  // namespace tarvisk::plugin::test
