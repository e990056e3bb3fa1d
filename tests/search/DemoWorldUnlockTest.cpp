// SPDX-License-Identifier: GPL-3.0-or-later
// The search spends much of its time on the unlocked perks of new nodes, which the fast update
// answers from precomputed tables, and for a node made from another by a level-up only from what
// the choice changes. On the demo world's heroes it must give exactly what the plain rules give,
// node by node: every node a few levels deep, and the nodes of long random chains of choices that
// reach mastery 3, full perk places and ultimate abilities. A copy of a node the search only
// tested grows as the node itself.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/IniFile.h"
#include "core/hero/HeroArray.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "core/search/SearchWalk.h"
#include "tests/search/PlainUnlock.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

int CheckSubtree(THeroItem& node, int depth, const LevelUpRules& rules) {
    if (depth == 0) return 0;
    node.GenerateAndExpand();
    int checked = 0;
    for (int i = 1; i <= kOffersPerLevelUp; ++i) {
        if (!node.HasChild(i)) continue;
        THeroItem& child = *node.Child(i);
        EXPECT_EQ(child.UnLockPerk, test::PlainUnlocked(child, node.UnLockPerk, rules))
            << child.Nick << " level " << child.HeroLevel << " offer " << i;
        checked += 1 + CheckSubtree(child, depth - 1, rules);
    }
    node.FreeChildren();
    return checked;
}

TEST(DemoWorldUnlock, FastUnlockedPerksEqualThePlainRules) {
    const ProgramFolders saved = Folders();
    SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
    {
        TRefArray db;
        db.Load();
        LevelUpRules rules(db);
        int checked = 0;
        for (const char* file : {"Demo.h5z", "Level1.h5z"}) {
            THeroArray heroes(&rules);
            heroes.LoadFromIni(IniFile(ProgramFolder() / "Demo" / file));
            ASSERT_GT(heroes.Count(), 0) << file;
            for (int h = 0; h < heroes.Count(); ++h) {
                std::vector<const TLinkItem*> before = heroes[h].UnLockPerk;
                heroes[h].UpdateUnlockedPerks();
                EXPECT_EQ(heroes[h].UnLockPerk, test::PlainUnlocked(heroes[h], before, rules));
                checked += CheckSubtree(heroes[h], 4, rules);
            }
        }
        EXPECT_GT(checked, 1000);
    }
    SetFolders(saved);
}

TEST(DemoWorldUnlock, LongChainsOfChoicesKeepThePlainRulesUnlockedPerks) {
    test::DemoWorld world;
    auto heroes = world.Heroes("Level1.h5z");
    uint32_t random = 12345;
    int ultimates = 0;
    for (int h = 0; h < heroes->Count(); ++h) {
        THeroItem& hero = (*heroes)[h];
        for (int chain = 0; chain < 40; ++chain) {
            THeroItem* node = &hero;
            while (node->HeroLevel < 40) {
                node->GenerateOffers();
                std::vector<int> offers;
                for (int i = 1; i <= kOffersPerLevelUp; ++i)
                    if (!IsNone(node->Offers[i])) offers.push_back(i);
                if (offers.empty()) break;
                random = random * 1103515245u + 12345u;
                THeroItem& child = node->GrowChild(offers[(random >> 16) % offers.size()]);
                ASSERT_EQ(child.UnLockPerk, test::PlainUnlocked(child, node->UnLockPerk, world.Rules()))
                    << child.Nick << " level " << child.HeroLevel;
                node = &child;
            }
            ultimates += node->HasUltimate();
            hero.FreeChildren();
        }
    }
    EXPECT_GT(ultimates, 0);  // the chains went as far as the rules go
}

// The search only tests most of its nodes, so their level-up stays half done, in nodes it reuses
// for one parent after another. A copy of such a node must grow exactly as the same node of the
// hero's own tree: the same name, attributes, Learning points, unlocked perks and offers.
TEST(DetachedCopy, OfANodeWhoseLevelUpIsHalfDoneGrowsAsTheNodeItself) {
    test::DemoWorld world;
    auto heroes = world.Heroes("Demo.h5z");
    THeroItem& hero = (*heroes)[0];
    hero.GenerateAndExpand();
    const SearchTests anyNode{};  // no target, no conditions: every tested node matches
    SubtreeWalk walk(hero, anyNode);
    ASSERT_TRUE(walk.BeginTree());
    walk.SetLevel(hero.HeroLevel + 2);  // the first level's nodes are expanded, the second's tested
    const std::atomic<bool> stop{false};
    for (int match = 0; match < 16 && walk.Walk(stop, nullptr, nullptr) == SubtreeWalk::Outcome::Match; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        const std::unique_ptr<THeroItem> copy = walk.Current().DetachedCopy();
        THeroItem& grown = hero.FollowPath(walk.Path());
        copy->GenerateOffers();
        grown.GenerateOffers();
        EXPECT_EQ(copy->Nick, grown.Nick);
        EXPECT_EQ(copy->Attributes.Groups, grown.Attributes.Groups);
        EXPECT_EQ(copy->Learn, grown.Learn);
        EXPECT_EQ(copy->UnLockPerk, grown.UnLockPerk);
        EXPECT_EQ(copy->Offers, grown.Offers);
        EXPECT_EQ(copy->Parent, nullptr);
    }
}

}  // namespace
}  // namespace tarvisk
