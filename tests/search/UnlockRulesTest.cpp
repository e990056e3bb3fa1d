// The fast unlocked-perk rules where the demo world does not take them: damaged data (two entries
// that carry the same id), and skills the game itself put on the list.
#include <gtest/gtest.h>

#include "PlainUnlock.h"
#include "LoadedWorld.h"

namespace tarvisk {
namespace {

using test::MiniWorld;
using test::LoadedWorld;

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

}  // namespace
}  // namespace tarvisk
