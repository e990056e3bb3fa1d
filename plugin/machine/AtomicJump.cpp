// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/machine/AtomicJump.h"

#include <cstring>

namespace tarvisk::plugin {

void StoreJumpAtomically(std::uint8_t* at, const JumpBytes& jump) {
    // x86 performs a locked compare-exchange atomically even when it is not aligned.
    auto* word = reinterpret_cast<std::uint64_t*>(at);
    std::uint64_t expected = 0;
    std::memcpy(&expected, at, sizeof expected);
    for (;;) {
        std::uint64_t desired = expected;
        std::memcpy(&desired, jump.data(), jump.size());  // the low bytes come first in memory
        if (__atomic_compare_exchange_n(word, &expected, desired, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) return;
    }
}

}  // namespace tarvisk::plugin
