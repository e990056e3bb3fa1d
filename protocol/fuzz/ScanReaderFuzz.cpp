// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry for the scan block reader. The first byte picks the block kind, the rest is the
// block. Besides "no crash, no read outside the block", it checks the two promises the program
// relies on:
//   - a block that decodes re-encodes to exactly the same bytes (so nothing was skipped,
//     guessed or left over);
//   - a block that fails to decode leaves the previously held state untouched.
// The same function runs over the committed corpus in the ordinary test suite.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "protocol/ScanBlocks.h"
#include "protocol/ScanState.h"

using namespace tarvisk::scan;

namespace {

void Require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "scan reader broke its promise: %s\n", promise);
        std::abort();
    }
}

// A state holding something of every kind, so a failed decode has something to lose.
ScanState FilledState() {
    THero hero;
    hero.Nick = "Seed";
    hero.Skills = {{1, 2}};
    ScanState state;
    state.Take(BlockKind::Hero, EncodeHeroBlock({hero}));
    state.Take(BlockKind::Town, EncodeTownBlock({TTown{1, 2, "Town", {3}, {}, {}, {}}}));
    state.Take(BlockKind::Date, EncodeDateBlock(8));
    state.Take(BlockKind::Week, EncodeWeekBlock({{4, 1}}));
    return state;
}

std::vector<std::uint8_t> Reencode(const ScanState& state, BlockKind kind) {
    switch (kind) {
        case BlockKind::Hero: return EncodeHeroBlock(state.Heroes());
        case BlockKind::Town: return EncodeTownBlock(state.Towns());
        case BlockKind::Date: return EncodeDateBlock(state.GameDay());
        case BlockKind::Week: return EncodeWeekBlock(state.Weeks());
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<BlockKind>(data[0] % 4);
    const std::span<const std::uint8_t> block(data + 1, size - 1);

    static const ScanState before = FilledState();
    ScanState state = before;
    try {
        state.Take(kind, block);
    } catch (const ScanDecodeError&) {
        Require(state == before, "a failed decode leaves the held state untouched");
        return 0;
    }
    const std::vector<std::uint8_t> again = Reencode(state, kind);
    Require(std::equal(again.begin(), again.end(), block.begin(), block.end()),
            "a decoded block re-encodes to the same bytes");
    return 0;
}
