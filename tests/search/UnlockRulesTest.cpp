// SPDX-License-Identifier: GPL-3.0-or-later
// The fast unlocked-perk rules where the demo world does not take them: damaged data (two entries
// that carry the same id), skills the game itself put on the list, and ultimate abilities whose
// last requirement is completed.
#include <gtest/gtest.h>

#include "tests/search/PlainUnlock.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;

TEST(UnlockRules, AnEntrySharingAnotherEntrysIdSeesItAsUnlocked) {
    MiniWorld w;
    w.Skill("HERO_SKILL_A").Skill("HERO_SKILL_B");
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PX", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PX", "HERO_SKILL_B");  // the same name: both entries get the first one's id
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 10}}};
    LoadedWorld world(w, LoadedWorld::Texts::Shipped);
    const TRefArray& db = world.Db();
    ASSERT_EQ(db.Skill(5)->ID, db.Skill(4)->ID);

    // A has no free perk place (mastery 1, one perk); B has room.
    auto hero = world.Hero(1, 5, 0, {"HERO_SKILL_A", "HERO_SKILL_PA", "HERO_SKILL_B"});
    hero->UnLockPerk.clear();
    hero->UpdateUnlockedPerks();
    // A's PX joins and leaves again; while it stands in the list, B's PX counts as unlocked.
    EXPECT_EQ(hero->UnLockPerk, test::PlainUnlocked(*hero, {}, *hero->Rules()));
    EXPECT_TRUE(hero->UnLockPerk.empty());
}

TEST(UnlockRules, SkillsTheGameListedLeaveWhenTheLastSlotIsTaken) {
    MiniWorld w;
    for (const char* s : {"A", "B", "C", "D", "E", "F"}) w.Skill(std::string("HERO_SKILL_") + s);
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_E", 10}}};
    LoadedWorld world(w, LoadedWorld::Texts::Shipped);
    // A node further down a tree (it has a choice) with one free slot, and the game's list of what
    // may be offered next holding two skills.
    auto parent = world.Hero(1, 5, 0, {"HERO_SKILL_A", "HERO_SKILL_B", "HERO_SKILL_C", "HERO_SKILL_D"});
    parent->UnLockPerk.push_back(&world.Entry("HERO_SKILL_E"));
    parent->UnLockPerk.push_back(&world.Entry("HERO_SKILL_F"));
    parent->UpdateUnlockedPerks();
    ASSERT_EQ(parent->UnLockPerk.size(), 3u);
    parent->Choice = world.Code("HERO_SKILL_D");
    parent->Offers = {0, world.Code("HERO_SKILL_E"), world.Code("HERO_SKILL_A"), -1, -1};

    const THeroItem& filled = parent->TakeOffer(1);  // E takes the last slot: E and F leave
    EXPECT_EQ(filled.UnLockPerk, test::PlainUnlocked(filled, parent->UnLockPerk, world.Rules()));
    EXPECT_EQ(filled.UnLockPerk, std::vector<const TLinkItem*>{&world.Entry("HERO_SKILL_PA")});
    const THeroItem& upgraded = parent->TakeOffer(2);  // a slot stays free: both stay
    EXPECT_EQ(upgraded.UnLockPerk, test::PlainUnlocked(upgraded, parent->UnLockPerk, world.Rules()));
    EXPECT_EQ(upgraded.UnLockPerk, parent->UnLockPerk);
}

// Class 1's ultimate U needs the perks PA and PB; class 2's ultimate V may be unlocked by class 1
// (its prerequisites name class 1) but asks for what class 2's ultimate path requires: skill C
// at mastery 3, which class 1's own path does not name.
MiniWorld UltimateWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1).Skill("HERO_SKILL_A").Skill("HERO_SKILL_B").Skill("HERO_SKILL_C");
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PB", "HERO_SKILL_B");
    w.Perk("HERO_SKILL_U", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 1).Require(1, {"HERO_SKILL_PA", "HERO_SKILL_PB"});
    w.Perk("HERO_SKILL_V", "HERO_SKILL_C", "SKILLTYPE_UINQUE_PERK", 2)
        .Require(1, {"HERO_SKILL_PB"})
        .Require(2, {"HERO_SKILL_C"});
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 10}}};
    w.Classes[2] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 10}}};
    return w;
}

TEST(UnlockRules, AnUltimateAbilityJoinsWhenTheChoiceCompletesItsRequirements) {
    struct Row {
        const char* name;
        std::initializer_list<std::string> held;
        const char* choice;
        const char* joins;
    };
    const Row rows[] = {
        {"the last perk of the class's own ultimate",
         {"HERO_SKILL_K", "HERO_SKILL_A", "HERO_SKILL_A", "HERO_SKILL_A", "HERO_SKILL_PA", "HERO_SKILL_B",
          "HERO_SKILL_B", "HERO_SKILL_B"},
         "HERO_SKILL_PB",
         "HERO_SKILL_U"},
        {"another class's ultimate, by that class's requirements",
         {"HERO_SKILL_C", "HERO_SKILL_C", "HERO_SKILL_B", "HERO_SKILL_PB"},
         "HERO_SKILL_C",
         "HERO_SKILL_V"},
    };
    LoadedWorld world(UltimateWorld(), LoadedWorld::Texts::Shipped);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto parent = world.Hero(1, 10, 0, row.held);
        parent->Choice = world.Code("HERO_SKILL_B");  // a node further down a tree
        parent->Offers = {0, world.Code(row.choice), -1, -1, -1};
        ASSERT_FALSE(parent->IsUnlocked(world.Code(row.joins)));
        const THeroItem& child = parent->TakeOffer(1);
        EXPECT_EQ(child.UnLockPerk, test::PlainUnlocked(child, parent->UnLockPerk, world.Rules()));
        EXPECT_TRUE(child.IsUnlocked(world.Code(row.joins)));
    }
}

}  // namespace
}  // namespace tarvisk
