#pragma once
// A small set of skill and perk ids for the level-up's inner loops: a bit per id below kBits, a
// short list for the rare larger ones. The loops ask "in the set?" dozens of times per node about
// a handful of ids (the hero's skills, its perk places, the offers drawn so far).

#include <array>
#include <cstdint>

#include "foundation/Constants.h"

namespace tarvisk {

class IdSet {
public:
    static constexpr int32_t kBits = 512;  // the game's skill codes stay well below

    void Add(int32_t id) noexcept {
        if (id >= 0 && id < kBits)
            bits_[static_cast<uint32_t>(id) / 64] |= uint64_t{1} << (static_cast<uint32_t>(id) % 64);
        else if (largeCount_ < static_cast<int>(large_.size()))
            large_[largeCount_++] = id;
        else
            overflow_ = true;
    }
    // Whether the id was added (not reliable once Overflowed).
    bool Holds(int32_t id) const noexcept {
        if (id >= 0 && id < kBits) return (bits_[static_cast<uint32_t>(id) / 64] >> (static_cast<uint32_t>(id) % 64)) & 1;
        for (int i = 0; i < largeCount_; ++i)
            if (large_[i] == id) return true;
        return false;
    }
    bool Overflowed() const noexcept { return overflow_; }

private:
    std::array<uint64_t, kBits / 64> bits_{};
    std::array<int32_t, kSlotCount * kPerkPlaces> large_{};  // room for every perk place
    int largeCount_ = 0;
    bool overflow_ = false;
};

}  // namespace tarvisk
