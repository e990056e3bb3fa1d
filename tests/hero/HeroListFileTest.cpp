// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/hero/HeroArray.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniClass;
using test::MiniWorld;
using test::TempDir;

MiniWorld ListWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_A").Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}}};
    return w;
}

TEST(HeroListFile, RoundTripKeepsEveryStoredField) {
    LoadedWorld world(ListWorld());
    TempDir dir;
    THeroArray list(&world.Rules());
    THeroItem& hero = list.Add();
    hero.Nick = "Una";
    hero.RndStart = 0xABCD;
    hero.HeroClass = 1;
    hero.HeroLevel = 12;
    for (int a = 0; a < kAttributeCount; ++a) hero.AddStartAttr(a, a + 1);
    world.Give(hero, "HERO_SKILL_A", 2);
    hero.UnLockPerk = {world.Db().Skill(world.Code("HERO_SKILL_PA"))};
    hero.Army = {{12, 3}, {5, 7}};
    hero.Machine = {1, 2};
    hero.Spells = {4, 9};
    hero.Inven = {{10, 7, 2, 3}};
    hero.Doll = {{11, 0, 0, 0}, {12, 0, 0, 0}};
    hero.Learn = {2, 0};

    IniFile out(dir / "list.h5z");
    list.SaveToIni(out);
    out.Save();
    EXPECT_EQ(out.ReadString("Hero0", "RndStart", ""), "0000ABCD");
    EXPECT_FALSE(out.KeyExists("Hero0", "UniqueId"));  // only written when set

    THeroArray back(&world.Rules());
    back.LoadFromIni(IniFile(dir / "list.h5z"));
    ASSERT_EQ(back.Count(), 1);
    const THeroItem& h = back[0];
    EXPECT_EQ(h.Nick, "Una");
    EXPECT_EQ(h.RndStart, 0xABCDu);
    EXPECT_EQ(h.HeroLevel, 12);
    EXPECT_EQ(h.Skills, hero.Skills);
    EXPECT_EQ(h.AttrPart(Knowledge, TAttrItem::StartAttr), 3);
    EXPECT_EQ(h.UniqueId, 0);
    EXPECT_EQ(h.UnLockPerk, hero.UnLockPerk);
    EXPECT_EQ(h.Army, hero.Army);
    EXPECT_EQ(h.Machine, hero.Machine);
    EXPECT_EQ(h.Spells, hero.Spells);
    EXPECT_EQ(h.Inven, hero.Inven);
    EXPECT_EQ(h.Doll, hero.Doll);
    EXPECT_EQ(h.Learn, hero.Learn);
}

TEST(HeroListFile, SectionsErasedAndReadUpToTheFirstGap) {
    LoadedWorld world(ListWorld());
    TempDir dir;
    std::string five;
    for (int n = 0; n < 5; ++n) five += "[Hero" + std::to_string(n) + "]\nNick=H" + std::to_string(n) + "\n";
    auto file = dir.Write("list.h5z", five + "[Town0]\nName=Keep\n");

    THeroArray two(&world.Rules());
    two.Add().Nick = "A";
    two.Add().Nick = "B";
    IniFile ini(file);
    two.SaveToIni(ini);
    ini.Save();
    IniFile back(file);
    EXPECT_FALSE(back.SectionExists("Hero2"));
    EXPECT_EQ(back.ReadString("Town0", "Name", ""), "Keep");

    THeroArray gap(&world.Rules());
    std::string inven;
    for (int i = 0; i < 104; ++i) inven += (i ? ",1" : "1");
    dir.Write("gap.h5z", "[Hero0]\nNick=A\nRndStart=ZZ\nInven=" + inven + "\n[Hero2]\nNick=C\n");
    gap.LoadFromIni(IniFile(dir / "gap.h5z"));
    ASSERT_EQ(gap.Count(), 1);
    EXPECT_EQ(gap[0].RndStart, 0u);
    EXPECT_EQ(gap[0].Inven.size(), 25u);  // only a hundred numbers are read
}

TEST(HeroListFile, AnUnknownPerkIsRefusedAndTheListStaysAsItWas) {
    LoadedWorld world(ListWorld());
    TempDir dir;
    auto file = dir.Write("bad.h5z", "[Hero0]\nNick=A\n[Hero1]\nNick=B\nUnLockPerk=2,999\n");
    THeroArray list(&world.Rules());
    list.Add().Nick = "Kept";
    try {
        list.LoadFromIni(IniFile(file));
        FAIL() << "expected a DataError";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "Invalid perk code = 999");
    }
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].Nick, "Kept");
}

}  // namespace
}  // namespace tarvisk
