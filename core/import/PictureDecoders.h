// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's picture decoders: a small pool of worker threads that decode the pictures while
// the importing thread reads the next ones from the archives (the zip library reads on one thread
// only). The queue is bounded by the bytes it holds, so a game of thousands of pictures takes
// little memory; the first failure of a worker stops the pool and reaches the importing thread.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/import/DataReferences.h"

namespace tarvisk {

// A picture to decode: what the game's data names, the image's bytes and where the bitmap goes.
struct PictureJob {
    const PictureReference* Picture;
    std::string ImageName;  // the image's place in the archives, for messages
    std::string Bytes;
};

class PictureDecoders {
public:
    using Work = std::function<void(PictureJob&)>;

    // With fewer than two threads, or when the system starts none, the importing thread decodes.
    PictureDecoders(unsigned threads, Work work);
    // Stops the workers; jobs still queued are dropped (the import failed or was cancelled).
    ~PictureDecoders();
    PictureDecoders(const PictureDecoders&) = delete;
    PictureDecoders& operator=(const PictureDecoders&) = delete;

    // Queues the job; waits while enough bytes are queued. Rethrows what a worker failed with.
    // Without workers, decodes the job at once.
    void Submit(PictureJob job);

    // Waits until every job is done, calling tick now and then (progress, cancel).
    void Finish(const std::function<void()>& tick);

    int64_t Done() const noexcept { return done_; }
    // The threads that decode: the workers started, or the importing thread alone.
    unsigned Threads() const noexcept { return std::max<unsigned>(1, static_cast<unsigned>(workers_.size())); }

private:
    // Images read ahead of the decoders, at most: enough to keep them busy, little memory.
    static constexpr size_t kQueuedBytes = 64u * 1024 * 1024;

    void RethrowFailure();
    void RunWorker();

    Work work_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PictureJob> queue_;
    size_t queuedBytes_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::atomic<int64_t> done_{0};
};

}  // namespace tarvisk
