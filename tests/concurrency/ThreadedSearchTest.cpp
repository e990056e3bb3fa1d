// SPDX-License-Identifier: GPL-3.0-or-later
// The search on several threads gives exactly the answers of the walk on one: the same matches in
// the same order, the same counts after every run, through "next" sequences and runs stopped and
// resumed. The passes are shared among threads from a shallow depth here, so that searches small
// enough for a test (and for the thread-sanitizer build, scripts/test.sh) go through the threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/hero/LevelUpRules.h"
#include "core/search/HeroSearch.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/DemoWorld.h"
#include "tests/support/SearchCondition.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

using Condition = test::SearchCondition;

struct SearchCase {
    const char* Label;
    const char* File;
    int Hero;
    int32_t Target;
    int Mastery;
    int Depth;
    std::vector<Condition> Conditions;
    int StartLevelAhead = 0;  // the start level this far above the hero's
};

// Searches on the demo world's heroes: targets, conditions, none at all.
const std::vector<SearchCase>& Cases() {
    static const std::vector<SearchCase> cases = {
        {"skill at mastery 3, a skill unwanted", "Level1.h5z", 0, 3, 2, 6, {{7, 0, MustNotHave}}},
        {"perk", "Level1.h5z", 0, 102, 0, 6, {}},
        {"perk with a skill at mastery 3 wanted", "Level1.h5z", 0, 59, 0, 7, {{3, 2, MustHave}}},
        {"no target, conditions", "Level1.h5z", 4, -1, 0, 5, {{3, 1, MustHave}, {35, 0, MustNotHave}}},
        {"no target, nothing wanted, from 4 levels ahead", "Level1.h5z", 6, -1, 0, 6, {}, 4},
        {"nothing to find", "Level1.h5z", 3, 99999, 0, 6, {}},
        {"a hero further on, a start level ahead", "Demo.h5z", 3, -1, 0, 5, {{7, 0, MustHave}}, 2},
    };
    return cases;
}

struct RunOutcome {
    SearchResult Result;
    SearchCount TotalTested;
    bool operator==(const RunOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunOutcome& run) {
    out << (run.Result.Found ? "found" : run.Result.Stopped ? "stopped" : "none") << " [";
    for (int offer : run.Result.Path) out << offer;
    return out << "] tested " << static_cast<uint64_t>(run.TotalTested);
}

// A clock that moves a second per reading and, every few readings, presses "stop" from another
// thread, as the window's stop button would.
class StoppingClock : public Clock {
public:
    explicit StoppingClock(int every) : every_(every) {}
    void Watch(THeroSearch& search) { search_ = &search; }
    int64_t NowMilliseconds() const override {
        if (search_ && ++readings_ % every_ == 0) std::thread([this] { search_->RequestStop(); }).join();
        return readings_ * 1000;
    }

private:
    int every_;
    THeroSearch* search_ = nullptr;
    mutable int64_t readings_ = 0;
};

class ThreadedSearch : public ::testing::Test {
protected:
    // "Start" and then "next" until nothing more is found (at most `runs` runs); a stopped run is
    // resumed and left out of the list.
    std::vector<RunOutcome> Runs(const SearchCase& c, int threads, const Clock* clock = nullptr, int runs = 30) {
        auto heroes = world_.Heroes(c.File);
        THeroItem& hero = (*heroes)[c.Hero];
        hero.GenerateAndExpand();
        StoppingClock* stopping = dynamic_cast<StoppingClock*>(const_cast<Clock*>(clock));
        THeroSearch search(world_.Db(), nullptr, clock);
        search.SetThreads(threads);
        search.SetThreadedPassDepth(3);
        search.Setup(hero, c.Mastery, c.Target, hero.HeroLevel + c.StartLevelAhead, c.Depth);
        for (const Condition& condition : c.Conditions)
            search.AddCondition(condition.Id, condition.LevelIndex, condition.State);
        if (stopping) stopping->Watch(search);
        std::vector<RunOutcome> found;
        for (int run = 0, stops = 0; run < runs && stops < 100000; ++run) {
            search.ClearStop();
            RunOutcome r{search.Run(), search.TotalTested()};
            if (r.Result.Stopped) {
                --run, ++stops;
                continue;
            }
            found.push_back(r);
            if (!r.Result.Found) break;
        }
        return found;
    }

    DemoWorld world_;
};

// A system short of address space starts fewer threads than asked: the search goes on with those
// it got and gives the same answers, instead of ending the program.
TEST_F(ThreadedSearch, ThreadsTheSystemRefusesLeaveTheWorkToThoseItStarted) {
    if (!test::kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers need all the address space";
    const SearchCase& c = Cases()[2];
    const std::vector<RunOutcome> single = Runs(c, 1);
    EXPECT_EXIT(
        {
            if (!test::LimitAddressSpace(12u << 20)) std::_Exit(2);
            std::_Exit(Runs(c, 8) == single ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ThreadedSearch, AnyNumberOfThreadsGivesTheSingleWalksMatchesAndCounts) {
    for (const SearchCase& c : Cases()) {
        SCOPED_TRACE(c.Label);
        const std::vector<RunOutcome> single = Runs(c, 1);
        ASSERT_FALSE(single.empty());
        for (int threads : {2, 3}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            EXPECT_EQ(Runs(c, threads), single);
        }
    }
}

TEST_F(ThreadedSearch, StoppedAndResumedRunsGiveTheSameMatches) {
    for (const SearchCase& c : {Cases()[0], Cases()[4]}) {
        SCOPED_TRACE(c.Label);
        const std::vector<RunOutcome> single = Runs(c, 1);
        for (int threads : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            StoppingClock clock(3);
            EXPECT_EQ(Runs(c, threads, &clock), single);
        }
    }
}

TEST_F(ThreadedSearch, StopEndsARunOnEveryThreadAndTheNextRunGoesOn) {
    auto heroes = world_.Heroes("Level1.h5z");
    THeroItem& hero = (*heroes)[1];
    hero.GenerateAndExpand();
    // A clock that moves a second per reading, so that every tick reports, and a listener that
    // tells when the walk is deep in the threaded passes.
    struct Ticking : Clock {
        int64_t NowMilliseconds() const override { return now += 1000; }
        mutable int64_t now = 0;
    } clock;
    struct Deep : SearchObserver {
        explicit Deep(int level) : level(level) {}
        void SearchProgressed(const SearchProgress& p) override {
            if (p.CurrentLevel >= level) reached = true;
        }
        int level;
        std::atomic<bool> reached{false};
    } deep(hero.HeroLevel + 6);
    // A search without a match walks until it is stopped.
    THeroSearch search(world_.Db(), &deep, &clock);
    search.SetThreads(3);
    search.SetThreadedPassDepth(3);
    search.Setup(hero, 0, world_.Db().SkillCount() + 1, hero.HeroLevel, 30);
    SearchResult result;
    std::thread worker([&] { result = search.Run(); });
    while (!deep.reached) std::this_thread::yield();
    search.RequestStop();
    worker.join();
    EXPECT_TRUE(result.Stopped);
    EXPECT_FALSE(search.Running());
    const SearchCount tested = search.TotalTested();
    // What the stopped run tells counts what the threads walked ahead of the counts, which take it
    // up in walk order when the walk goes on.
    EXPECT_GE(search.Progress().TotalTested, tested);
    EXPECT_GE(search.Progress().Walked, search.TotalMade());

    // A second run goes on from there (stopped again at once: nothing is lost or counted twice).
    search.ClearStop();
    std::thread again([&] { result = search.Run(); });
    search.RequestStop();
    again.join();
    EXPECT_TRUE(result.Stopped);
    EXPECT_GE(search.TotalTested(), tested);
}

// An error of the level-up rules deep in the tree (where a generator state met four levels below
// the hero is drawn from, as damaged data would strike there) reaches the caller of a threaded run
// as it reaches the caller of the single walk: the same error in the same pass, the other threads
// halted, and met again by the next run.
TEST_F(ThreadedSearch, AnErrorOfTheRulesComesThroughTheThreadedPasses) {
    constexpr int kErrorDepth = 4;
    auto plain = world_.Heroes("Level1.h5z");
    const uint32_t damaged = (*plain)[0].FollowPath(std::vector<int>(kErrorDepth, 1)).RndStart;
    const LevelUpRules failing(world_.Db(), [damaged](std::string_view trace) {
        constexpr std::string_view kHead = "GenAttr [";
        if (trace.substr(0, kHead.size()) != kHead) return;
        const std::string state(trace.substr(kHead.size(), 8));
        if (static_cast<uint32_t>(std::stoul(state, nullptr, 16)) == damaged) throw DataError("damaged at " + state);
    });
    auto heroes = world_.Heroes("Level1.h5z", failing);
    THeroItem& hero = (*heroes)[0];
    hero.GenerateAndExpand();
    struct Failure {
        std::string Message;
        int Level = -1;
        bool operator==(const Failure&) const = default;
    };
    auto runUntilTheError = [&](THeroSearch& search) {
        Failure failure;
        try {
            search.Run();
        } catch (const DataError& error) {
            failure = {error.what(), search.CurrentLevel()};
        }
        EXPECT_FALSE(search.Running());
        return failure;
    };
    auto search = [&](int threads) {
        auto s = std::make_unique<THeroSearch>(world_.Db());
        s->SetThreads(threads);
        s->SetThreadedPassDepth(3);
        s->Setup(hero, 0, world_.Db().SkillCount() + 1, hero.HeroLevel, 10);  // nothing to find
        return s;
    };

    const Failure single = runUntilTheError(*search(1));
    ASSERT_FALSE(single.Message.empty()) << "the walk met no error";
    // The pass that first expands the nodes four levels down, one the threads share.
    ASSERT_EQ(single.Level, hero.HeroLevel + kErrorDepth + 1);
    for (int threads : {2, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const std::unique_ptr<THeroSearch> threaded = search(threads);
        EXPECT_EQ(runUntilTheError(*threaded), single);
        EXPECT_EQ(runUntilTheError(*threaded), single);  // the next run meets it again
    }
}

}  // namespace
}  // namespace tarvisk
