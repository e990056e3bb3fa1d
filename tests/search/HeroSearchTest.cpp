// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/search/HeroSearch.h"
#include "core/search/LevelUpBound.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;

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
                    {{"HERO_SKILL_A", 10},
                     {"HERO_SKILL_B", 20},
                     {"HERO_SKILL_C", 5},
                     {"HERO_SKILL_D", 5},
                     {"HERO_SKILL_E", 5},
                     {"HERO_SKILL_F", 5}}};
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
            for (int i = 1; i <= kOffersPerLevelUp; ++i)
                if (THeroItem* child = start.Child(i)) Visit(*child, level, {i});
    }

    std::vector<std::vector<int>> Matches;
    uint64_t Tested = 0;

private:
    bool Passes(const THeroItem& node) const {
        if (!SearchTests::ConditionHolds(node, target_, case_.TargetIndex, MustHave)) return false;
        for (const auto& c : case_.Conditions)
            if (!SearchTests::ConditionHolds(node, world_.Code(c.Name), c.LevelIndex, c.State)) return false;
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
            for (int i = 1; i <= kOffersPerLevelUp; ++i) {
                THeroItem* child = node.Child(i);
                if (!child) continue;
                path.push_back(i);
                Visit(*child, level, path);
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

void SetupCase(THeroSearch& search, const LoadedWorld& world, const THeroItem& start, const SearchCase& c,
               int startLevel, int depth) {
    search.Setup(start, c.TargetIndex, c.Target.empty() ? -1 : world.Code(c.Target), startLevel, depth);
    for (const auto& condition : c.Conditions)
        search.AddCondition(world.Code(condition.Name), condition.LevelIndex, condition.State);
}

// Runs "start" and then "next" until nothing more is found; a stopped run is simply resumed.
std::vector<std::vector<int>> AllMatches(THeroSearch& search) {
    std::vector<std::vector<int>> found;
    for (int runs = 0; runs < 100000; ++runs) {
        search.ClearStop();
        const SearchResult result = search.Run();
        if (result.Found) {
            found.push_back(result.Path);
            continue;
        }
        if (!result.Stopped) break;
    }
    return found;
}

// A clock that moves a second per reading and, every few readings, presses "stop" from another
// thread, as the window's stop button would.
class StoppingClock : public Clock {
public:
    explicit StoppingClock(int every) : every_(every) {}
    void Watch(THeroSearch& search) { search_ = &search; }
    int64_t NowMilliseconds() const override {
        if (search_ && ++readings_ % every_ == 0) {
            std::thread([this] { search_->RequestStop(); }).join();
            ++stops_;
        }
        return readings_ * 1000;
    }
    int Stops() const { return stops_; }

private:
    int every_;
    THeroSearch* search_ = nullptr;
    mutable int64_t readings_ = 0;
    mutable int stops_ = 0;
};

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

        // The walk that skips subtrees unable to match in time finds the same; only the
        // exhaustive one tests every node the plain walk tests.
        for (bool exhaustive : {true, false}) {
            SCOPED_TRACE(exhaustive ? "exhaustive" : "cut");
            auto start = StartNode(world, 0x1234);
            THeroSearch search(world.Db());
            search.SetExhaustive(exhaustive);
            SetupCase(search, world, *start, c, 3, 4);
            EXPECT_EQ(AllMatches(search), oracle.Matches);
            if (exhaustive) {
                EXPECT_EQ(search.TotalTested(), oracle.Tested);
            } else {
                EXPECT_LE(search.TotalTested(), oracle.Tested);
            }
            EXPECT_FALSE(search.Running());
        }
    }
}

TEST(HeroSearch, StoppedRunsResumeWhereTheyStopped) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const SearchCase& c = Cases()[5];
    auto expectedStart = StartNode(world, 77);
    Oracle oracle(world, c);
    oracle.Walk(*expectedStart, 3, 4);
    ASSERT_GT(oracle.Matches.size(), 1u);

    for (bool exhaustive : {true, false}) {
        SCOPED_TRACE(exhaustive ? "exhaustive" : "cut");
        auto unstoppedStart = StartNode(world, 77);
        THeroSearch unstopped(world.Db());
        unstopped.SetExhaustive(exhaustive);
        SetupCase(unstopped, world, *unstoppedStart, c, 3, 4);
        EXPECT_EQ(AllMatches(unstopped), oracle.Matches);

        auto start = StartNode(world, 77);
        StoppingClock clock(2);
        THeroSearch search(world.Db(), nullptr, &clock);
        search.SetExhaustive(exhaustive);
        SetupCase(search, world, *start, c, 3, 4);
        clock.Watch(search);
        EXPECT_EQ(AllMatches(search), oracle.Matches);
        EXPECT_EQ(search.TotalTested(), unstopped.TotalTested());
        EXPECT_EQ(search.TotalCut(), unstopped.TotalCut());
        if (exhaustive) {
            EXPECT_EQ(search.TotalTested(), oracle.Tested);
        }
        EXPECT_GT(clock.Stops(), 3);
    }
}

TEST(HeroSearch, WithoutTargetOrConditionsTheFirstNodeOfTheFirstLevelMatches) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    auto start = StartNode(world, 5);
    THeroSearch search(world.Db());
    search.Setup(*start, 0, -1, 3, 10);
    const SearchResult first = search.Run();
    EXPECT_TRUE(first.Found);
    EXPECT_EQ(first.Path, std::vector<int>{1});
    EXPECT_EQ(first.Choice, start->Offers[1]);
    EXPECT_EQ(first.Level, 4);
    // "Next" never gives the same node twice in a row.
    const SearchResult next = search.Run();
    EXPECT_EQ(next.Path, std::vector<int>{2});
    EXPECT_EQ(next.Choice, start->Offers[2]);
    EXPECT_EQ(search.LastResult(), next);
}

TEST(HeroSearch, AWantedPerkWhoseSkillCannotBeTakenPrunesEverything) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    // Slots 1..5 are full and F is not among them: F's perk is out of reach.
    auto start = world.Hero(
        1, 6, 9, {"HERO_SKILL_K", "HERO_SKILL_A", "HERO_SKILL_B", "HERO_SKILL_C", "HERO_SKILL_D", "HERO_SKILL_E"});
    start->GenerateAndExpand();
    ASSERT_NE(start->FirstChild(), nullptr);
    // The cut walk proves it before it walks; the exhaustive walk prunes every node it meets.
    const int32_t f = world.Code("HERO_SKILL_F"), pf = world.Code("HERO_SKILL_PF");
    SearchResult proved;
    proved.Never = {Impossibility::Kind::NoFreeSlot, f, 0, pf, 0};
    for (bool exhaustive : {false, true}) {
        SCOPED_TRACE(exhaustive ? "exhaustive" : "cut");
        THeroSearch search(world.Db());
        search.SetExhaustive(exhaustive);
        search.Setup(*start, 0, pf, 6, 5);
        EXPECT_EQ(search.Run(), exhaustive ? SearchResult{} : proved);
        EXPECT_EQ(search.TotalTested(), 0u);

        search.Setup(*start, 0, -1, 6, 5);
        search.AddCondition(pf, 0, MustHave);
        EXPECT_EQ(search.Run(), exhaustive ? SearchResult{} : proved);
        EXPECT_EQ(search.TotalTested(), 0u);
    }
}

TEST(HeroSearch, TheWindowsTreeGrownAlongAResultHoldsTheMatch) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const int32_t a = world.Code("HERO_SKILL_A"), pa = world.Code("HERO_SKILL_PA");
    auto start = StartNode(world, 0xBEEF);
    THeroSearch search(world.Db());
    search.Setup(*start, 0, -1, 3, 5);
    search.AddCondition(a, 1, MustHave);
    search.AddCondition(pa, 0, MustNotHave);
    int found = 0;
    for (SearchResult result = search.Run(); result.Found; result = search.Run()) {
        // The window's own nodes along the path: mastery exactly 2, the unwanted perk never taken.
        const THeroItem& node = start->FollowPath(result.Path);
        EXPECT_EQ(node.Choice, result.Choice);
        EXPECT_EQ(node.HeroLevel, result.Level);
        EXPECT_EQ(node.MasteryOf(a), 2);
        for (const THeroItem* step : node.CollectChain()) EXPECT_TRUE(step->NotTaken(pa));
        ++found;
    }
    EXPECT_GT(found, 0);
}

TEST(HeroSearch, NothingTheWindowHoldsIsTouched) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    auto start = StartNode(world, 0x1234);
    std::vector<THeroItem*> children;
    for (THeroItem* c = start->FirstChild(); c; c = c->NextSibling()) children.push_back(c);
    THeroSearch search(world.Db());
    search.Setup(*start, 0, world.Code("HERO_SKILL_PB"), 3, 4);
    while (search.Run().Found) {
    }
    EXPECT_GT(search.TotalTested(), 100u);
    // The start node keeps its children, and they have grown nothing below them.
    std::vector<THeroItem*> after;
    for (THeroItem* c = start->FirstChild(); c; c = c->NextSibling()) after.push_back(c);
    EXPECT_EQ(after, children);
    for (THeroItem* c : children) EXPECT_EQ(c->FirstChild(), nullptr);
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
    struct Completions : SearchObserver {
        void SearchFinished(const SearchResult& result) override {
            EXPECT_EQ(result, SearchResult{});
            ++count;
        }
        int count = 0;
    } completions;
    THeroSearch fresh(world.Db(), &completions);
    fresh.Setup(*undrawn, 0, -1, 3, 10);
    EXPECT_EQ(fresh.Run(), SearchResult{});
    EXPECT_EQ(fresh.TotalTested(), 0u);
    EXPECT_EQ(completions.count, 1);
}

// The levels come from the window or the command line; any two numbers give a defined range.
TEST(HeroSearch, ExtremeStartLevelsAndDepthsGiveADefinedRange) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    THeroSearch search(world.Db());
    auto start = world.Hero(1, 3, 3, {"HERO_SKILL_K"});
    start->GenerateAndExpand();
    search.Setup(*start, 0, -1, INT_MAX, INT_MAX);
    EXPECT_EQ(search.LastLevel(), 40);
    EXPECT_EQ(search.Run(), SearchResult{});  // the start is beyond the last level: nothing to walk
    search.Setup(*start, 0, -1, INT_MIN, INT_MIN);
    EXPECT_EQ(search.CurrentLevel(), 0);
    EXPECT_EQ(search.LastLevel(), -1);
    EXPECT_EQ(search.Run(), SearchResult{});
}

// The fewest level-ups before a match, by what a node holds and what the search asks: each
// level-up adds one mastery step, one perk or one ultimate ability, and a step that serves two
// needs is counted once.
TEST(LevelUpBound, CountsWhatIsMissingOnce) {
    LoadedWorld world(WalkWorld());
    struct Case {
        const char* Label;
        std::vector<std::string> Held;  // a list of its own: a table's initializer lists end with its making
        std::string Target;             // empty: no target
        int TargetIndex;
        std::vector<Condition> Conditions;
        int Expected;
    };
    const int never = LevelUpBound::kNever;
    const std::vector<Case> cases = {
        {"nothing asked", {"HERO_SKILL_K"}, "", 0, {}, 0},
        {"a new skill at mastery 2", {"HERO_SKILL_K"}, "HERO_SKILL_A", 1, {}, 2},
        {"the target skill past its mastery", {"HERO_SKILL_A", "HERO_SKILL_A"}, "HERO_SKILL_A", 0, {}, never},
        {"the target skill at its mastery: the match must raise it", {"HERO_SKILL_A"}, "HERO_SKILL_A", 0, {}, never},
        {"a perk and its skill", {"HERO_SKILL_K"}, "HERO_SKILL_PA", 0, {}, 2},
        {"a prerequisite, and mastery for both perks", {"HERO_SKILL_K"}, "HERO_SKILL_SA", 0, {}, 4},
        {"a wanted mastery served by the perks' steps",
         {"HERO_SKILL_K"},
         "HERO_SKILL_SA",
         0,
         {{"HERO_SKILL_A", 1, MustHave}},
         4},
        {"a wanted mastery too low for two perks",
         {"HERO_SKILL_K"},
         "HERO_SKILL_SA",
         0,
         {{"HERO_SKILL_A", 0, MustHave}},
         never},
        {"a prerequisite taken already", {"HERO_SKILL_A", "HERO_SKILL_PA"}, "HERO_SKILL_SA", 0, {}, 2},
        {"the target perk taken already", {"HERO_SKILL_A", "HERO_SKILL_PA"}, "HERO_SKILL_PA", 0, {}, never},
        {"a wanted perk also a prerequisite",
         {"HERO_SKILL_K"},
         "HERO_SKILL_SA",
         0,
         {{"HERO_SKILL_PA", 0, MustHave}, {"HERO_SKILL_B", 0, MustHave}},
         5},
        {"unwanted entries ask nothing", {"HERO_SKILL_K"}, "HERO_SKILL_A", 0, {{"HERO_SKILL_B", 0, MustNotHave}}, 1},
        {"a perk with a mastery index", {"HERO_SKILL_K"}, "HERO_SKILL_PA", 1, {}, never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        auto hero = world.Hero(1, 3, 0, c.Held);
        ASSERT_TRUE(LevelUpBound::Applies(*hero));
        TMemArray conditions;
        for (const Condition& k : c.Conditions) conditions.push_back({k.LevelIndex, &world.Entry(k.Name), k.State});
        const LevelUpBound bound(world.Rules(), 1, c.Target.empty() ? -1 : world.Code(c.Target), c.TargetIndex,
                                 conditions);
        EXPECT_EQ(bound.LevelUpsNeeded(*hero), c.Expected);
    }
}

// Slots the rules could never have filled so: a skill's mastery could fall or stay when taken.
TEST(LevelUpBound, AppliesOnlyToSlotsTheRulesFill) {
    LoadedWorld world(WalkWorld());
    auto hero = world.Hero(1, 3, 0, {"HERO_SKILL_K", "HERO_SKILL_A"});
    EXPECT_TRUE(LevelUpBound::Applies(*hero));
    auto twice = world.Hero(1, 3, 0, {"HERO_SKILL_K", "HERO_SKILL_A"});
    twice->Skills[2] = twice->Skills[1];  // A in two slots
    EXPECT_FALSE(LevelUpBound::Applies(*twice));
    auto classSkillAside = world.Hero(1, 3, 0, {"HERO_SKILL_A"});
    classSkillAside->Skills[2] = {1, world.Code("HERO_SKILL_K"), -1, -1, -1};
    EXPECT_FALSE(LevelUpBound::Applies(*classSkillAside));
    auto unknownClass = world.Hero(9, 3, 0, {"HERO_SKILL_A"});
    EXPECT_FALSE(LevelUpBound::Applies(*unknownClass));
}

// Data where the shortest way to a match has level-ups that serve two needs at once (each step
// of A both reaches the wanted mastery and makes room for a perk): the cut walk, whose bound
// counts such a step once, finds every match of the exhaustive walk, in order, from many starts.
TEST(HeroSearch, TheCutWalkFindsWhatTheExhaustiveWalkFindsWhereOneStepServesTwoNeeds) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const SearchCase c{"special perk with A at mastery 2", "HERO_SKILL_SA", 0, {{"HERO_SKILL_A", 1, MustHave}}};
    int found = 0;
    SearchCount cut = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::vector<int>> matches[2];
        for (bool exhaustive : {true, false}) {
            auto start = world.Hero(1, 3, seed, {"HERO_SKILL_K"});
            start->GenerateAndExpand();
            THeroSearch search(world.Db());
            search.SetExhaustive(exhaustive);
            SetupCase(search, world, *start, c, 3, 5);
            matches[exhaustive] = AllMatches(search);
            if (!exhaustive) cut += search.TotalCut();
        }
        EXPECT_EQ(matches[false], matches[true]);
        found += static_cast<int>(matches[true].size());
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(cut, 0u);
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

TEST(SearchProgressText, TimesAreSpelledInTheLanguagesWords) {
    const TLangTime words{"d", "h", "m", "s"};
    for (const auto& [seconds, text] : std::vector<std::pair<SearchCount, std::string>>{
             {10, "10s"},
             {0, "0s"},
             {(86400 + 3600 + 60 + 1) * SearchCount{2}, "2d 2h 2m 2s"},
             {3 * 3600 + 5, "3h 5s"},
             {SearchCount{1} << 80, "***"},
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DurationText(seconds, words), text);
    }
}

TEST(SearchProgressText, TheStatusLineNamesTheTargetTheLevelTheNodesAndTheTime) {
    LanguageTexts english, other;
    english.Interface.assign(165, "");
    english.Interface[itext::SearchingFor] = "For <Target>: <Level> of <Last>, <Nodes> nodes in <Time>";
    english.Interface[itext::SearchingByFilter] = "Filter: <Level> of <Last>, <Nodes> nodes in <Time>";
    english.Interface[149] = "Skipped";
    english.Interface[73] = "Speed";
    english.Interface[74] = "Left";
    english.Time = {"d", "h", "m", "s"};
    other.Interface = english.Interface;
    other.Interface[itext::SearchingFor] = "Für <Target>: <Level> von <Last>, <Nodes> Knoten in <Time>";
    other.Time.Second = "Sek";

    SearchProgress p;
    p.TargetId = 7;
    p.CurrentLevel = 7;
    p.LastLevel = 9;
    // Before a node is walked the line already says what is searched for.
    EXPECT_EQ(SearchStatusText(p, "Command", english), "For Command: 7 of 9, 0 nodes in 0s; ");
    p.Walked = 1234567;
    p.TotalTested = 200;
    p.ElapsedSeconds = 75;
    EXPECT_EQ(SearchStatusText(p, "Command", english),
              "For Command: 7 of 9, " + DecimalDigits(1234567) + " nodes in 1m 15s; ");
    p.Speed = 400;
    p.RemainingSeconds = 62;
    EXPECT_EQ(SearchStatusText(p, "Command", other),
              "Für Command: 7 von 9, " + DecimalDigits(1234567) + " Knoten in 1 15Sek; Speed: 400/Sek; Left: 1 2Sek; ");
    p.TotalCut = 17;  // subtrees skipped are counted once there are any
    p.TargetId = -1;
    EXPECT_EQ(SearchStatusText(p, "", english), "Filter: 7 of 9, " + DecimalDigits(1234567) +
                                                    " nodes in 1m 15s; Skipped: 17; Speed: 400/s; Left: 1m 2s; ");
}

// The time left is the whole run's: what the current pass has left at its pace so far, then every
// later pass about four times the one before; so deep that no count could hold it, "***".
TEST(SearchProgressText, TheTimeLeftReachesToTheRunsLastPass) {
    struct Case {
        const char* Label;
        int64_t PassMilliseconds;
        double Share;
        int PassesAfter;
        std::optional<SearchCount> Left;
    };
    for (const Case& c : std::vector<Case>{
             {"half of the last pass in 10 s", 10000, 0.5, 0, 10},
             {"a quarter in 4 s, a pass after it", 4000, 0.25, 1, 12 + 64},
             {"less than a second of the pass", 900, 0.5, 2, std::nullopt},
             {"nothing of the pass's tree yet", 5000, 0, 3, std::nullopt},
         }) {
        SCOPED_TRACE(c.Label);
        EXPECT_EQ(RunSecondsLeft(c.PassMilliseconds, c.Share, c.PassesAfter), c.Left);
    }
    const TLangTime words{"d", "h", "m", "s"};
    EXPECT_EQ(DurationText(*RunSecondsLeft(1000, 0.5, 39), words), "***");
}

TEST(SearchProgressText, HowARunEndedIsToldWithItsNumbers) {
    LanguageTexts language;
    language.Interface.assign(150, "");
    language.Interface[itext::SearchFound] = "Found <Target> at <Level> after <Choices>";
    language.Interface[itext::SearchNothingIn] = "None in <From>-<To>";
    language.Interface[itext::SearchStopped] = "Stopped at <Level> after <Nodes>";
    SearchProgress p;
    p.FirstLevel = 13;
    p.CurrentLevel = 15;
    p.LastLevel = 18;
    p.Walked = 1234567;
    EXPECT_EQ(SearchFoundText("Command", 14, 2, language), "Found Command at 14 after 2");
    EXPECT_EQ(SearchNothingText(p, language), "None in 13-18");
    EXPECT_EQ(SearchStoppedText(p, language), "Stopped at 15 after " + DecimalDigits(1234567));
    p.Walked = 0;
    EXPECT_EQ(SearchStoppedText(p, language), "Stopped at 15 after 0");
}

// A search that starts at its start node's own level tests the level below it first; the first
// level it tests is that one.
TEST(HeroSearch, TheFirstLevelTestedLiesBelowTheStartNode) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    auto start = StartNode(world, 0x1234);
    THeroSearch search(world.Db());
    for (auto [startLevel, first] : std::vector<std::pair<int, int>>{{3, 4}, {1, 4}, {6, 6}}) {
        SCOPED_TRACE(startLevel);
        search.Setup(*start, 0, -1, startLevel, 4);
        EXPECT_EQ(search.Progress().FirstLevel, first);
    }
    // What a later start level walks through untested, as the window tells it.
    EXPECT_EQ(SearchLevelsOf(3, 6, 4).Skipped(), std::make_pair(4, 5));
    EXPECT_EQ(SearchLevelsOf(3, 4, 4).Skipped(), std::make_pair(4, 3));  // none
    EXPECT_EQ(SearchLevelsOf(12, 12, 20).Last, 32);
    EXPECT_EQ(SearchLevelsOf(30, 30, 20).Last, kMaxHeroLevel);
}

// A clock that moves a fixed step per reading.
struct SteppingClock : Clock {
    explicit SteppingClock(int64_t step) : Step(step) {}
    int64_t NowMilliseconds() const override { return now += Step; }
    int64_t Step;
    mutable int64_t now = 0;
};

// Every progress report of a search; with MarkRuns, the end of each run as a report of no level.
struct ProgressRecorder : SearchObserver {
    void SearchProgressed(const SearchProgress& p) override { reports.push_back(p); }
    void SearchFinished(const SearchResult&) override {
        if (MarkRuns) reports.push_back(SearchProgress{});
    }
    bool MarkRuns = false;
    std::vector<SearchProgress> reports;
};

TEST(HeroSearch, ProgressIsReportedAsNumbersOnceASecond) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    auto start = StartNode(world, 0x1234);
    // 0.6 s per reading: every second or third reading reports.
    SteppingClock clock(600);
    ProgressRecorder recorder;
    THeroSearch search(world.Db(), &recorder, &clock);
    // A target the database does not know is never out of reach and never matches: every node of
    // every pass is tested.
    search.Setup(*start, 0, world.Db().SkillCount() + 1, 3, 5);
    EXPECT_FALSE(search.Run().Found);
    ASSERT_GT(recorder.reports.size(), 3u);
    for (size_t i = 1; i < recorder.reports.size(); ++i) {
        const SearchProgress& p = recorder.reports[i];
        const SearchProgress& before = recorder.reports[i - 1];
        EXPECT_GE(p.TotalTested, before.TotalTested);
        EXPECT_GE(p.Walked, before.Walked);
        EXPECT_GE(p.ElapsedSeconds, before.ElapsedSeconds);
        EXPECT_EQ(p.TargetId, world.Db().SkillCount() + 1);
        EXPECT_GE(p.CurrentLevel, 3);
        EXPECT_LE(p.CurrentLevel, 9);
        EXPECT_EQ(p.LastLevel, 8);
        EXPECT_LE(p.Position, 100);
    }
    const auto any = [&](auto what) { return std::any_of(recorder.reports.begin(), recorder.reports.end(), what); };
    EXPECT_TRUE(any([](const SearchProgress& p) { return p.Speed > 0; }));
    EXPECT_TRUE(any([](const SearchProgress& p) { return p.RemainingSeconds.has_value(); }));
    EXPECT_GT(search.Progress().ElapsedSeconds, 0);
    EXPECT_EQ(search.Progress().TotalTested, search.TotalTested());
    EXPECT_EQ(search.Progress().Walked, search.TotalMade());
}

// The bar follows how far a pass is through its tree, whatever the pass tests or cuts: it moves
// on within a pass, and a pass the observer has heard of ends with a report at the bar's end.
TEST(HeroSearch, APassThatWasShownEndsAtTheBarsEnd) {
    LoadedWorld world(WalkWorld(), LoadedWorld::Texts::Shipped);
    const SearchCase c{"special perk with A at mastery 2", "HERO_SKILL_SA", 0, {{"HERO_SKILL_A", 1, MustHave}}};
    for (bool exhaustive : {true, false}) {
        SCOPED_TRACE(exhaustive ? "exhaustive" : "cut");
        SteppingClock clock(1000);  // every report the walk asks for is made
        ProgressRecorder recorder;
        recorder.MarkRuns = true;
        THeroSearch search(world.Db(), &recorder, &clock);
        search.SetExhaustive(exhaustive);
        auto start = StartNode(world, 0x1234);
        SetupCase(search, world, *start, c, 3, 6);
        recorder.reports.clear();  // Setup's report reaches no bar: the runs' reports count
        AllMatches(search);
        const std::vector<SearchProgress>& reports = recorder.reports;
        int passesEnded = 0;
        for (size_t i = 0; i + 1 < reports.size(); ++i) {
            const bool runEnds = reports[i].LastLevel < 0 || reports[i + 1].LastLevel < 0;
            if (runEnds) continue;
            SCOPED_TRACE("level " + std::to_string(reports[i].CurrentLevel));
            if (reports[i + 1].CurrentLevel == reports[i].CurrentLevel) {
                EXPECT_GE(reports[i + 1].Position, reports[i].Position);
                continue;
            }
            EXPECT_EQ(reports[i].Position, 100);
            ++passesEnded;
        }
        EXPECT_GE(passesEnded, 3);
        EXPECT_EQ(search.TotalCut() > 0, !exhaustive);
    }
}

}  // namespace
}  // namespace tarvisk
