// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's level-up generator: a linear congruential recurrence stepped twice per draw.
// Every prediction rests on this being bit-exact, so it is kept tiny and branch-free.

#include <cstdint>

namespace tarvisk {

constexpr uint32_t kRandMultiplier = 0x343FD;
constexpr uint32_t kRandIncrement = 0x269EC3;

// One draw from the state: a value in 0..n-1, advancing the state by two steps.
// Rand(0) returns 0 and leaves the state alone.
inline uint32_t Rand(uint32_t& state, uint32_t n) noexcept {
    if (n == 0) return 0;
    uint32_t t1 = state * kRandMultiplier + kRandIncrement;
    uint32_t t2 = t1 * kRandMultiplier + kRandIncrement;
    state = t2;
    // The high bits of the first step, shifted arithmetically (sign copied), mixed into the second.
    uint32_t raw = (t2 << 6) ^ static_cast<uint32_t>(static_cast<int32_t>(t1) >> 7);
    return raw % n;
}

// low + Rand(high - low + 1); callers guarantee high >= low.
inline int32_t RandRange(uint32_t& state, int32_t low, int32_t high) noexcept {
    return low + static_cast<int32_t>(Rand(state, static_cast<uint32_t>(high - low + 1)));
}

// Advances the state by one draw and discards the result.
inline void SkipDraw(uint32_t& state) noexcept { Rand(state, 1); }

}  // namespace tarvisk
