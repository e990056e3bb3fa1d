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
#include <utility>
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
    int32_t TargetId = -1;  // what the search is for: the target at its mastery index (-1: the filter's)
    int TargetMasteryIndex = 0;
    SearchCount TotalTested = 0;  // nodes tested for a match in this search
    // Nodes the search built as it walked (TotalMade; the first level stays built from pass to
    // pass), with what the threads walked ahead of the counts: the work done, whatever was cut.
    SearchCount Walked = 0;
    SearchCount TotalCut = 0;  // nodes whose subtrees were cut in this search
    int FirstLevel = 0;        // the first level the run tests: the start level, at least one below the start node
    int CurrentLevel = 0;
    int LastLevel = -1;
    int64_t ElapsedSeconds = 0;  // the search's runs so far, walking
    int64_t Speed = 0;           // nodes walked per second, last measured; 0 while unknown
    // Seconds the whole run still needs at the current pass's pace; nothing while unknown.
    std::optional<SearchCount> RemainingSeconds;
    int Position = 0;  // progress bar, 0..100: how far the current pass is through its tree
};

// The seconds the rest of a run needs: what the current pass has left at the pace it kept so far
// (passMilliseconds for the share of its tree it is through), then each of the passes after it
// about four times the one before (one level more, four offers a node). Nothing before the pass
// has gone a second and some way; "***" (no 64-bit count) for runs that deep.
std::optional<SearchCount> RunSecondsLeft(int64_t passMilliseconds, double share, int passesAfter);

// Seconds in the language's words: days, hours and minutes when not 0, then always the seconds,
// each number followed by its word; "***" when the count does not fit 64 bits.
std::string DurationText(SearchCount seconds, const TLangTime& words);

// The status line while a search runs, in the words of a language (interface texts 163 or 164
// without a target, 149, 73, 74 and the time words): the target's name (as the caller has it from
// TargetId), the level being tested, the nodes walked and the time so far; the count of skipped
// subtrees only once there are any.
std::string SearchStatusText(const SearchProgress& progress, const std::string& target, const LanguageTexts& language);

// The status line once a run has ended, in the words of a language. A match: the choice's name,
// the level it is taken at and the choices from the hero to it.
std::string SearchFoundText(const std::string& choice, int level, int choices, const LanguageTexts& language);
// No match in the levels the run tested (FirstLevel to LastLevel).
std::string SearchNothingText(const SearchProgress& progress, const LanguageTexts& language);
// Why no match can come, for a hero of the class: the entries by their names in the current
// language (the data's), the rest in the words of the language given.
std::string SearchNeverText(const Impossibility& why, const TRefArray& db, int heroClass,
                            const LanguageTexts& language);
// Stopped: the level of the pass it was in and the nodes walked so far.
std::string SearchStoppedText(const SearchProgress& progress, const LanguageTexts& language);

// What a run returns: the path of a match, or why there is none.
// The levels a search tests from a node of level nodeLevel, started at startLevel with a depth:
// its passes run from the start level to the last (the start level plus the depth, at most the
// last level a hero reaches); the first level tested is the one below the node, or the start level
// when that is later, and the levels between are walked through untested. Any two numbers give a
// defined range (they may come from a caller that did not bound them).
struct SearchLevels {
    int NodeLevel = 0;
    int Start = 0;
    int FirstTested = 0;
    int Last = -1;
    // The levels walked through untested; from > to when there are none.
    std::pair<int, int> Skipped() const { return {NodeLevel + 1, FirstTested - 1}; }
};
SearchLevels SearchLevelsOf(int nodeLevel, int startLevel, int depth);

struct SearchResult {
    bool Found = false;
    std::vector<int> Path;  // offer numbers (1..4) from the start node to the match
    int32_t Choice = -1;    // the skill or perk the match took; -1 without a match
    int Level = -1;         // the match's hero level; -1 without a match
    bool Stopped = false;   // the stop flag ended the run; the next run goes on from there
    // Set when the start node was proved to have no match below it: nothing was walked.
    Impossibility Never;

    bool operator==(const SearchResult&) const = default;
};

// What a search tells its owner while it runs. The calls come on the thread that runs it.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    // At most once a second while a run walks.
    virtual void SearchProgressed(const SearchProgress&) {}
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

    // Walks to the next match: the first run after Setup is "start", every further one "next";
    // the same match is never returned twice in a row. A search that cannot match below its start
    // node (the rules or the filter rule it out, Impossible) walks nothing and says why. Errors of
    // the level-up rules propagate after the observer has heard of the run's end.
    SearchResult Run();
    // Why no node below the start node can match, with the target and conditions as they are now
    // (Kind::None when a match may come, or the walk is exhaustive). Cheap: one node is asked.
    Impossibility Impossible();

    // The stop request: the walk reads it between steps. Clear it before each run.
    void RequestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    void ClearStop() noexcept { stop_.store(false, std::memory_order_relaxed); }
    bool StopRequested() const noexcept { return stop_.load(std::memory_order_relaxed); }
    bool Running() const noexcept { return running_.load(std::memory_order_relaxed); }

    // ---- Between runs ----
    const SearchResult& LastResult() const noexcept { return result_; }
    // Whether the last run walked to the end of the tree without a match: a further run finds
    // nothing. False before the first run of a search and after a stopped or failed one.
    bool Exhausted() const noexcept { return exhausted_; }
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
    // The time of the run since its last tick joins the search's and the pass's.
    void ClockOff() noexcept;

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
    bool passShown_ = false;  // the observer has heard of this pass
    double passShare_ = 0;    // how far the current pass is through its tree
    // What the threads walked ahead of the counts: while a run goes, and after one was stopped.
    WalkCounts ahead_;
    int64_t speed_ = 0;
    int64_t speedTime_ = 0;
    int64_t reportTime_ = 0;
    SearchCount walkedAtSpeedTime_ = 0;
    int64_t now_ = 0;           // the clock at the last tick of a run
    int64_t clockedSince_ = 0;  // from when the run's time is not yet in the two below
    int64_t elapsed_ = 0;       // milliseconds the search's runs walked
    int64_t passElapsed_ = 0;   // ... in the current pass
    SearchResult result_;
    bool exhausted_ = false;
};

}  // namespace tarvisk
