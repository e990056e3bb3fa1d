#pragma once
// The link's standard output. Frames are queued and written by a thread of their own, so a
// window that is slow to read never holds up the game: the game waits in its send of a ready
// code while the link handles it.

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "windows/link/GamePlatform.h"

namespace tarvisk::link {

class FrameOutput : public FrameSink {
public:
    explicit FrameOutput(HANDLE output);
    // Writes what is still queued, then ends the writer.
    ~FrameOutput() override;

    // Safe from any thread.
    void Emit(std::vector<std::uint8_t> frame) override;

private:
    void WriteFrames();

    HANDLE output_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<std::uint8_t>> queue_;
    bool closing_ = false;
    std::thread writer_;
};

}  // namespace tarvisk::link
