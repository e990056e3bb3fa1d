// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanState.h"

#include <string>

namespace tarvisk::scan {

void ScanState::Take(BlockKind kind, std::span<const std::uint8_t> block) {
    // Decode into a fresh value first; the held one changes only by the final move.
    switch (kind) {
        case BlockKind::Hero: heroes_ = DecodeHeroBlock(block); return;
        case BlockKind::Town: towns_ = DecodeTownBlock(block); return;
        case BlockKind::Date: gameDay_ = DecodeDateBlock(block); return;
        case BlockKind::Week: weeks_ = DecodeWeekBlock(block); return;
    }
    throw ScanDecodeError("scan block", 0, "unknown block kind " + std::to_string(static_cast<int>(kind)));
}

void ScanState::TakeFailure(BlockKind kind) {
    switch (kind) {
        case BlockKind::Hero: heroScanFailed_ = true; return;
        case BlockKind::Town: townScanFailed_ = true; return;
        case BlockKind::Week: weekScanFailed_ = true; return;
        case BlockKind::Date: return;
    }
}

}  // namespace tarvisk::scan
