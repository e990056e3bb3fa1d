// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/FrameOutput.h"

namespace tarvisk::link {

FrameOutput::FrameOutput(HANDLE output) : output_(output), writer_([this] { WriteFrames(); }) {}

FrameOutput::~FrameOutput() { Close(); }

void FrameOutput::Close() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

void FrameOutput::Emit(std::vector<std::uint8_t> frame) {
    {
        std::lock_guard lock(mutex_);
        if (closing_) return;  // the writer is ending or gone: nobody would write it
        queue_.push_back(std::move(frame));
    }
    wake_.notify_one();
}

void FrameOutput::WriteFrames() {
    for (;;) {
        std::vector<std::uint8_t> frame;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) return;  // closing, and everything written
            frame = std::move(queue_.front());
            queue_.pop_front();
        }
        for (std::size_t written = 0; written < frame.size();) {
            DWORD count = 0;
            if (!WriteFile(output_, frame.data() + written, static_cast<DWORD>(frame.size() - written), &count,
                           nullptr) ||
                count == 0) {
                // The window is gone: nobody is left to serve.
                ExitProcess(0);
            }
            written += count;
        }
    }
}

}  // namespace tarvisk::link
