// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pass of the search on several threads, with exactly the answers of the walk on one thread.
//
// The pass is cut into the subtrees of the nodes a few levels below the start node, listed in walk
// order (a node whose ancestors fail the conditions has no subtree on the list). Threads take
// subtrees from the front of the list, a few ahead of the first one not yet done. The walk's
// answer is read off the list in order: the counts of the subtrees done are added up, and the
// first subtree that reaches a match gives it -- the same match and the same counts as one thread
// walking the whole tree in order. A subtree walked ahead keeps its place: a walk halted (by
// "stop", or because a match came before it) goes on later from where it was, so "next" and a
// resumed run continue exactly where the single walk would.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "core/search/SearchWalk.h"

namespace tarvisk {

// Where a threaded pass stands, beyond what it has counted.
struct PassPosition {
    WalkCounts Ahead;  // tested and made by the threads in subtrees whose counts are not read yet
    double Share = 0;  // of the pass's tree, the part before the first subtree not done (0..1)
};

// Where the pass's counts go; called on the thread that runs the pass.
class PassListener {
public:
    virtual ~PassListener() = default;
    // What the walks did, in walk order, now part of the search's counts.
    virtual void Counted(const WalkCounts& counts) = 0;
    // Every few hundred steps or 50 ms.
    virtual void Ticked(const PassPosition& position) = 0;
};

class ParallelPass {
public:
    // The start node (offers drawn, with children) and the tests must outlive the pass.
    ParallelPass(const THeroItem& start, const SearchTests& tests);
    ~ParallelPass();
    ParallelPass(const ParallelPass&) = delete;
    ParallelPass& operator=(const ParallelPass&) = delete;

    // The level of the pass set up last; -1 before the first.
    int Level() const noexcept { return level_; }
    // Sets up the pass to the level, cut at the depth below the start node (at least 1, below the
    // depth the pass tests). An error of the level-up rules met while listing the subtrees is
    // kept in its place and raised when the walk gets there, as the single walk would.
    void Begin(int level, int splitDepth);

    // Walks on with the threads (the calling one among them) until a match, the end of the pass
    // or the stop flag. Errors of the level-up rules propagate; the next run meets them again.
    SubtreeWalk::Outcome Run(int threads, const std::atomic<bool>& stop, PassListener& listener);

    // Where the pass stands now; after a run that was stopped, what the threads walked ahead.
    PassPosition Position() const;

    // The match of the last run that found one.
    const std::vector<int>& MatchPath() const noexcept { return matchPath_; }
    int32_t MatchChoice() const noexcept { return matchChoice_; }
    int MatchLevel() const noexcept { return matchLevel_; }

private:
    enum class TaskState { Waiting, Running, Matched, Ended, Failed };
    struct Task {
        std::vector<int> Path;  // from the start node to the subtree's node
        double Share = 0;       // of the pass's tree, the part before this subtree
        TaskState State = TaskState::Waiting;
        std::unique_ptr<SubtreeWalk> Walk;  // while the subtree is begun and not ended
        WalkCounts Base;                    // the walk's counts when it took this subtree
        WalkCounts Done;                    // done in this subtree, as of its last halt
        WalkCounts Counted;                 // of those, already handed to the listener
        std::exception_ptr Error;
        bool ErrorStays = false;  // met while listing: no walk can get past it
        bool Begun = false;       // the walk stands in the subtree (set by its thread)
    };

    // Lists the subtrees below the node, whose own subtree begins at `share` of the pass's tree
    // and takes `weight` of it.
    void List(THeroItem& node, std::vector<int>& path, int depth, int splitDepth, bool& halted, double share,
              double weight);
    SubtreeWalk::Outcome Coordinate(std::unique_lock<std::mutex>& lock, const std::atomic<bool>& stop,
                                    PassListener& listener);
    void Help(const std::atomic<bool>& stop);
    Task* Claimable() noexcept;
    // Walks a task with the lock released; the task's state tells how it went.
    void RunTask(std::unique_lock<std::mutex>& lock, Task& task, const std::atomic<bool>& stop,
                 const std::atomic<bool>& pause, WalkTicker* ticker);
    void Count(Task& task, PassListener& listener);
    PassPosition PositionLocked() const noexcept;
    std::unique_ptr<SubtreeWalk> TakeWalk();

    const THeroItem* start_;
    const SearchTests* tests_;
    int level_ = -1;
    int window_ = 1;  // subtrees a thread may take ahead of the first one not done
    std::vector<Task> tasks_;
    size_t next_ = 0;  // the first task whose answer is not read yet
    std::vector<std::unique_ptr<SubtreeWalk>> spareWalks_;
    std::vector<int> matchPath_;
    int32_t matchChoice_ = -1;
    int matchLevel_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> pause_{false};      // the run is over: the helping threads halt
    std::atomic<bool> attention_{false};  // the first task not read is done: read it
};

}  // namespace tarvisk
