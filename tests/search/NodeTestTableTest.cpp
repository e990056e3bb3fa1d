// SPDX-License-Identifier: GPL-3.0-or-later
// The search's tests of a node answered from the table laid out once per search give exactly the
// answers of the node's own queries: for targets and conditions of every kind (skills at each
// mastery and at any, perks, ultimate abilities, unknown ids), on nodes of the demo world's trees
// along long random chains of choices, and on copies of those nodes damaged as a file could
// bring them (a skill in two slots, a perk where a skill goes, masteries out of range).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/refdata/LinkItem.h"
#include "core/refdata/RefArray.h"
#include "core/search/NodeTestTable.h"
#include "core/search/SearchWalk.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

class NodeTestTableOnTheDemoWorld : public ::testing::Test {
protected:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    int32_t AnyEntry() { return entries_[static_cast<size_t>(Pick(static_cast<int>(entries_.size())))]; }

    // Nodes along random chains of choices from every demo hero, as far as offers are drawn.
    void CollectChains(const std::string& file, int chainsPerHero, int length) {
        auto heroes = world_.Heroes(file);
        for (int h = 0; h < heroes->Count(); ++h) {
            for (int chain = 0; chain < chainsPerHero; ++chain) {
                THeroItem* node = &(*heroes)[h];
                for (int step = 0; step < length && !node->AtLastLevel(); ++step) {
                    node->GenerateOffers();
                    std::vector<int> drawn;
                    for (int offer = 1; offer <= kOffersPerLevelUp; ++offer)
                        if (!IsNone(node->Offers[offer])) drawn.push_back(offer);
                    if (drawn.empty()) break;
                    node = &node->GrowChild(drawn[static_cast<size_t>(Pick(static_cast<int>(drawn.size())))]);
                    nodes_.push_back(node->DetachedCopy());
                }
                (*heroes)[h].FreeChildren();
            }
        }
    }

    // A copy of the node with its slots or ultimate ability changed as the rules never would.
    std::unique_ptr<THeroItem> Damaged(const THeroItem& node) {
        std::unique_ptr<THeroItem> copy = node.DetachedCopy();
        SkillSlot& slot = copy->Skills[static_cast<size_t>(Pick(kSlotCount))];
        switch (Pick(6)) {
            case 0: slot[kSkillPlace] = copy->Skills[static_cast<size_t>(Pick(kSlotCount))][kSkillPlace]; break;
            case 1: slot[kSkillPlace] = AnyEntry(); break;
            case 2: slot[kMasteryPlace] = Pick(2) == 0 ? 0 : kMaxMastery + 1; break;
            case 3: slot[kFirstPerkPlace + Pick(kPerkPlaces)] = AnyEntry(); break;
            case 4: slot[kSkillPlace] = -1; break;
            default: copy->UniqueId = world_.Db().ClassUltimate(1 + Pick(kLastHeroClass)); break;
        }
        return copy;
    }

    // A target or condition id: often something the node holds or took, else any entry, an id
    // the database does not know, or none.
    int32_t AnyId(const THeroItem& near) {
        switch (Pick(8)) {
            case 0: return near.Choice;
            case 1: return near.Skills[static_cast<size_t>(Pick(kSlotCount))][kSkillPlace];
            case 2: return near.Skills[static_cast<size_t>(Pick(kSlotCount))][kFirstPerkPlace + Pick(kPerkPlaces)];
            case 3: return world_.Db().ClassUltimate(1 + Pick(kLastHeroClass));
            case 4: return Pick(4) == 0 ? world_.Db().SkillCount() + 3 : -1;
            default: return AnyEntry();
        }
    }
    int AnyMasteryIndex() { return Pick(4) - 1; }  // -1 (any) to 2

    DemoWorld world_;
    std::mt19937 random_{20240623};
    std::vector<int32_t> entries_;
    std::vector<std::unique_ptr<THeroItem>> nodes_;
};

TEST_F(NodeTestTableOnTheDemoWorld, AnswersAsTheNodesOwnQueries) {
    for (const auto& entry : world_.Db().SkillEntries())
        if (!IsNone(entry->ID)) entries_.push_back(entry->ID);
    CollectChains("Level1.h5z", 3, 30);
    CollectChains("Demo.h5z", 3, 12);
    const size_t whole = nodes_.size();
    for (size_t k = 0; k < whole; k += 2) nodes_.push_back(Damaged(*nodes_[k]));
    ASSERT_GT(nodes_.size(), 300u);

    int passed = 0, failed = 0, matched = 0;
    for (int n = 0; n < 400; ++n) {
        const THeroItem& near = *nodes_[static_cast<size_t>(Pick(static_cast<int>(nodes_.size())))];
        SearchTests tests;
        tests.TargetId = AnyId(near);
        tests.TargetMasteryIndex = Pick(3) == 0 ? AnyMasteryIndex() : near.MasteryIndexOf(tests.TargetId);
        for (int k = Pick(5); k > 0; --k) {
            const TLinkItem* entry = world_.Db().Skill(AnyId(near));
            if (entry) tests.Conditions.push_back({AnyMasteryIndex(), entry, static_cast<uint8_t>(Pick(3)), 0});
        }
        const NodeTestTable table(world_.Rules(), tests.TargetId, tests.TargetMasteryIndex, tests.Conditions);
        ASSERT_TRUE(table.Answers());
        for (const auto& node : nodes_) {
            const bool passes = tests.PassesByQueries(*node);
            const bool matches = tests.MatchesByQueries(*node);
            ASSERT_EQ(table.Passes(*node), passes)
                << "tests " << n << ", " << node->Nick << " level " << node->HeroLevel;
            ASSERT_EQ(table.Matches(*node), matches)
                << "tests " << n << ", " << node->Nick << " level " << node->HeroLevel;
            (passes ? passed : failed) += 1;
            matched += matches ? 1 : 0;
        }
    }
    // Both answers of both tests were compared, not only the common ones.
    EXPECT_GT(passed, 0);
    EXPECT_GT(failed, 0);
    EXPECT_GT(matched, 0);
}

}  // namespace
}  // namespace tarvisk
