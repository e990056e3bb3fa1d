// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Errors.h"
#include "core/hero/HeroArray.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniClass;
using test::MiniWorld;

// Class 1 has class skill K with ultimate U (needing perk P1 of A and A at mastery 3);
// A has a standard perk P1, a special perk P2 that class 1 may take once P1 is taken, and a
// special perk P3 without prerequisites (never available).
MiniWorld RuleWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1).Skill("HERO_SKILL_K2", 1).Skill("HERO_SKILL_A").Skill("HERO_SKILL_B");
    w.Perk("HERO_SKILL_P1", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_P2", "HERO_SKILL_A", "SKILLTYPE_SPECIAL_PERK").Require(1, {"HERO_SKILL_P1"}).Require(2, {});
    w.Perk("HERO_SKILL_P3", "HERO_SKILL_A", "SKILLTYPE_SPECIAL_PERK");
    w.Perk("HERO_SKILL_PB", "HERO_SKILL_B");
    w.Perk("HERO_SKILL_U", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 1).Require(1, {"HERO_SKILL_P1"});
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 10}}};
    return w;
}

TEST(AddSkillOrPerk, MasteryStopsAtThreeAndClassSkillsTakeSlotZero) {
    LoadedWorld world(RuleWorld());
    auto hero = world.Hero(1);
    int a = world.Code("HERO_SKILL_A");
    std::vector<bool> results;
    for (int i = 0; i < 5; ++i) results.push_back(hero->AddSkillOrPerk(a));
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(hero->MasteryOf(a), 3);
    EXPECT_EQ(hero->FindSlot(a), 1);

    EXPECT_TRUE(hero->AddSkillOrPerk(world.Code("HERO_SKILL_K")));
    EXPECT_EQ(hero->FindSlot(world.Code("HERO_SKILL_K")), 0);
    EXPECT_FALSE(hero->AddSkillOrPerk(world.Code("HERO_SKILL_K2")));  // slot 0 is taken
    EXPECT_FALSE(hero->AddSkillOrPerk(0));
    EXPECT_FALSE(hero->AddSkillOrPerk(-1));
}

TEST(RuleQueries, MasteryIsExactAndPerksNeedRoom) {
    LoadedWorld world(RuleWorld());
    auto hero = world.Hero(1);
    int a = world.Code("HERO_SKILL_A"), p1 = world.Code("HERO_SKILL_P1"), pb = world.Code("HERO_SKILL_PB");
    world.Give(*hero, "HERO_SKILL_A", 2);
    EXPECT_TRUE(hero->IsMet(a, 1));
    EXPECT_FALSE(hero->IsMet(a, 2));  // exactly mastery 2, not "at least"
    EXPECT_TRUE(hero->IsMet(0, 2));   // none is always met
    EXPECT_EQ(hero->MasteryIndexOf(a), 1);
    EXPECT_EQ(hero->MasteryIndexOf(p1), 0);
    EXPECT_TRUE(hero->AddSkillOrPerk(p1));
    EXPECT_TRUE(hero->IsMet(p1, 0));
    EXPECT_FALSE(hero->AddSkillOrPerk(pb));  // B not held
    EXPECT_TRUE(hero->CanStillReachId(pb));  // but B can still be learned
}

TEST(UpdateUnlockedPerks, KeepsOrderAndRemovesWhatCannotBeOffered) {
    LoadedWorld world(RuleWorld());
    auto hero = world.Hero(1);
    int p1 = world.Code("HERO_SKILL_P1"), p2 = world.Code("HERO_SKILL_P2"), p3 = world.Code("HERO_SKILL_P3");
    int pb = world.Code("HERO_SKILL_PB");
    world.Give(*hero, "HERO_SKILL_B");
    world.Give(*hero, "HERO_SKILL_A");
    // The game's list comes first: P3 (a special perk without prerequisites) and PB.
    hero->UnLockPerk = {world.Db().Skill(p3), world.Db().Skill(pb)};
    hero->UpdateUnlockedPerks();
    auto ids = [&] {
        std::vector<int> v;
        for (auto* e : hero->UnLockPerk) v.push_back(e->ID);
        return v;
    };
    EXPECT_EQ(ids(), (std::vector<int>{pb, p1}));  // P3 leaves, P2 waits for P1

    // Taking P1 fills A's only perk place at mastery 1: nothing of A can come next.
    ASSERT_TRUE(hero->AddSkillOrPerk(p1));
    hero->UpdateUnlockedPerks();
    EXPECT_EQ(ids(), (std::vector<int>{pb}));
    // Mastery 2 makes room again; P2 now joins at the end.
    world.Give(*hero, "HERO_SKILL_A");
    hero->UpdateUnlockedPerks();
    EXPECT_EQ(ids(), (std::vector<int>{pb, p2}));
}

TEST(Ultimate, IsOfferedOnlyWhenEveryRequirementIsMetAtFullMastery) {
    LoadedWorld world(RuleWorld());
    int u = world.Code("HERO_SKILL_U");
    ASSERT_EQ(world.Db().ClassUltimate(1), u);
    auto hero = world.Hero(1);
    world.Give(*hero, "HERO_SKILL_K");
    world.Give(*hero, "HERO_SKILL_A");
    world.Give(*hero, "HERO_SKILL_P1");
    hero->UpdateUnlockedPerks();
    EXPECT_FALSE(hero->IsUnlocked(u));  // A only at mastery 1
    EXPECT_TRUE(hero->CanStillReachId(u));
    world.Give(*hero, "HERO_SKILL_A", 2);
    hero->UpdateUnlockedPerks();
    EXPECT_TRUE(hero->IsUnlocked(u));
    EXPECT_TRUE(hero->AddSkillOrPerk(u));
    EXPECT_EQ(hero->UniqueId, u);
    EXPECT_FALSE(hero->CanStillReachId(u));  // taken
}

TEST(BuildFromScan, AppliesHeldEntriesPerMasteryAndKeepsTheGamesOfferList) {
    LoadedWorld world(RuleWorld());
    int a = world.Code("HERO_SKILL_A"), p1 = world.Code("HERO_SKILL_P1"), pb = world.Code("HERO_SKILL_PB");
    scan::THero record;
    record.Nick = "";
    record.RndSeed = -2;
    record.HeroClass = 1;
    record.HeroLevel = 9;
    record.Attr = {1, 2, 3, 4};  // Offence, Defence, Spellpower, Knowledge
    record.Skills = {{5, a}, {1, p1}, {0, pb}, {0, 9999}};
    record.Learn = {1, 3};

    THeroArray list(&world.Rules());
    list.FromScan({record, record});
    ASSERT_EQ(list.Count(), 2);
    const THeroItem& hero = list[1];
    EXPECT_EQ(hero.Nick, "Unknow_2");
    EXPECT_EQ(hero.RndStart, 0xFFFFFFFEu);
    EXPECT_EQ(hero.MasteryOf(a), 3);  // five applications stop at the top mastery
    EXPECT_FALSE(hero.NotTaken(p1));
    ASSERT_EQ(hero.UnLockPerk.size(), 1u);  // the unknown id is skipped
    EXPECT_EQ(hero.UnLockPerk[0]->ID, pb);
    EXPECT_EQ(hero.AttrPart(Offence, TAttrItem::StartAttr), 1);
    EXPECT_EQ(hero.AttrPart(Knowledge, TAttrItem::StartAttr), 4);
    EXPECT_EQ(hero.Learn, (std::vector<int32_t>{1, 3}));

    record.Skills.push_back({-1, a});
    EXPECT_THROW(list.FromScan({record}), RangeError);
    EXPECT_EQ(list.Count(), 2);  // the list stays as it was
}

}  // namespace
}  // namespace tarvisk
