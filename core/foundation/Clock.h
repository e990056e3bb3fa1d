// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time as the rules see it: injected, never read from a global inside them, so a test can drive
// it. The search reads it to measure its speed and to pace its reports.

#include <cstdint>

namespace tarvisk {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a clock that never goes back; only differences mean anything.
    virtual int64_t NowMilliseconds() const = 0;
};

// The system's steady clock. Safe to read from any thread.
const Clock& SystemClock();

}  // namespace tarvisk
