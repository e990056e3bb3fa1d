// The fast unlocked-perk rules on damaged data: two entries that carry the same id.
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

}  // namespace
}  // namespace tarvisk
