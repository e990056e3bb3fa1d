// SPDX-License-Identifier: GPL-3.0-or-later
// The walk that skips subtrees unable to reach the target in time gives exactly the answers of
// the exhaustive walk on the demo world: the same matches, in the same order, with the same
// paths, on one thread and on several; and the bound it cuts with never exceeds the level-ups a
// found match really took.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "core/search/HeroSearch.h"
#include "core/search/LevelUpBound.h"
#include "tests/support/DemoWorld.h"
#include "tests/support/SearchCondition.h"

namespace tarvisk {

// A result as a failure tells it (found by argument-dependent lookup, so in the result's namespace).
std::ostream& operator<<(std::ostream& out, const SearchResult& r) {
    out << (r.Found ? "found" : "none") << " [";
    for (int offer : r.Path) out << offer;
    return out << "] choice " << r.Choice << " level " << r.Level;
}

namespace {

using test::DemoWorld;

using Condition = test::SearchCondition;

struct SearchCase {
    std::string Label;
    std::string File;
    int Hero;
    std::vector<int> StartPath;  // the start node: this far down the hero's tree
    int32_t Target;
    int Mastery;
    int Depth;
    std::vector<Condition> Conditions;
    int StartLevelAhead = 0;
};

struct Outcome {
    std::vector<SearchResult> Results;  // "start", then "next" until nothing more (or the cap)
    SearchCount Tested = 0;
    SearchCount Cut = 0;
    int Proved = 0;  // runs that proved there is nothing to find, without a walk
};

// The node down the path from the hero, as far as the path's offers are drawn.
THeroItem& StartNode(THeroItem& hero, const std::vector<int>& path) {
    THeroItem* node = &hero;
    for (int offer : path) {
        node->GenerateOffers();
        if (IsNone(node->Offers[offer])) break;
        node = &node->GrowChild(offer);
    }
    return *node;
}

class CutWalk : public ::testing::Test {
protected:
    Outcome Run(const SearchCase& c, bool exhaustive, int threads, int runs = 12) {
        auto heroes = world_.Heroes(c.File);
        THeroItem& start = StartNode((*heroes)[c.Hero], c.StartPath);
        start.GenerateAndExpand();
        THeroSearch search(world_.Db());
        search.SetExhaustive(exhaustive);
        search.SetThreads(threads);
        search.SetThreadedPassDepth(3);
        search.Setup(start, c.Mastery, c.Target, start.HeroLevel + c.StartLevelAhead, c.Depth);
        for (const Condition& k : c.Conditions) search.AddCondition(k.Id, k.LevelIndex, k.State);
        Outcome outcome;
        for (int run = 0; run < runs; ++run) {
            SearchResult result = search.Run();
            // Why nothing can be found is the cut walk's own knowledge: the answers are compared.
            outcome.Proved += result.Never ? 1 : 0;
            result.Never = {};
            outcome.Results.push_back(result);
            if (!result.Found) break;
        }
        outcome.Tested = search.TotalTested();
        outcome.Cut = search.TotalCut();
        if (!exhaustive) CheckBoundAlongMatches(start, search, outcome.Results);
        return outcome;
    }

    // Every node above a match on its path was at most as many level-ups from it as the bound said.
    void CheckBoundAlongMatches(THeroItem& start, const THeroSearch& search, const std::vector<SearchResult>& found) {
        if (!LevelUpBound::Applies(start)) return;
        const LevelUpBound bound(world_.Rules(), start.HeroClass, search.TargetId(), search.TargetMasteryIndex(),
                                 search.Conditions());
        for (const SearchResult& r : found) {
            if (!r.Found) continue;
            THeroItem* node = &start;
            for (size_t k = 0; k + 1 < r.Path.size(); ++k) {  // the match's ancestors: the nodes a walk expands
                node = &node->GrowChild(r.Path[k]);
                EXPECT_LE(bound.LevelUpsNeeded(*node), r.Level - node->HeroLevel)
                    << r << " at level " << node->HeroLevel;
            }
            start.FreeChildren();
        }
    }

    // Compares the cut walk on one and two threads with the exhaustive walk; what the cut walk
    // did on two threads.
    Outcome ExpectSameAnswers(const SearchCase& c) {
        SCOPED_TRACE(c.Label);
        const Outcome exhaustive = Run(c, true, 1);
        EXPECT_EQ(exhaustive.Cut, 0u);
        EXPECT_EQ(exhaustive.Proved, 0);
        Outcome walked;
        for (int threads : {1, 2}) {
            SCOPED_TRACE(std::to_string(threads) + " thread(s)");
            walked = Run(c, false, threads);
            EXPECT_EQ(walked.Results, exhaustive.Results);
            EXPECT_LE(walked.Tested, exhaustive.Tested);
        }
        return walked;
    }

    // The data's own entries, so that the cases follow the demo world as it is generated.
    int32_t UltimateOf(int heroClass) const { return world_.Db().ClassUltimate(heroClass); }
    int32_t NewSkillOf(int heroClass, int k) const { return world_.Rules().NewSkillCandidates(heroClass)[k].Id; }
    int32_t Code(const char* name) const { return world_.Db().SkillCode(name); }
    // A perk of the class whose prerequisites name a perk that has prerequisites itself.
    int32_t NestedPerkOf(int heroClass) const {
        const LevelUpRules& rules = world_.Rules();
        auto hasDependencies = [&](int32_t id) {
            const LevelUpRules::Prerequisites* p = rules.PrerequisitesOf(*world_.Db().Skill(id), heroClass);
            return p && p->Verdict == LevelUpRules::PrerequisiteVerdict::WhenAllTaken && p->Count > 0 ? p : nullptr;
        };
        for (const auto& entry : world_.Db().SkillEntries()) {
            if (IsNone(entry->ID) || entry->SkillType == world_.Db().Codes().UniqueType) continue;
            if (const LevelUpRules::Prerequisites* p = hasDependencies(entry->ID))
                for (uint32_t i = 0; i < p->Count; ++i)
                    if (hasDependencies(rules.DependencyAt(p->First + i).Id)) return entry->ID;
        }
        return -1;
    }

    DemoWorld world_;
};

TEST_F(CutWalk, HandPickedSearchesGiveTheExhaustiveWalksAnswers) {
    // Level1.h5z holds a level-1 hero of each class, in class order; Demo.h5z heroes further on.
    const int32_t skill = NewSkillOf(1, 0);
    const int32_t perk = NestedPerkOf(2);
    ASSERT_NE(perk, -1);
    const std::vector<SearchCase> cases = {
        {"skill at mastery 1", "Level1.h5z", 0, {}, skill, 0, 5, {}},
        {"skill at mastery 2", "Level1.h5z", 0, {}, skill, 1, 6, {}},
        {"skill at mastery 3", "Level1.h5z", 0, {}, skill, 2, 7, {}},
        {"perk with nested prerequisites", "Level1.h5z", 1, {}, perk, 0, 7, {}},
        {"class's ultimate ability", "Level1.h5z", 2, {}, UltimateOf(3), 0, 7, {}},
        {"ultimate ability of a hero on its way", "Demo.h5z", 0, {}, UltimateOf(1), 0, 6, {}},
        {"no target, wanted and unwanted entries",
         "Level1.h5z",
         3,
         {},
         -1,
         0,
         5,
         {{NewSkillOf(4, 0), 1, MustHave}, {NewSkillOf(4, 1), 0, MustNotHave}}},
        {"skill wanted beside the target",
         "Level1.h5z",
         4,
         {},
         NewSkillOf(5, 0),
         2,
         6,
         {{NewSkillOf(5, 1), 0, MustHave}}},
        {"start inside the tree, no free slot", "Level1.h5z", 5, {1, 1, 1, 1, 1, 1}, NewSkillOf(6, 0), 1, 5, {}},
        {"start level ahead", "Level1.h5z", 6, {}, NewSkillOf(7, 0), 2, 5, {}, 2},
        // Possible but rare: the first match lies on the last level the search tests.
        {"a perk first found eight levels down", "Level1.h5z", 0, {}, Code("HERO_SKILL_EARTH_CALL"), 0, 7, {}},
        {"a perk first found eleven levels down", "Level1.h5z", 0, {1, 1, 3}, Code("HERO_SKILL_WAR_FURY"), 0, 8, {}},
        {"an ultimate ability first found at level 17",
         "Level1.h5z",
         0,
         {1, 2, 2, 2, 2, 2, 2, 3, 4},
         UltimateOf(1),
         0,
         7,
         {}},
    };
    SearchCount cut = 0;
    for (const SearchCase& c : cases) cut += ExpectSameAnswers(c).Cut;
    EXPECT_GT(cut, 0u);  // the table exercises the cut
}

// Searches drawn at random: a hero of either list, a start a few levels down its tree, a target
// of any kind (or none) and up to three conditions.
TEST_F(CutWalk, RandomSearchesGiveTheExhaustiveWalksAnswers) {
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    const TRefArray& db = world_.Db();
    std::vector<int32_t> entries;
    for (const auto& entry : db.SkillEntries())
        if (!IsNone(entry->ID)) entries.push_back(entry->ID);
    auto level1 = world_.Heroes("Level1.h5z");
    auto demo = world_.Heroes("Demo.h5z");

    SearchCount cut = 0;
    int found = 0, proved = 0;
    for (int n = 0; n < 240; ++n) {
        SearchCase c;
        c.Label = "random search " + std::to_string(n);
        c.File = pick(2) == 0 ? "Level1.h5z" : "Demo.h5z";
        c.Hero = pick((c.File == "Level1.h5z" ? *level1 : *demo).Count());
        for (int step = pick(3); step > 0; --step) c.StartPath.push_back(1 + pick(2));
        const int32_t target = pick(5) == 0 ? -1 : entries[static_cast<size_t>(pick(static_cast<int>(entries.size())))];
        const bool skill = target != -1 && db.Skill(target)->SkillType == db.Codes().SkillType;
        c.Target = target;
        c.Mastery = skill ? pick(3) : 0;
        c.Depth = 3 + pick(3);
        for (int k = pick(4); k > 0; --k) {
            const int32_t id = entries[static_cast<size_t>(pick(static_cast<int>(entries.size())))];
            const bool conditionSkill = db.Skill(id)->SkillType == db.Codes().SkillType;
            c.Conditions.push_back({id, conditionSkill ? pick(3) : 0, static_cast<uint8_t>(pick(3) == 0 ? 0 : 1)});
        }
        c.StartLevelAhead = pick(4) == 0 ? 1 : 0;
        const Outcome walked = ExpectSameAnswers(c);
        cut += walked.Cut;
        proved += walked.Proved > 0 ? 1 : 0;
        if (HasFailure()) return;  // one case told is enough
        found += static_cast<int>(walked.Results.front().Found);
    }
    EXPECT_GT(cut, 0u);
    EXPECT_GT(found, 10);   // not only searches without a match
    EXPECT_GT(proved, 10);  // and searches that cannot match, told before a walk
}

}  // namespace
}  // namespace tarvisk
