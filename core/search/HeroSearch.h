#pragma once
// The skill-path search: from a node of a hero's development tree, find a sequence of choices
// that takes a wanted skill at a wanted mastery (or a wanted perk) while the filter's wanted
// skills and perks stay obtainable and the unwanted ones are avoided.
//
// The walk goes pass by pass, one level deeper each time, depth-first in offer order; it prunes
// every node from which a wanted entry can no longer be obtained or that holds an unwanted one,
// and stops at the first match. "Next" resumes the same walk. Nodes are built without view rows
// and the subtrees the walk has finished with are freed (unless the window shows them), so
// memory follows the depth of the path, not the size of the tree.
//
// The search knows no view: it returns the path of a match as offer numbers from the start node,
// reports progress through a callback at most once a second, and reads a stop flag that another
// thread may set. It touches only the start node's subtree, so it may run on a worker thread as
// long as nobody else touches that subtree meanwhile. The first-level subtrees of one pass share
// nothing but the read-only reference data, which is what a parallel walk would split on.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Text.h"
#include "search/MemArray.h"

namespace tarvisk {

class THeroItem;
class TRefArray;

// Counts of tested nodes: wide enough for the estimate of any pass (4 to the power of 40).
using SearchCount = WideCount;

// The time a pass still needs at the speed (nodes per second, above 0), in the words of the
// current language: days, hours and minutes when not 0, then always the seconds; "***" when it
// does not fit a 64-bit count of seconds.
std::string RemainingTimeText(SearchCount expected, SearchCount tested, int64_t speed);

// The last level a search can reach.
constexpr int kMaxHeroLevel = 40;

// What the window's status line and progress bar show while a search runs.
struct SearchProgress {
    SearchCount TotalTested = 0;    // nodes tested for a match in this search
    SearchCount LevelTested = 0;    // ... in the current pass
    SearchCount LevelExpected = 0;  // estimate for the current pass
    int CurrentLevel = 0;
    int LastLevel = -1;
    int64_t Speed = 0;              // nodes tested per second, last measured
    std::string Remaining;          // estimated remaining time; empty when unknown
    int Position = 0;               // progress bar, 0..100
    std::string StatusText;
};

class THeroSearch {
public:
    // Whether the window shows a node's row; the children of a shown node are never freed.
    using VisibleNodes = std::function<bool(const THeroItem&)>;
    using ProgressCallback = std::function<void(const SearchProgress&)>;
    // Called at the end of every run with its result (nullptr when nothing was found).
    using CompletionCallback = std::function<void(const THeroItem*)>;
    // Called when a pass tests more nodes than estimated (a diagnostic; nothing by default).
    using EstimateExceeded = std::function<void(const std::string&)>;

    explicit THeroSearch(const TRefArray& db, CompletionCallback onComplete = {});
    THeroSearch(const THeroSearch&) = delete;
    THeroSearch& operator=(const THeroSearch&) = delete;

    void SetProgressCallback(ProgressCallback callback) { onProgress_ = std::move(callback); }
    void SetEstimateExceeded(EstimateExceeded callback) { onEstimateExceeded_ = std::move(callback); }

    // Every field to its initial value: no start, no target, no conditions, no result.
    void ResetSearch();
    // A new search from the start node: its first child begins every pass; passes run from the
    // start level to min(start level + depth, 40). The target is an id (none: any node that
    // satisfies the conditions) at a mastery index (0..2 for a skill, 0 otherwise).
    void Setup(THeroItem& startNode, int targetMasteryIndex, int32_t targetId, int startLevel, int depth,
               VisibleNodes visible = {});
    // Adds a condition unless the id is none or the same id and level index is there already.
    void AddCondition(int32_t id, int32_t levelIndex, uint8_t state);
    // AddCondition for every row whose state is not neutral, in row order.
    void AddConditions(const TMemArray& rows);
    void ClearConditions() { conditions_.clear(); }

    // Walks to the next match: the first run after Setup is "start", every further one "next".
    // Returns the match or nullptr (nothing more, or stopped). Errors of the level-up rules
    // propagate after the completion callback has run.
    const THeroItem* Run();

    // The stop request: safe to set from any thread; the walk reads it between steps. Clear it
    // before each run.
    void RequestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    void ClearStop() noexcept { stop_.store(false, std::memory_order_relaxed); }
    bool StopRequested() const noexcept { return stop_.load(std::memory_order_relaxed); }

    // ---- State the window reads or sets ----
    bool Running() const noexcept { return running_.load(std::memory_order_relaxed); }
    const THeroItem* Result() const noexcept { return result_; }
    // The offer numbers (1..4) that lead from the start node to the last result; empty without one.
    std::vector<int> ResultPath() const;
    int32_t TargetId() const noexcept { return targetId_; }
    void SetTargetId(int32_t id) noexcept { targetId_ = id; }
    int TargetMasteryIndex() const noexcept { return targetMasteryIndex_; }
    const TMemArray& Conditions() const noexcept { return conditions_; }
    SearchCount TotalTested() const noexcept { return totalTested_; }
    int CurrentLevel() const noexcept { return currentLevel_; }
    int LastLevel() const noexcept { return lastLevel_; }
    // What was last reported. Read it between runs; during a run the progress callback (on the
    // walking thread) is the way to follow it.
    const SearchProgress& LastProgress() const noexcept { return progress_; }

    // ---- The walk's parts ----
    void NextPass();
    THeroItem* Walk();
    bool Passes(const THeroItem& node);
    bool Matches(const THeroItem& node);
    // Counts one tested node (after Matches has counted it for the pass).
    void Progress();
    // True for a none id; else by state: 0 not met, 1 met or still reachable, other: true.
    static bool ConditionHolds(const THeroItem& node, int32_t id, int masteryIndex, uint8_t state) noexcept;
    // The estimated remaining time of the pass into the progress; false while no speed is known.
    bool RemainingTime();
    // Measures the speed and, at most once a second, rebuilds the status text and reports it.
    void Report();

private:
    int64_t Tick();
    void MaybeReport();
    void Finished(THeroItem& parent);
    bool InSubtreeOf(const THeroItem& node, const THeroItem& ancestor) const noexcept;

    const TRefArray* db_;
    CompletionCallback onComplete_;
    ProgressCallback onProgress_;
    EstimateExceeded onEstimateExceeded_;
    VisibleNodes visible_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};

    int depth_ = 0;
    int currentLevel_ = 0;
    int lastLevel_ = -1;
    THeroItem* firstNode_ = nullptr;
    const THeroItem* lastResult_ = nullptr;
    bool backtracking_ = false;
    SearchCount totalTested_ = 0;
    SearchCount levelTested_ = 1;
    SearchCount levelExpected_ = 0;
    SearchCount previousLevelTested_ = 1;
    int64_t speed_ = 0;
    int64_t speedTime_ = 0;
    int64_t reportTime_ = 0;
    SearchCount totalAtSpeedTime_ = 0;
    std::string remainingText_;
    std::vector<THeroItem*> path_;  // path_.back() is the current node; path index = size - 1
    int32_t targetId_ = -1;
    int targetMasteryIndex_ = 0;
    TMemArray conditions_;
    const THeroItem* result_ = nullptr;
    int position_ = 0;
    uint32_t steps_ = 0;  // the clock is read once per this many steps
    SearchProgress progress_;
};

}  // namespace tarvisk
