#include <gtest/gtest.h>

#include <thread>

#include "LoadedWorld.h"
#include "search/HeroSearch.h"

namespace tarvisk {
namespace {

using test::MiniWorld;
using test::LoadedWorld;

// Class 1 may take six skills (slots 1..5 fill up), with perks on A and B.
MiniWorld WalkWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1);
    for (const char* s : {"A", "B", "C", "D", "E", "F"}) w.Skill(std::string("HERO_SKILL_") + s);
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PA2", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PB", "HERO_SKILL_B");
    w.Perk("HERO_SKILL_PF", "HERO_SKILL_F");
    w.Perk("HERO_SKILL_SA", "HERO_SKILL_A", "SKILLTYPE_SPECIAL_PERK").Require(1, {"HERO_SKILL_PA"});
    w.Classes[1] = {{10, 20, 30, 40},
                    {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 20}, {"HERO_SKILL_C", 5}, {"HERO_SKILL_D", 5},
                     {"HERO_SKILL_E", 5}, {"HERO_SKILL_F", 5}}};
    return w;
}

struct Condition {
    std::string Name;
    int LevelIndex;
    uint8_t State;
};

struct SearchCase {
    const char* Label;
    std::string Target;  // empty: no target
    int TargetIndex;
    std::vector<Condition> Conditions;
};

// The walk written the plain recursive way: pass by pass, depth-first in offer order, a failing
// node's subtree skipped, a node at the pass's level tested unless it was the previous match.
class Oracle {
public:
    Oracle(const LoadedWorld& world, const SearchCase& c) : world_(world), case_(c) {
        target_ = c.Target.empty() ? -1 : world.Code(c.Target);
    }

    void Walk(THeroItem& start, int startLevel, int depth) {
        const int last = std::min(startLevel + depth, 40);
        for (int level = startLevel; level <= last; ++level)
            for (int i = 1; i <= 4; ++i)
                if (start.Children[i]) Visit(*start.Children[i], level, {i});
    }

    std::vector<std::vector<int>> Matches;
    uint64_t Tested = 0;

private:
    bool Passes(const THeroItem& node) const {
        if (!THeroSearch::ConditionHolds(node, target_, case_.TargetIndex, MustHave)) return false;
        for (const auto& c : case_.Conditions)
            if (!THeroSearch::ConditionHolds(node, world_.Code(c.Name), c.LevelIndex, c.State)) return false;
        return true;
    }
    bool IsMatch(const THeroItem& node) const {
        if (target_ != -1 && (node.Choice != target_ || node.MasteryIndexOf(node.Choice) != case_.TargetIndex))
            return false;
        for (const auto& c : case_.Conditions) {
            const int32_t id = world_.Code(c.Name);
            if (id == target_ && c.LevelIndex == case_.TargetIndex) continue;
            if (node.IsMet(id, c.LevelIndex) != (c.State == MustHave)) return false;
        }
        return true;
    }
    void Visit(THeroItem& node, int level, std::vector<int> path) {
        if (!Passes(node)) return;
        if (node.HeroLevel < level) {
            node.GenerateAndExpand();
            for (int i = 1; i <= 4; ++i) {
                if (!node.Children[i]) continue;
                path.push_back(i);
                Visit(*node.Children[i], level, path);
                path.pop_back();
            }
            node.FreeChildren();
            return;
        }
        if (!Matches.empty() && Matches.back() == path) return;  // not twice in a row
        ++Tested;
        if (IsMatch(node)) Matches.push_back(path);
    }

    const LoadedWorld& world_;
    SearchCase case_;
    int32_t target_;
};

void SetupCase(THeroSearch& search, const LoadedWorld& world, THeroItem& start, const SearchCase& c, int startLevel,
               int depth, THeroSearch::VisibleNodes visible = {}) {
    search.Setup(start, c.TargetIndex, c.Target.empty() ? -1 : world.Code(c.Target), startLevel, depth,
                 std::move(visible));
    for (const auto& condition : c.Conditions) search.AddCondition(world.Code(condition.Name), condition.LevelIndex, condition.State);
}

// Runs "start" and then "next" until nothing more is found; a stopped run is simply resumed.
std::vector<std::vector<int>> AllMatches(THeroSearch& search) {
    std::vector<std::vector<int>> found;
    for (int runs = 0; runs < 100000; ++runs) {
        search.ClearStop();
        const THeroItem* result = search.Run();
        if (result) {
            found.push_back(search.ResultPath());
            continue;
        }
        if (!search.StopRequested()) break;
    }
    return found;
}

std::unique_ptr<THeroItem> StartNode(const LoadedWorld& world, uint32_t seed) {
    auto hero = world.Hero(1, 3, seed, {"HERO_SKILL_K", "HERO_SKILL_A"});
    hero->GenerateAndExpand();
    return hero;
}

const std::vector<SearchCase>& Cases() {
    static const std::vector<SearchCase> cases = {
        {"no target, no conditions", "", 0, {}},
        {"skill at mastery 2", "HERO_SKILL_A", 1, {}},
        {"new skill", "HERO_SKILL_B", 0, {}},
        {"perk", "HERO_SKILL_PA", 0, {}},
        {"perk avoiding a skill", "HERO_SKILL_PA", 0, {{"HERO_SKILL_B", 0, MustNotHave}}},
        {"wanted skill at mastery 3 only", "", 0, {{"HERO_SKILL_A", 2, MustHave}}},
        {"target also a condition", "HERO_SKILL_B", 0, {{"HERO_SKILL_B", 0, MustHave}, {"HERO_SKILL_PA", 0, MustHave}}},
        {"unwanted perk", "HERO_SKILL_B", 1, {{"HERO_SKILL_PA", 0, MustNotHave}}},
    };
    return cases;
}

TEST(HeroSearch, EveryMatchInWalkOrderAsThePlainWalkFindsThem) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    for (const SearchCase& c : Cases()) {
        SCOPED_TRACE(c.Label);
        auto expectedStart = StartNode(world, 0x1234);
        Oracle oracle(world, c);
        oracle.Walk(*expectedStart, 3, 4);

        auto start = StartNode(world, 0x1234);
        THeroSearch search(world.Db());
        SetupCase(search, world, *start, c, 3, 4);
        EXPECT_EQ(AllMatches(search), oracle.Matches);
        EXPECT_EQ(search.TotalTested(), oracle.Tested);
        EXPECT_FALSE(search.Running());
    }
}

TEST(HeroSearch, StoppedRunsResumeWhereTheyStopped) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const SearchCase& c = Cases()[5];
    auto expectedStart = StartNode(world, 77);
    Oracle oracle(world, c);
    oracle.Walk(*expectedStart, 3, 4);
    ASSERT_GT(oracle.Matches.size(), 1u);

    auto start = StartNode(world, 77);
    THeroSearch search(world.Db());
    int finished = 0, stops = 0;
    // Another thread stands in for the stop button: it sets the flag between two steps.
    SetupCase(search, world, *start, c, 3, 4, [&](const THeroItem&) {
        if (++finished % 7 == 0) {
            std::thread([&] { search.RequestStop(); }).join();
            ++stops;
        }
        return false;
    });
    EXPECT_EQ(AllMatches(search), oracle.Matches);
    EXPECT_EQ(search.TotalTested(), oracle.Tested);
    EXPECT_GT(stops, 3);
}

TEST(HeroSearch, WithoutTargetOrConditionsTheFirstNodeOfTheFirstLevelMatches) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    auto start = StartNode(world, 5);
    THeroSearch search(world.Db());
    search.Setup(*start, 0, -1, 3, 10);
    EXPECT_EQ(search.Run(), start->FirstChild());
    EXPECT_EQ(search.ResultPath(), std::vector<int>{1});
    // "Next" never gives the same node twice in a row.
    const THeroItem* next = search.Run();
    EXPECT_NE(next, start->FirstChild());
    EXPECT_EQ(next, start->FirstChild()->NextSibling());
}

TEST(HeroSearch, AWantedPerkWhoseSkillCannotBeTakenPrunesEverything) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    // Slots 1..5 are full and F is not among them: F's perk is out of reach.
    auto start = world.Hero(1, 6, 9, {"HERO_SKILL_K", "HERO_SKILL_A", "HERO_SKILL_B", "HERO_SKILL_C", "HERO_SKILL_D", "HERO_SKILL_E"});
    start->GenerateAndExpand();
    ASSERT_NE(start->FirstChild(), nullptr);
    THeroSearch search(world.Db());
    search.Setup(*start, 0, world.Code("HERO_SKILL_PF"), 6, 5);
    EXPECT_EQ(search.Run(), nullptr);
    EXPECT_EQ(search.TotalTested(), 0u);

    search.Setup(*start, 0, -1, 6, 5);
    search.AddCondition(world.Code("HERO_SKILL_PF"), 0, MustHave);
    EXPECT_EQ(search.Run(), nullptr);
    EXPECT_EQ(search.TotalTested(), 0u);
}

TEST(HeroSearch, MasteryIsExactAndUnwantedPerksAreNeverEntered) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const int32_t a = world.Code("HERO_SKILL_A"), pa = world.Code("HERO_SKILL_PA");
    auto start = StartNode(world, 0xBEEF);
    THeroSearch search(world.Db());
    bool enteredBelowUnwanted = false;
    search.Setup(*start, 0, -1, 3, 5, [&](const THeroItem& parent) {
        enteredBelowUnwanted |= !parent.NotTaken(pa);
        return false;
    });
    search.AddCondition(a, 1, MustHave);
    search.AddCondition(pa, 0, MustNotHave);
    int found = 0;
    while (const THeroItem* node = search.Run()) {
        EXPECT_EQ(node->MasteryOf(a), 2);
        EXPECT_TRUE(node->NotTaken(pa));
        ++found;
    }
    EXPECT_GT(found, 0);
    EXPECT_FALSE(enteredBelowUnwanted);
}

TEST(HeroSearch, LastLevelIsCappedAndAStartWithoutChildrenFindsNothing) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    THeroSearch search(world.Db());

    auto high = world.Hero(1, 37, 3, {"HERO_SKILL_K"});
    high->GenerateAndExpand();
    search.Setup(*high, 0, -1, 38, 10);
    EXPECT_EQ(search.LastLevel(), 40);
    EXPECT_EQ(search.CurrentLevel(), 38);

    auto undrawn = world.Hero(1, 3, 3, {"HERO_SKILL_K"});
    int completions = 0;
    THeroSearch fresh(world.Db(), [&](const THeroItem* result) {
        EXPECT_EQ(result, nullptr);
        ++completions;
    });
    fresh.Setup(*undrawn, 0, -1, 3, 10);
    EXPECT_EQ(fresh.Run(), nullptr);
    EXPECT_EQ(fresh.TotalTested(), 0u);
    EXPECT_EQ(completions, 1);
}

TEST(HeroSearch, ConditionsSkipNoneIdsAndDuplicates) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    THeroSearch search(world.Db());
    const int32_t a = world.Code("HERO_SKILL_A");
    search.AddCondition(0, 0, MustHave);
    search.AddCondition(-1, 0, MustHave);
    search.AddCondition(a, 1, MustHave);
    search.AddCondition(a, 1, MustNotHave);
    search.AddCondition(a, 2, MustNotHave);
    TMemArray rows = {{0, &world.Entry("HERO_SKILL_B"), NoCondition, NoCondition},
                      {0, &world.Entry("HERO_SKILL_PA"), MustHave, NoCondition}};
    search.AddConditions(rows);
    ASSERT_EQ(search.Conditions().size(), 3u);
    EXPECT_EQ(search.Conditions()[0].State, MustHave);
    EXPECT_EQ(search.Conditions()[2].Entry->ID, world.Code("HERO_SKILL_PA"));
    search.ClearConditions();
    EXPECT_TRUE(search.Conditions().empty());
}

TEST(HeroSearch, RemainingTimeIsSpelledInTheLanguagesWords) {
    LanguageSet saved = Languages();
    Languages().LangId = 1;
    Languages().Texts[1].Time = {"d", "h", "m", "s"};
    struct Case {
        SearchCount Expected, Tested;
        int64_t Speed;
        const char* Text;
    };
    for (const Case& c : std::vector<Case>{
             {100, 0, 10, "10s"},
             {0, 0, 5, "0s"},
             {50, 80, 5, "0s"},  // more tested than estimated
             {(86400 + 3600 + 60 + 1) * SearchCount{2}, 0, 2, "1d 1h 1m 1s"},
             {3 * 3600 + 5, 0, 1, "3h 5s"},
             {25, 0, 10, "2s"},   // 2.5 rounds to even
             {35, 0, 10, "4s"},   // 3.5 rounds to even
             {SearchCount{1} << 80, 0, 1, "***"},
         }) {
        EXPECT_EQ(RemainingTimeText(c.Expected, c.Tested, c.Speed), c.Text);
    }
    Languages() = saved;
}

}  // namespace
}  // namespace tarvisk
