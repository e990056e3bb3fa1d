// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/PictureDecoders.h"

#include <chrono>

#include "core/foundation/Threads.h"

namespace tarvisk {

PictureDecoders::PictureDecoders(unsigned threads, Work work) : work_(std::move(work)) {
    if (threads > 1) StartThreads(workers_, threads, [this] { RunWorker(); });
}

PictureDecoders::~PictureDecoders() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PictureDecoders::Submit(PictureJob job) {
    if (workers_.empty()) {
        work_(job);
        ++done_;
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queuedBytes_ < kQueuedBytes || failure_; });
    RethrowFailure();
    queuedBytes_ += job.Bytes.size();
    queue_.push_back(std::move(job));
    changed_.notify_all();
}

void PictureDecoders::Finish(const std::function<void()>& tick) {
    std::unique_lock lock(mutex_);
    while (!(queue_.empty() && busy_ == 0) && !failure_) {
        changed_.wait_for(lock, std::chrono::milliseconds(100));
        lock.unlock();
        tick();
        lock.lock();
    }
    RethrowFailure();
}

void PictureDecoders::RethrowFailure() {
    if (failure_) std::rethrow_exception(failure_);
}

void PictureDecoders::RunWorker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        PictureJob job = std::move(queue_.front());
        queue_.pop_front();
        queuedBytes_ -= job.Bytes.size();
        ++busy_;
        changed_.notify_all();
        lock.unlock();
        std::exception_ptr error;
        try {
            work_(job);
        } catch (...) {
            error = std::current_exception();
        }
        ++done_;
        lock.lock();
        if (error && !failure_) failure_ = error;
        --busy_;
        changed_.notify_all();
    }
}

}  // namespace tarvisk
