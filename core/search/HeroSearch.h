// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skill-path search: from a node of a hero's development tree, find a sequence of choices
// that takes a wanted skill at a wanted mastery (or a wanted perk) while the filter's wanted
// skills and perks stay obtainable and the unwanted ones are avoided.
//
// The walk goes pass by pass, one level deeper each time, depth-first in offer order; it prunes
// every node from which a wanted entry can no longer be obtained or that holds an unwanted one,
// and stops at the first match. "Next" resumes the same walk. The walk holds only the nodes along
// its path and their siblings, so memory follows the depth of the path, not the size of the tree.
//
// The search walks nodes of its own: Setup copies the start node, and the walk keeps the nodes
// below that copy in frames it reuses level by level (search/SearchWalk.h). A match comes back as
// the path of offer numbers from the start node; the caller grows its own tree along it
// (THeroItem::FollowPath), which gives the same nodes.
//
// Threads. Setup reads the start node, so call it where that node may be read (the window's
// thread). Run may then go on any one thread: it touches only the search's own nodes and reads
// the level-up rules and the reference data, whose const operations are safe to call from
// several threads at once; meanwhile the window may read names, pictures and texts and switch
// the language. RequestStop, StopRequested and Running are safe from any thread at any time;
// every other member is for one thread at a time (not while Run is going).
//
// A run uses several threads for the passes deep enough to gain from them (SetThreads; all the
// machine's cores unless told otherwise). The answers do not depend on it: the same matches in
// the same order, with the same counts, as the walk on one thread. The observer still hears
// everything on the thread that called Run, with the counts of all threads summed.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Clock.h"
#include "core/foundation/Constants.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/search/LevelUpBound.h"
#include "core/search/MemArray.h"
#include "core/search/SearchWalk.h"

namespace tarvisk {

class THeroItem;
class TRefArray;
class ParallelPass;

// Where a running search stands, in numbers only; SearchStatusText words it.
struct SearchProgress {
    SearchCount TotalTested = 0;  // nodes tested for a match in this search
    SearchCount LevelTested = 0;  // ... in the current pass
    // Estimate for the current pass: four for each node the previous pass tested, less the most
    // the subtrees cut so far in this pass held (never below what it tested).
    SearchCount LevelExpected = 0;
    SearchCount TotalCut = 0;  // nodes whose subtrees were cut in this search
    // Nodes the rest of the run is expected to test: what the current pass has left and every
    // later pass (RunNodesLeft).
    SearchCount RunLeft = 0;
    int FirstLevel = 0;  // the first level the run tests: the start level, at least one below the start node
    int CurrentLevel = 0;
    int LastLevel = -1;
    int PathLength = 0;  // nodes on the walk's path from the first level down
    int64_t Speed = 0;   // nodes tested per second, last measured; 0 while unknown
    // Seconds the whole run still needs at that speed; nothing while the speed is unknown.
    std::optional<SearchCount> RemainingSeconds;
    int Position = 0;  // progress bar, 0..100: the pass's tested share of its estimate
};

// The seconds from tested to expected nodes at the speed (nodes per second, above 0), to the
// nearest whole second (halves to even); 0 once more were tested than estimated.
SearchCount RemainingSeconds(SearchCount expected, SearchCount tested, int64_t speed);

// The nodes a run is still expected to test: what the current pass has left of its estimate,
// then each of the passes after it about four times the one before (one level more, four offers
// a node), starting from the current pass's estimate -- which shrinks as subtrees are cut -- or
// from what it tested when that is more. Capped far above any count a run can reach (4^60), so
// that deep runs never wrap around.
SearchCount RunNodesLeft(SearchCount passExpected, SearchCount passTested, int passesAfter);

// Seconds in the language's words: days, hours and minutes when not 0, then always the seconds,
// each number followed by its word; "***" when the count does not fit 64 bits.
std::string RemainingTimeText(SearchCount seconds, const TLangTime& words);

// The status line while a search runs, in the words of a language (interface texts 50, 149, 40,
// 73, 74 and the time words); the count of skipped subtrees only once there are any. Before the
// pass has tested a node: "<path length> ==> <last level>".
std::string SearchStatusText(const SearchProgress& progress, const LanguageTexts& language);

// The status line once a run has ended, in the words of a language. A match: the choice's name,
// the level it is taken at and the choices from the hero to it.
std::string SearchFoundText(const std::string& choice, int level, int choices, const LanguageTexts& language);
// No match in the levels the run tested (FirstLevel to LastLevel).
std::string SearchNothingText(const SearchProgress& progress, const LanguageTexts& language);
// Stopped: the level of the pass it was in and the nodes tested so far.
std::string SearchStoppedText(const SearchProgress& progress, const LanguageTexts& language);

// What a run returns: the path of a match, or why there is none.
struct SearchResult {
    bool Found = false;
    std::vector<int> Path;  // offer numbers (1..4) from the start node to the match
    int32_t Choice = -1;    // the skill or perk the match took; -1 without a match
    int Level = -1;         // the match's hero level; -1 without a match
    bool Stopped = false;   // the stop flag ended the run; the next run goes on from there

    bool operator==(const SearchResult&) const = default;
};

// What a search tells its owner while it runs. The calls come on the thread that runs it.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    // At most once a second while a run walks.
    virtual void SearchProgressed(const SearchProgress&) {}
    // A pass tested more nodes than estimated (a diagnostic).
    virtual void EstimateExceeded(SearchCount /*tested*/, SearchCount /*expected*/) {}
    // At the end of every run, with what Run returns.
    virtual void SearchFinished(const SearchResult&) {}
};

class THeroSearch {
public:
    // The observer and the clock are not owned and must outlive the search; without an observer
    // nothing is reported, without a clock the system's steady clock is read.
    explicit THeroSearch(const TRefArray& db, SearchObserver* observer = nullptr, const Clock* clock = nullptr);
    ~THeroSearch();
    THeroSearch(const THeroSearch&) = delete;
    THeroSearch& operator=(const THeroSearch&) = delete;

    // Every field to its initial value: no start, no target, no conditions, no result.
    void ResetSearch();
    // A new search from a copy of the start node. When the start node's offers are drawn, the
    // copy's first-level children begin every pass; passes run from the start level to
    // min(start level + depth, 40). Without drawn offers (or with all four empty) a run finds
    // nothing. The target is an id (none: any node that satisfies the conditions) at a mastery
    // index (0..2 for a skill, 0 otherwise). The start node's rules and reference data must
    // outlive the search. A DataError of the level-up rules (inconsistent data) propagates.
    void Setup(const THeroItem& startNode, int targetMasteryIndex, int32_t targetId, int startLevel, int depth);
    // Adds a condition unless the id is none or unknown, or the same id and level index is there.
    void AddCondition(int32_t id, int32_t levelIndex, uint8_t state);
    // AddCondition for every row whose state is not neutral, in row order.
    void AddConditions(const TMemArray& rows);
    void ClearConditions() {
        tests_.Conditions.clear();
        boundStale_ = true;
    }

    // The threads a run may use; 0 (or less): as many as the machine has cores; at most a few per
    // core. Takes effect from the next pass; the answers are the same for any count, also when the
    // system starts fewer.
    void SetThreads(int count) noexcept;
    int Threads() const noexcept { return threads_; }
    // The machine's cores, at least 1.
    static int DefaultThreads() noexcept;
    // How many levels below the start node a pass must test before it is shared among threads
    // (at least 2); shallower passes are over before threads would pay off. Tests lower it.
    static constexpr int kThreadedPassDepth = 8;
    void SetThreadedPassDepth(int depth) noexcept { threadedPassDepth_ = std::max(depth, 2); }

    // Whether a run walks every subtree that passes the tests (the reference the cut walk is
    // checked against) instead of cutting those that need more level-ups than their pass has
    // left (search/LevelUpBound.h). The matches, their order and paths are the same either way;
    // only the nodes tested and the time differ. Takes effect from the next run.
    void SetExhaustive(bool exhaustive) noexcept {
        exhaustive_ = exhaustive;
        boundStale_ = true;
    }
    bool Exhaustive() const noexcept { return exhaustive_; }

    // Walks to the next match: the first run after Setup is "start", every further one "next";
    // the same match is never returned twice in a row. Errors of the level-up rules propagate
    // after the observer has heard of the run's end.
    SearchResult Run();

    // The stop request: the walk reads it between steps. Clear it before each run.
    void RequestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    void ClearStop() noexcept { stop_.store(false, std::memory_order_relaxed); }
    bool StopRequested() const noexcept { return stop_.load(std::memory_order_relaxed); }
    bool Running() const noexcept { return running_.load(std::memory_order_relaxed); }

    // ---- Between runs ----
    const SearchResult& LastResult() const noexcept { return result_; }
    int32_t TargetId() const noexcept { return tests_.TargetId; }
    void SetTargetId(int32_t id) noexcept {
        tests_.TargetId = id;
        boundStale_ = true;
    }
    int TargetMasteryIndex() const noexcept { return tests_.TargetMasteryIndex; }
    const TMemArray& Conditions() const noexcept { return tests_.Conditions; }
    SearchCount TotalTested() const noexcept { return totalTested_; }
    // Nodes whose subtrees the cut walk skipped, and nodes the walks built, in this search (with
    // several threads, the built nodes include those of the paths each thread walks down to its
    // subtrees).
    SearchCount TotalCut() const noexcept { return totalCut_; }
    SearchCount TotalMade() const noexcept { return totalMade_; }
    int CurrentLevel() const noexcept { return currentLevel_; }
    int LastLevel() const noexcept { return lastLevel_; }
    // The numbers as they stand now.
    SearchProgress Progress() const;

    // True for a none id; else by state: 0 not met, 1 met or still reachable, other: true.
    static bool ConditionHolds(const THeroItem& node, int32_t id, int masteryIndex, uint8_t state) noexcept {
        return SearchTests::ConditionHolds(node, id, masteryIndex, state);
    }

private:
    class Listener;
    void NextPass();
    void FinishPass();
    SearchResult Walk();
    SubtreeWalk::Outcome WalkTree();
    SubtreeWalk::Outcome WalkThreaded();
    bool PassUsesThreads() const noexcept;
    void Counted(const WalkCounts& counts);
    // The test table of the current target and conditions, and their bound unless the walk is
    // exhaustive.
    void RefreshBound();
    void Report();
    int64_t Tick();

    const TRefArray* db_;
    SearchObserver* observer_;
    const Clock* clock_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    int threads_ = 1;
    int threadedPassDepth_ = kThreadedPassDepth;

    std::unique_ptr<THeroItem> start_;  // the search's own copy of the start node
    SearchTests tests_;
    bool exhaustive_ = false;
    std::unique_ptr<LevelUpBound> bound_;     // what tests_.Bound points at
    std::unique_ptr<NodeTestTable> table_;    // what tests_.Table points at
    bool boundStale_ = true;                  // the target or the conditions changed since it was made
    std::unique_ptr<SubtreeWalk> tree_;       // the walk of the whole tree, pass by pass
    WalkCounts treeCounted_;                  // of its counts, those in the search's
    std::unique_ptr<ParallelPass> threaded_;  // a deep pass cut into subtrees for the threads
    bool passThreaded_ = false;               // the current pass is walked so
    int firstLevel_ = 0;
    int currentLevel_ = 0;
    int lastLevel_ = -1;
    SearchCount totalTested_ = 0;
    SearchCount totalCut_ = 0;
    SearchCount totalMade_ = 0;
    SearchCount levelTested_ = 1;
    SearchCount levelExpected_ = 0;
    SearchCount previousLevelTested_ = 1;
    bool estimateExceeded_ = false;  // told the observer in this pass
    bool passShown_ = false;         // the observer has heard of this pass
    SearchCount inFlight_ = 0;       // tested by the threads ahead of the counts, while a run goes
    int pathLength_ = 0;
    int64_t speed_ = 0;
    int64_t speedTime_ = 0;
    int64_t reportTime_ = 0;
    SearchCount totalAtSpeedTime_ = 0;
    SearchResult result_;
};

}  // namespace tarvisk
