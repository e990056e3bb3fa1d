// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/IniFile.h"
#include "core/towns/TownItem.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;
using test::TempDir;

MiniWorld TownWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_A");
    w.Spells = {{11, {1, false, "Bolt"}},  {12, {1, false, "Frost"}},  {13, {1, false, "Flame"}},
                {14, {1, false, "Spark"}}, {21, {2, true, "Portal"}},  {22, {2, true, "Gate"}},
                {23, {2, false, "Haste"}}, {60, {6, false, "Beyond"}}, {31, {3, false, "Storm"}}};
    w.TownTypes = {{3, "Haven"}, {5, "Academy"}, {9, "Fortress"}, {10, "Stronghold"}};
    return w;
}

TEST(TownGuild, PlacesByLevelAdventureSpellInPlaceFourFirstComeFirstKept) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    TTownItem town(world.Db());
    // Unknown code 99 and the level-6 spell 60 have no place; the second adventure spell of
    // level 2 and the fourth ordinary spell of level 1 find theirs taken.
    town.MagSpells = {21, 11, 99, 12, 60, 13, 14, 22, 23};
    const TGuildTable& table = town.GuildTable(MagList);
    TGuildTable expected;
    for (auto& level : expected) level.fill(-1);
    expected[0] = {11, 12, 13, -1};
    expected[1] = {23, -1, -1, 21};
    EXPECT_EQ(table, expected);
    EXPECT_EQ(town.MagSpells.size(), 9u);  // the list itself keeps every code

    // Computed once: a later change of the list does not rearrange the table.
    town.MagSpells = {31};
    EXPECT_EQ(town.GuildTable(MagList), expected);
}

TEST(TownArray, UnnamedTownsAreNumberedByPosition) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    scan::TTownArr records(3);
    records[1].Name = "Named";
    records[0].Race = 5;
    records[0].MagSpell = {11};
    TTownArray towns(world.Db());
    towns.FromRecords(records);
    ASSERT_EQ(towns.Count(), 3);
    EXPECT_EQ(towns[0].Name, "Town-1");
    EXPECT_EQ(towns[1].Name, "Named");
    EXPECT_EQ(towns[2].Name, "Town-3");
    EXPECT_EQ(towns[0].Race, 5);
    EXPECT_EQ(towns[0].MagSpells, std::vector<int32_t>{11});
}

TEST(TownReport, BlocksAndHeadingsFollowTheTownType) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    struct Case {
        int32_t race;
        const char* expected;
    };
    const Case cases[] = {
        {3, "T (Haven)\r\n\r\nMage guild: \r\n1: Bolt\r\n"},
        {10, "T (Stronghold)\r\n\r\nOrc magic: \r\n2: Haste, Portal\r\n"},
        {5, "T (Academy)\r\n\r\nMage guild: \r\n1: Bolt\r\n\r\nLibrary: \r\n3: Storm\r\n"},
        {9, "T (Fortress)\r\n\r\nMage guild: \r\n1: Bolt\r\n\r\nRunes: \r\n1: Frost, Flame\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        TTownItem town(world.Db());
        town.Name = "T";
        town.Race = c.race;
        town.MagSpells = {11};
        town.LibSpells = {31};
        town.RunSpells = {12, 13};
        town.OrcSpells = {21, 23};
        EXPECT_EQ(town.TownReport(), c.expected);
    }
}

TEST(TownReport, TownWithoutKnownSpellsHasOnlyItsNameLine) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    TTownArray towns(world.Db());
    TTownItem& first = towns.Add();
    first.Name = "Empty";
    first.Race = 3;
    first.MagSpells = {99, 60};
    TTownItem& second = towns.Add();
    second.Name = "Odd";
    second.Race = 77;  // a type the database does not know
    EXPECT_EQ(towns.TownsReport(), "Empty (Haven)\r\n\r\n" + std::string(80, '=') + "\r\nOdd ()\r\n\r\n");
}

TEST(TownFile, SectionsErasedThenWrittenAndReadBackUpTo101) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    TempDir dir;
    auto path = dir.Write("list.h5z", "[Town0]\nName=Old\n[Other]\nKeep=1\n");
    TTownArray towns(world.Db());
    for (int i = 0; i < 102; ++i) {
        TTownItem& town = towns.Add();
        town.Name = "T" + std::to_string(i);
        town.Race = 5;
        town.MagSpells = {11, -3, 12};
    }
    IniFile out(path);
    towns.SaveToIni(out);
    out.Save();

    IniFile in(path);
    EXPECT_TRUE(in.SectionExists("Town101"));
    EXPECT_EQ(in.ReadString("Town0", "MagSpells", ""), "11,-3,12");
    EXPECT_TRUE(in.KeyExists("Town0", "OrcSpells"));  // empty lists are written as empty values
    EXPECT_EQ(in.ReadString("Other", "Keep", ""), "1");
    TTownArray back(world.Db());
    back.LoadFromIni(in);
    ASSERT_EQ(back.Count(), 101);
    EXPECT_EQ(back[100].Name, "T100");
    EXPECT_EQ(back[0].Race, 5);
    EXPECT_EQ(back[0].MagSpells, (std::vector<int32_t>{11, -3, 12}));
    EXPECT_TRUE(back[0].LibSpells.empty());
}

TEST(TownFile, MalformedValuesLoadWithDefaults) {
    LoadedWorld world(TownWorld(), LoadedWorld::Texts::Shipped);
    TempDir dir;
    auto path =
        dir.Write("list.h5z", "[Town0]\nRace=abc\nMagSpells=11,x,,12\n[Town1]\nName=Second\n[Town3]\nName=Gap\n");
    TTownArray towns(world.Db());
    towns.LoadFromIni(IniFile(path));
    ASSERT_EQ(towns.Count(), 2);  // the gap at Town2 ends the list
    EXPECT_EQ(towns[0].Name, "");
    EXPECT_EQ(towns[0].Race, 0);
    EXPECT_EQ(towns[0].MagSpells, (std::vector<int32_t>{11, 0, 0, 12}));
    EXPECT_EQ(towns[1].Race, 0);
    EXPECT_TRUE(towns[1].OrcSpells.empty());
}

}  // namespace
}  // namespace tarvisk
