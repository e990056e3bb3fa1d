// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Threads.h"

#include <algorithm>
#include <system_error>

namespace tarvisk {

unsigned ProcessorCount() noexcept { return std::max(1u, std::thread::hardware_concurrency()); }

unsigned UsableThreadCount(unsigned asked) noexcept {
    const unsigned processors = ProcessorCount();
    if (asked == 0) return processors;
    return std::min(asked, kMostThreadsPerProcessor * processors);
}

unsigned StartThreads(std::vector<std::thread>& threads, unsigned count, const std::function<void()>& body) {
    unsigned started = 0;
    for (; started < count; ++started) {
        try {
            threads.emplace_back(body);
        } catch (const std::system_error&) {
            break;  // the system has no more to give (EAGAIN); later attempts would fail the same way
        }
    }
    return started;
}

}  // namespace tarvisk
