// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/ParallelPass.h"

#include "core/foundation/Constants.h"

#include <chrono>
#include <thread>

#include "core/foundation/Threads.h"

namespace tarvisk {

namespace {

// How long the calling thread waits for the others before it reports progress and looks at the
// stop flag again.
constexpr auto kWaitSlice = std::chrono::milliseconds(50);

// Subtrees a thread may walk ahead of the first one not done, per thread: enough that no thread
// waits for work, few enough that little is held in memory.
constexpr int kWindowPerThread = 4;

}  // namespace

ParallelPass::ParallelPass(const THeroItem& start, const SearchTests& tests) : start_(&start), tests_(&tests) {}

ParallelPass::~ParallelPass() = default;

// ---------------------------------------------------------------------------------------------
// The list of subtrees

void ParallelPass::Begin(int level, int splitDepth) {
    level_ = level;
    for (Task& task : tasks_)
        if (task.Walk) spareWalks_.push_back(std::move(task.Walk));
    tasks_.clear();
    next_ = 0;
    // The levels above the cut are walked as the single walk would: a node that fails the
    // conditions is not entered, an error stops the walk there.
    std::unique_ptr<THeroItem> root = start_->DetachedCopy();
    std::vector<int> path;
    bool halted = false;
    List(*root, path, 0, splitDepth, halted, 0, 1);
}

void ParallelPass::List(THeroItem& node, std::vector<int>& path, int depth, int splitDepth, bool& halted, double share,
                        double weight) {
    if (depth == splitDepth) {
        Task task;
        task.Path = path;
        task.Share = share;
        tasks_.push_back(std::move(task));
        return;
    }
    if (depth > 0 && !tests_->Passes(node)) return;
    // Cut as the single walk cuts it: in its place among the subtrees, so that the counts come in
    // walk order.
    if (const int levelsLeft = level_ - node.HeroLevel; depth > 0 && !tests_->MayMatchWithin(node, levelsLeft)) {
        Task cut;
        cut.Path = path;
        cut.Share = share;
        cut.State = TaskState::Ended;
        cut.Done.Cut = 1;
        tasks_.push_back(std::move(cut));
        return;
    }
    try {
        node.GenerateAndExpand();
    } catch (...) {
        Task failed;
        failed.Path = path;
        failed.Share = share;
        failed.State = TaskState::Failed;
        failed.Error = std::current_exception();
        failed.ErrorStays = true;
        tasks_.push_back(std::move(failed));
        halted = true;
        return;
    }
    int present = 0;
    for (int i = 1; i <= kOffersPerLevelUp; ++i) present += node.Child(i) ? 1 : 0;
    for (int i = 1, k = 0; i <= kOffersPerLevelUp && !halted; ++i) {
        THeroItem* child = node.Child(i);
        if (!child) continue;
        path.push_back(i);
        List(*child, path, depth + 1, splitDepth, halted, share + weight * k++ / present, weight / present);
        path.pop_back();
    }
    node.FreeChildren();
}

std::unique_ptr<SubtreeWalk> ParallelPass::TakeWalk() {
    if (spareWalks_.empty()) return std::make_unique<SubtreeWalk>(*start_, *tests_);
    std::unique_ptr<SubtreeWalk> walk = std::move(spareWalks_.back());
    spareWalks_.pop_back();
    return walk;
}

// ---------------------------------------------------------------------------------------------
// Running

SubtreeWalk::Outcome ParallelPass::Run(int threads, const std::atomic<bool>& stop, PassListener& listener) {
    window_ = kWindowPerThread * std::max(threads, 1);
    pause_.store(false, std::memory_order_relaxed);
    std::vector<std::thread> helpers;
    // However the run ends, the helping threads halt and are gone before it returns.
    struct Joiner {
        ParallelPass& pass;
        std::vector<std::thread>& helpers;
        ~Joiner() {
            {
                std::lock_guard<std::mutex> lock(pass.mutex_);
                pass.pause_.store(true, std::memory_order_relaxed);
            }
            pass.changed_.notify_all();
            for (std::thread& helper : helpers) helper.join();
        }
    } joiner{*this, helpers};
    // The system may start fewer helpers than asked (short of address space or threads); the
    // pass then runs on those it got and the calling thread, with the same answers.
    StartThreads(helpers, static_cast<unsigned>(std::max(threads, 1) - 1), [this, &stop] { Help(stop); });

    std::unique_lock<std::mutex> lock(mutex_);
    return Coordinate(lock, stop, listener);
}

// The calling thread reads the answers off the list in order and walks subtrees itself meanwhile.
SubtreeWalk::Outcome ParallelPass::Coordinate(std::unique_lock<std::mutex>& lock, const std::atomic<bool>& stop,
                                              PassListener& listener) {
    // Between its own steps the calling thread reports the progress of all of them.
    struct Ticker : WalkTicker {
        ParallelPass& pass;
        PassListener& listener;
        Ticker(ParallelPass& p, PassListener& l) : pass(p), listener(l) {}
        void Tick(const SubtreeWalk&) override { Report(); }
        void Report() { listener.Ticked(pass.Position()); }
    } ticker(*this, listener);

    for (;;) {
        if (stop.load(std::memory_order_relaxed)) return SubtreeWalk::Outcome::Halted;
        if (next_ == tasks_.size()) return SubtreeWalk::Outcome::End;
        attention_.store(false, std::memory_order_relaxed);
        Task& task = tasks_[next_];
        switch (task.State) {
            case TaskState::Ended:
                Count(task, listener);
                ++next_;
                changed_.notify_all();  // the window of subtrees to take moved on
                continue;
            case TaskState::Matched:
                Count(task, listener);
                matchPath_ = task.Walk->Path();
                matchChoice_ = task.Walk->Current().Choice;
                matchLevel_ = task.Walk->Current().HeroLevel;
                task.State = TaskState::Waiting;  // "next" goes on after the match
                pause_.store(true, std::memory_order_relaxed);
                return SubtreeWalk::Outcome::Match;
            case TaskState::Failed: {
                Count(task, listener);
                const std::exception_ptr error = task.Error;
                if (!task.ErrorStays) task.State = TaskState::Waiting;  // the walk meets it again
                // As after a match: no thread takes another subtree once the run is over.
                pause_.store(true, std::memory_order_relaxed);
                std::rethrow_exception(error);
            }
            case TaskState::Waiting: RunTask(lock, task, stop, attention_, &ticker); continue;
            case TaskState::Running:
                if (Task* ahead = Claimable()) {
                    RunTask(lock, *ahead, stop, attention_, &ticker);
                } else {
                    changed_.wait_for(lock, kWaitSlice);
                    lock.unlock();
                    ticker.Report();
                    lock.lock();
                }
                continue;
        }
    }
}

void ParallelPass::Help(const std::atomic<bool>& stop) {
    SpareNodeScope spares;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!pause_.load(std::memory_order_relaxed) && !stop.load(std::memory_order_relaxed)) {
        if (Task* task = Claimable()) RunTask(lock, *task, stop, pause_, nullptr);
        else changed_.wait_for(lock, kWaitSlice);
    }
}

ParallelPass::Task* ParallelPass::Claimable() noexcept {
    const size_t end = std::min(tasks_.size(), next_ + static_cast<size_t>(window_));
    for (size_t i = next_; i < end; ++i)
        if (tasks_[i].State == TaskState::Waiting) return &tasks_[i];
    return nullptr;
}

void ParallelPass::RunTask(std::unique_lock<std::mutex>& lock, Task& task, const std::atomic<bool>& stop,
                           const std::atomic<bool>& pause, WalkTicker* ticker) {
    task.State = TaskState::Running;
    if (!task.Walk) {
        task.Walk = TakeWalk();
        task.Base = task.Walk->Counts();
    }
    SubtreeWalk& walk = *task.Walk;
    lock.unlock();
    SubtreeWalk::Outcome outcome = SubtreeWalk::Outcome::Halted;
    std::exception_ptr error;
    try {
        if (!task.Begun) {
            walk.BeginSubtree(task.Path);
            walk.SetLevel(level_);
            task.Begun = true;
        }
        outcome = walk.Walk(stop, &pause, ticker);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    task.Done = walk.Counts() - task.Base;
    if (error) {
        task.State = TaskState::Failed;
        task.Error = error;
        // A subtree that could not be begun begins afresh.
        if (!task.Begun) spareWalks_.push_back(std::move(task.Walk));
    } else if (outcome == SubtreeWalk::Outcome::Match) {
        task.State = TaskState::Matched;
    } else if (outcome == SubtreeWalk::Outcome::End) {
        task.State = TaskState::Ended;
        spareWalks_.push_back(std::move(task.Walk));
    } else {
        task.State = TaskState::Waiting;
    }
    if (&task == &tasks_[next_]) attention_.store(true, std::memory_order_relaxed);
    changed_.notify_all();
}

void ParallelPass::Count(Task& task, PassListener& listener) {
    const WalkCounts fresh = task.Done - task.Counted;
    task.Counted = task.Done;
    if (fresh != WalkCounts{}) listener.Counted(fresh);
}

PassPosition ParallelPass::Position() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return PositionLocked();
}

PassPosition ParallelPass::PositionLocked() const noexcept {
    PassPosition position;
    position.Share = next_ < tasks_.size() ? tasks_[next_].Share : 1;
    const size_t end = std::min(tasks_.size(), next_ + static_cast<size_t>(window_));
    for (size_t i = next_; i < end; ++i) {
        const Task& task = tasks_[i];
        const WalkCounts done =
            task.State == TaskState::Running && task.Walk ? task.Walk->Published() - task.Base : task.Done;
        position.Ahead.Tested += done.Tested - task.Counted.Tested;
        position.Ahead.Made += done.Made - task.Counted.Made;
    }
    return position;
}

}  // namespace tarvisk
