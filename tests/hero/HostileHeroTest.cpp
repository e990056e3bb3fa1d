// SPDX-License-Identifier: GPL-3.0-or-later
// Heroes with values no game holds, from a hero list file or a scan: refused when read, with the
// file, the section, the hero, the field and the value named, and never allowed to make the
// work of a tree depend on a number inside them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;
using test::TempDir;
using ::testing::HasSubstr;

MiniWorld LearningWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_A").Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Skill("HERO_SKILL_LEARNING");
    w.Perk("HERO_SKILL_ULT", "HERO_SKILL_A", "SKILLTYPE_UINQUE_PERK", 1);
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_LEARNING", 10}}};
    return w;
}

struct HostileCase {
    const char* name;
    const char* keys;     // the hero's section after "Nick=Mallory"
    const char* message;  // what the error must say after the file, section and hero
};

class HostileHeroList : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileHeroList, IsRefusedNamingTheFileTheHeroAndTheValue) {
    LoadedWorld world(LearningWorld());
    TempDir dir;
    auto path =
        dir.Write("hostile.h5z", std::string("[Hero0]\nNick=Fine\nHeroClass=1\n[Hero1]\nNick=Mallory\nHeroClass=1\n") +
                                     GetParam().keys + "\n");
    THeroArray list(&world.Rules());
    try {
        list.LoadFromIni(IniFile(path));
        FAIL() << "the hero must be refused";
    } catch (const RangeError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr(Utf8FromPath(path) + ", section Hero1 (hero \"Mallory\"): " + GetParam().message));
    }
    EXPECT_EQ(list.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HostileHeroList,
    ::testing::Values(
        HostileCase{"HugeLevel", "HeroLevel=300000000", "HeroLevel 300000000 is outside 0..100"},
        HostileCase{"NegativeLevel", "HeroLevel=-2147483648", "HeroLevel -2147483648 is outside 0..100"},
        HostileCase{"LevelJustAboveTheLimit", "HeroLevel=101", "HeroLevel 101 is outside 0..100"},
        HostileCase{"HugeAttribute", "StartAttr=0,2147483647,0,0", "Offence 2147483647 is outside -9999..9999"},
        HostileCase{"LowestAttribute", "StartAttr=-2147483648", "Defence -2147483648 is outside -9999..9999"},
        HostileCase{"HugeMastery", "Skills=2147483647,1", "Skills mastery 2147483647 is outside 0..3"},
        HostileCase{"NegativeMastery", "Skills=0,0,0,0,0,-2147483648,1", "Skills mastery -2147483648 is outside 0..3"},
        HostileCase{"HugeSkillCode", "Skills=1,2147483647", "Skills code 2147483647 is no skill or perk code"},
        HostileCase{"LowestPerkCode", "Skills=1,1,-2147483648", "Skills code -2147483648 is no skill or perk code"},
        HostileCase{"HugeUltimate", "UniqueId=2147483647", "UniqueId 2147483647 is no skill or perk code"},
        HostileCase{"LearnPointOutsideTheAttributes", "Learn=0,1,4", "Learn point 4 is outside 0..3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits themselves are accepted, and a hero at the highest level with Learning at its top
// draws at most its level's Learning points, however many levels its tree grows.
TEST(HostileHeroList, TheHighestAndLowestValuesLoadAndGrowABoundedTree) {
    LoadedWorld world(LearningWorld());
    TempDir dir;
    const int learning = world.Code("HERO_SKILL_LEARNING");
    auto path = dir.Write("edges.h5z", "[Hero0]\nNick=Top\nHeroClass=1\nHeroLevel=100\nStartAttr=9999,-9999,0,0\n"
                                       "Skills=0,0,0,0,0,3," +
                                           std::to_string(learning) +
                                           "\n"
                                           "[Hero1]\nNick=Bottom\nHeroClass=1\nHeroLevel=0\n");
    THeroArray list(&world.Rules());
    list.LoadFromIni(IniFile(path));
    ASSERT_EQ(list.Count(), 2);
    THeroItem& top = list[0];
    top.UpdateUnlockedPerks();
    THeroItem* node = &top;
    for (int level = 0; level < 3; ++level) node = &node->GrowChild(1);
    EXPECT_EQ(node->HeroLevel, 103);
    EXPECT_EQ(node->Learn.size(), 103u / 2);
    int32_t total = 0;  // the start points cancel out: three levels and the Learning points remain
    for (int a = 0; a < kAttributeCount; ++a) total += node->AttrTotal(a);
    EXPECT_EQ(total, static_cast<int32_t>(3 + node->Learn.size()));
}

// The scanned record of a hero goes through the same ranges. A mastery count above the top
// applies the entry as often as the top mastery does (an ultimate ability would otherwise be
// applied once per point, two thousand million times).
TEST(HostileScan, ValuesOutsideTheGamesRangesAreRefused) {
    LoadedWorld world(LearningWorld());
    auto build = [&](auto change) {
        scan::THero record;
        record.Nick = "Mallory";
        record.HeroClass = 1;
        record.HeroLevel = 5;
        change(record);
        THeroItem hero(&world.Rules());
        hero.BuildFromScan(record);
    };
    const int a = world.Code("HERO_SKILL_A"), ultimate = world.Code("HERO_SKILL_ULT");
    EXPECT_NO_THROW(build([&](scan::THero& r) { r.Skills = {{INT_MAX, a}, {INT_MAX, ultimate}}; }));
    EXPECT_THROW(build([](scan::THero& r) { r.HeroLevel = INT_MAX; }), RangeError);
    EXPECT_THROW(build([](scan::THero& r) { r.Attr = {INT_MAX, INT_MAX, 0, 0}; }), RangeError);
    EXPECT_THROW(build([](scan::THero& r) { r.Learn = {0, 1, INT_MIN}; }), RangeError);
    try {
        build([](scan::THero& r) { r.HeroLevel = 500; });
        FAIL() << "a scanned level of 500 must be refused";
    } catch (const RangeError& e) {
        EXPECT_THAT(e.what(), HasSubstr("(hero \"Mallory\"): HeroLevel 500 is outside 0..100"));
    }
}

// Values set directly (as a test or a future reader might) stay defined at the extremes.
TEST(HostileValues, TotalsAndDisplayLevelsStayDefinedAtTheExtremes) {
    LoadedWorld world(LearningWorld());
    auto hero = world.Hero(1, 5);
    for (int group = TAttrItem::StartAttr; group <= TAttrItem::SkillAttr; ++group)
        hero->AddAttr(Offence, INT_MAX, group);
    EXPECT_EQ(hero->AttrTotal(Offence), INT_MAX);
    for (int group = TAttrItem::StartAttr; group <= TAttrItem::SkillAttr; ++group)
        hero->AddAttr(Defence, INT_MIN, group);
    EXPECT_EQ(hero->AttrTotal(Defence), INT_MIN);

    const int a = world.Code("HERO_SKILL_A");
    hero->Skills[1] = {INT_MIN, a, -1, -1, -1};
    EXPECT_EQ(DisplayLevelIndex(*hero, a), 0);
    hero->Skills[1][kMasteryPlace] = INT_MAX;
    EXPECT_EQ(DisplayLevelIndex(*hero, a), kMaxMastery - 1);
}

}  // namespace
}  // namespace tarvisk
