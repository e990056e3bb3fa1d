// SPDX-License-Identifier: GPL-3.0-or-later
// The scanners over game-like memory, from the request to the decoded block. Built twice: on the
// host over a synthetic address space, and under qemu-i386 with real 32-bit pointers, real game
// routines and the plugin's machine-code member calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/plugin/support/GameFixture.h"
#include "tests/plugin/support/PluginRig.h"

namespace tarvisk::plugin::test {

namespace {

using scan::BlockKind;
using scan::ScanCode;
using scan::TArtEntry;
using scan::THero;
using scan::TTown;
using scan::TWeekArr;

THero RichHero() {
    THero hero;
    hero.Nick = "Wanderer";
    hero.RndSeed = -123456789;
    hero.HeroClass = 5;
    hero.HeroLevel = 17;
    hero.Attr = {4, 3, 2, 1};
    hero.Skills = {{3, 10}, {1, 44}, {0, 45}};
    hero.Inven = {{7, 0, 0, 0}, {8, 21, 2, 3}};
    hero.Doll = {{9, 0, 0, 0}, {12, 30, 1, 5}};
    hero.Army = {{25, 101}, {1, 102}};
    hero.Machine = {1, 4};
    hero.Spells = {11, 0, 13};  // a code 0 is kept
    hero.Learn = {0, 3, 3};
    return hero;
}

class ScannerTest : public ::testing::Test {
protected:
    ScannerTest() : arena_(MakeArena()), game_(*arena_), sites_(PlantSites(*arena_)), rig_(*arena_) {}

    GameArena& Arena() { return *arena_; }

    std::unique_ptr<GameArena> arena_;
    GameFixture game_;
    PlantedSites sites_;
    PluginRig rig_;
};

TEST_F(ScannerTest, HeroesAreReadAsTheGameHoldsThem) {
    THero empty;
    empty.Nick = "";
    const GameAddr rich = game_.Hero(RichHero());
    const GameAddr bare = game_.Hero(empty);
    // A zero entry of the list gives a zero record at its place.
    const GameAddr list = game_.List({game_.HeroEntry(rich), 0, game_.HeroEntry(bare)});

    rig_.Hook(ScanCode::REQ_HERO);
    ASSERT_EQ(rig_.redirector.installed.size(), 1u);
    EXPECT_EQ(rig_.redirector.installed[0], std::make_pair(PlaceKind::Hero, sites_.hero));
    EXPECT_TRUE(rig_.channel.sent.empty()) << "nothing is scanned before the game passes the site";

    rig_.plugin.OnHeroSite(list);

    EXPECT_EQ(rig_.Heroes(), (scan::THeroArr{At(RichHero(), rich), THero{}, At(empty, bare)}));
    const auto block = rig_.channel.LastPublished(BlockKind::Hero);
    ASSERT_EQ(rig_.channel.sent.size(), 1u);
    EXPECT_EQ(rig_.channel.sent[0],
              (SentMessage{ProgramWindow, ScanCode::HERO_READY, static_cast<std::intptr_t>(block->size())}));
}

TEST_F(ScannerTest, HeroListsSkipWhatTheGameLeavesEmpty) {
    THero hero = RichHero();
    const GameAddr h = game_.Hero(hero);
    // A zero troop in the middle is left out and the next one moves up; the same for worn
    // artifacts and war machines.
    game_.PutWords(h + 0x110, {game_.Troop({5, 60}), 0, game_.Troop({6, 61})});
    game_.PutWords(h + 0x18, {0, game_.Artifact({40, 0, 0, 0})});
    game_.PutWords(h + 0x11C, {game_.WarMachine(3), 0});
    hero.Army = {{5, 60}, {6, 61}};
    hero.Doll = {{40, 0, 0, 0}};
    hero.Machine = {3};

    // Pack items: the first byte must be 0 and the artifact set; a charge object is optional.
    std::vector<std::uint8_t> items;
    auto item = [&](std::uint8_t flag, GameAddr art) {
        const std::uint8_t bytes[8] = {flag,
                                       0,
                                       0,
                                       0,
                                       static_cast<std::uint8_t>(art),
                                       static_cast<std::uint8_t>(art >> 8),
                                       static_cast<std::uint8_t>(art >> 16),
                                       static_cast<std::uint8_t>(art >> 24)};
        items.insert(items.end(), bytes, bytes + 8);
    };
    item(1, game_.Artifact({50, 0, 0, 0}));
    item(0, 0);
    item(0, game_.Artifact({51, 7, 0, 0}));
    item(0, game_.Artifact({52, 8, 1, 4}));
    game_.PutList(h + 0x200, std::vector<std::uint8_t>(16));
    game_.PutList(Arena().Get32(h + 0x200), items);
    hero.Inven = {{51, 7, 0, 0}, {52, 8, 1, 4}};

    rig_.Hook(ScanCode::REQ_HERO);
    rig_.plugin.OnHeroSite(game_.List({game_.HeroEntry(h)}));
    EXPECT_EQ(rig_.Heroes(), scan::THeroArr{At(hero, h)});
}

TEST_F(ScannerTest, PackStopsAtAThousandArtifactsInSlotAndItemOrder) {
    const GameAddr h = game_.Hero(THero{});
    auto slotOf = [&](std::int32_t firstId, int count) {
        std::vector<std::uint32_t> words;
        for (int i = 0; i < count; ++i) {
            words.push_back(0);  // first byte 0
            words.push_back(game_.Artifact({firstId + i, 0, 0, 0}));
        }
        const GameAddr head = game_.List(words);
        return std::vector<std::uint32_t>{Arena().Get32(head), Arena().Get32(head + 4), 0, 0};
    };
    std::vector<std::uint32_t> slots = slotOf(1000, 600);
    const std::vector<std::uint32_t> second = slotOf(5000, 600);
    slots.insert(slots.end(), second.begin(), second.end());
    game_.PutWords(h + 0x200, slots);

    rig_.Hook(ScanCode::REQ_HERO);
    rig_.plugin.OnHeroSite(game_.List({game_.HeroEntry(h)}));
    const scan::TArtArr pack = rig_.Heroes().at(0).Inven;
    ASSERT_EQ(pack.size(), 1000u);
    EXPECT_EQ(pack[599].ArtId, 1599);
    EXPECT_EQ(pack[600].ArtId, 5000);
    EXPECT_EQ(pack[999].ArtId, 5399);
}

TEST_F(ScannerTest, OneRequestYieldsOnePublicationOnceTheListHasHeroes) {
    const GameAddr list = game_.List({});
    rig_.Hook(ScanCode::REQ_HERO);
    rig_.Hook(ScanCode::REQ_HERO);
    rig_.plugin.OnHeroSite(list);
    EXPECT_TRUE(rig_.Ready().empty()) << "an empty list publishes nothing and stays armed";

    const GameAddr hero = game_.Hero(RichHero());
    game_.PutWords(list, {game_.HeroEntry(hero)});
    rig_.plugin.OnHeroSite(list);
    rig_.plugin.OnHeroSite(list);
    EXPECT_EQ(rig_.Ready(), std::vector<ScanCode>{ScanCode::HERO_READY});
    EXPECT_EQ(rig_.Heroes(), scan::THeroArr{At(RichHero(), hero)});
    EXPECT_EQ(rig_.redirector.installed.size(), 2u) << "every request writes the redirect again";

    rig_.Hook(ScanCode::HERO_TAKEN);
    EXPECT_FALSE(rig_.channel.Holds(BlockKind::Hero));
    rig_.Hook(ScanCode::REQ_HERO);
    rig_.plugin.OnHeroSite(list);
    EXPECT_EQ(rig_.Ready().size(), 2u);
}

TEST_F(ScannerTest, TownsWithNamesTypesAndSpellLists) {
    const TTown keep{0, 9, "Keep", {1, 2, 3}, {40}, {}, {77, 78}};
    const TTown bare{0, 5, "", {}, {}, {}, {}};
    TTown burg{0,
               10,
               "Br\xC3\xBC"
               "cke \xF0\x9F\x8F\xB0",
               {5},
               {},
               {6},
               {}};
    const GameAddr k = game_.Town(keep);
    const GameAddr b = game_.Town(bare);
    const GameAddr u = game_.Town(burg, u"Br\u00FCcke \U0001F3F0");

    rig_.Hook(ScanCode::REQ_TOWN);
    EXPECT_EQ(rig_.redirector.installed.at(0), std::make_pair(PlaceKind::Town, sites_.town));
    rig_.plugin.OnTownSite(game_.List({k, 0, b, u}));
    EXPECT_EQ(rig_.Towns(), (scan::TTownArr{At(keep, k), TTown{}, At(bare, b), At(burg, u)}));
    EXPECT_EQ(rig_.Ready(), std::vector<ScanCode>{ScanCode::TOWN_READY});
}

TEST_F(ScannerTest, DateThenWeeksFromTheGamesWeekRoutine) {
    std::vector<std::int32_t> coming;
    for (int i = 0; i < 120; ++i)  // more than the 99 asked for: the table ends at 100 entries
        coming.push_back(i % 7 + 1);
    const GameAddr context = game_.WeekContext(30, coming);

    rig_.Hook(ScanCode::REQ_DATE);
    EXPECT_EQ(rig_.redirector.installed.at(0), std::make_pair(PlaceKind::Date, sites_.date));
    rig_.plugin.OnDateSite(game_.DayCounter(10), context);

    EXPECT_EQ(rig_.Ready(), (std::vector<ScanCode>{ScanCode::DATE_READY, ScanCode::WEEK_READY}));
    EXPECT_EQ(rig_.Day(), 10);
    EXPECT_EQ(rig_.channel.sent.at(0).lParam, 4);
    EXPECT_EQ(game_.WeeksAsked(context), 99u);
    const TWeekArr weeks = rig_.Weeks();
    ASSERT_EQ(weeks.size(), 100u);
    EXPECT_EQ(weeks[0], (scan::TWeekEntry{30, 10}));
    EXPECT_EQ(weeks[1], (scan::TWeekEntry{1, 14}));
    EXPECT_EQ(weeks[2], (scan::TWeekEntry{2, 21}));
    EXPECT_EQ(weeks[99], (scan::TWeekEntry{coming[98], 7 * 100}));
}

TEST_F(ScannerTest, WeeksKeepWhatAnEarlierScanLeftBeyondAShorterList) {
    rig_.Hook(ScanCode::REQ_DATE);
    rig_.plugin.OnDateSite(game_.DayCounter(14), game_.WeekContext(2, {3, 4, 5}));
    rig_.Hook(ScanCode::REQ_DATE);
    rig_.plugin.OnDateSite(game_.DayCounter(21), game_.WeekContext(6, {7}));

    TWeekArr expected(100);
    expected[0] = {6, 21};
    expected[1] = {7, 28};
    expected[2] = {4, 28};  // from the first scan (day 14: 21, 28)
    expected[3] = {5, 35};
    EXPECT_EQ(rig_.Weeks(), expected);
}

TEST_F(ScannerTest, WeeksOnlyWithADateScanAndAWeekContext) {
    rig_.Hook(ScanCode::REQ_DATE);
    rig_.plugin.OnDateSite(game_.DayCounter(3), NoAddr);
    EXPECT_EQ(rig_.Ready(), std::vector<ScanCode>{ScanCode::DATE_READY});

    // REQ_WEEK arms the weeks, but only a date scan reads them, and the date is done.
    rig_.Hook(ScanCode::REQ_WEEK);
    rig_.plugin.OnDateSite(game_.DayCounter(3), game_.WeekContext(1, {2}));
    EXPECT_EQ(rig_.Ready(), std::vector<ScanCode>{ScanCode::DATE_READY});
}

// Damaged game data: the scan stops, publishes nothing and does not try again before the next
// request.
struct Damage {
    const char* name;
    BlockKind kind;
    std::function<void(GameFixture&, PluginRig&)> pass;  // arms the kind and passes its site
};

void PassDamagedHero(GameFixture& game, const std::function<void(GameArena&, GameAddr hero)>& damage, PluginRig& rig) {
    const GameAddr h = game.Hero(RichHero());
    damage(game.Arena(), h);
    rig.Hook(ScanCode::REQ_HERO);
    rig.plugin.OnHeroSite(game.List({game.HeroEntry(h)}));
}

std::vector<Damage> Damages() {
    auto hero = [](const char* name, std::function<void(GameArena&, GameAddr)> damage) {
        return Damage{name, BlockKind::Hero,
                      [damage](GameFixture& game, PluginRig& rig) { PassDamagedHero(game, damage, rig); }};
    };
    return {
        hero("dangling nick", [](GameArena& a, GameAddr h) { a.Put32(h + 0x24, a.Dangling()); }),
        hero("null random object", [](GameArena& a, GameAddr h) { a.Put32(h + 0x184, 0); }),
        hero("dangling troop", [](GameArena& a, GameAddr h) { a.Put32(a.Get32(h + 0x110), a.Dangling()); }),
        hero("skill list ending below its start",
             [](GameArena& a, GameAddr h) { a.Put32(h + 0x94, a.Get32(h + 0x90) - 8); }),
        hero("huge learn list", [](GameArena& a, GameAddr h) { a.Put32(h + 0x298, a.Get32(h + 0x294) + 0x4000000); }),
        hero("army list looping onto its own head",
             [](GameArena& a, GameAddr h) {
                 a.Put32(h + 0x110, h + 0x110);
                 a.Put32(h + 0x114, h + 0x118);
             }),
        hero("nick without an end",
             [](GameArena& a, GameAddr h) {
                 const std::vector<std::uint8_t> text(GameReader::MaxTextLength + 10, 'x');
                 a.Put32(h + 0x24, a.Place(text));
             }),
        {"hero entry leading to a null hero", BlockKind::Hero,
         [](GameFixture& game, PluginRig& rig) {
             const GameAddr entry = game.HeroEntry(0);
             rig.Hook(ScanCode::REQ_HERO);
             rig.plugin.OnHeroSite(game.List({entry}));
         }},
        {"town type routine that is not code", BlockKind::Town,
         [](GameFixture& game, PluginRig& rig) {
             const GameAddr town = game.Town({0, 1, "Fort", {}, {}, {}, {}});
             GameArena& a = game.Arena();
             a.Put32(a.Get32(town) + 0xD4, town);  // points at data
             rig.Hook(ScanCode::REQ_TOWN);
             rig.plugin.OnTownSite(game.List({town}));
         }},
        {"town name part out of reach", BlockKind::Town,
         [](GameFixture& game, PluginRig& rig) {
             const GameAddr town = game.Town({0, 1, "Fort", {}, {}, {}, {}});
             game.Arena().Put32(town + 4, game.Arena().Dangling());
             rig.Hook(ScanCode::REQ_TOWN);
             rig.plugin.OnTownSite(game.List({town}));
         }},
        {"town list at a dangling address", BlockKind::Town,
         [](GameFixture& game, PluginRig& rig) {
             rig.Hook(ScanCode::REQ_TOWN);
             rig.plugin.OnTownSite(game.Arena().Dangling());
         }},
        {"negative game day", BlockKind::Date,
         [](GameFixture& game, PluginRig& rig) {
             rig.Hook(ScanCode::REQ_DATE);
             rig.plugin.OnDateSite(game.DayCounter(-1), game.WeekContext(1, {2}));
         }},
        {"week context out of reach", BlockKind::Week,
         [](GameFixture& game, PluginRig& rig) {
             rig.Hook(ScanCode::REQ_DATE);
             rig.plugin.OnDateSite(game.DayCounter(7), game.Arena().Dangling());
         }},
        {"negative week type", BlockKind::Week,
         [](GameFixture& game, PluginRig& rig) {
             rig.Hook(ScanCode::REQ_DATE);
             rig.plugin.OnDateSite(game.DayCounter(7), game.WeekContext(1, {2, -3}));
         }},
    };
}

TEST_F(ScannerTest, DamagedGameDataPublishesNothing) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        PluginRig rig(Arena());
        damage.pass(game_, rig);
        EXPECT_FALSE(rig.channel.LastPublished(damage.kind).has_value());
        EXPECT_FALSE(rig.channel.Holds(damage.kind));
        for (const SentMessage& message : rig.channel.sent)
            EXPECT_NE(scan::KindOfCode(message.code), damage.kind) << static_cast<int>(message.code);
    }
}

}  // namespace

}  // namespace tarvisk::plugin::test
