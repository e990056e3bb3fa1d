// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Closes.
    ~FrameOutput() override;

    // Safe from any thread. A frame emitted once the output is closed is dropped.
    void Emit(std::vector<std::uint8_t> frame) override;
    // Writes what is still queued, then ends the writer. Called once the link is done; a second
    // call does nothing.
    void Close();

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
