// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Clock.h"

#include <chrono>

namespace tarvisk {

namespace {

class SteadyClock final : public Clock {
public:
    int64_t NowMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

const Clock& SystemClock() {
    static const SteadyClock clock;
    return clock;
}

}  // namespace tarvisk
