// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window message that links the desktop program and the in-game plugin, its codes and
// the four named shared-memory blocks that carry results. Both sides compile this same header,
// so nothing here may depend on the operating system.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvisk::scan {

// Message number, sent (never posted) in both directions; wParam carries a ScanCode.
inline constexpr std::uint32_t WM_SCAN = 7777;

// wParam of WM_SCAN. Requests and acknowledgements go to the game window; ready and failed
// notices come back to the program's window. lParam: the sender's window for requests and
// acknowledgements, the block size for ready codes, 0 for failures.
enum class ScanCode : std::int32_t {
    REQ_HERO = 100,
    HERO_READY = 101,
    HERO_TAKEN = 102,
    HERO_FAILED = 103,
    REQ_TOWN = 104,
    TOWN_READY = 105,
    TOWN_TAKEN = 106,
    TOWN_FAILED = 107,
    REQ_DATE = 108,
    DATE_READY = 109,
    DATE_TAKEN = 110,
    DATE_FAILED = 111,
    REQ_WEEK = 112,
    WEEK_READY = 113,
    WEEK_TAKEN = 114,
    WEEK_FAILED = 115,
};

// The code for a received wParam, or nothing when it is none of ours.
std::optional<ScanCode> ToScanCode(std::int64_t wparam);

// "REQ_HERO", "HERO_READY", ... for logs; empty for a value outside 100..115.
std::string_view ScanCodeName(ScanCode code);

// The four kinds of result, each with its own block and codes. The codes of a kind are
// consecutive: request, ready, taken, failed.
enum class BlockKind : std::int32_t { Hero = 0, Town = 1, Date = 2, Week = 3 };

inline constexpr BlockKind AllBlockKinds[] = {BlockKind::Hero, BlockKind::Town, BlockKind::Date, BlockKind::Week};

// "HeroScanMap", "TownScanMap", "DateScanMap", "WeekScanMap".
std::string_view BlockName(BlockKind kind);

ScanCode RequestCode(BlockKind kind);
ScanCode ReadyCode(BlockKind kind);
ScanCode TakenCode(BlockKind kind);
ScanCode FailedCode(BlockKind kind);

// The kind a code belongs to (every code belongs to exactly one).
BlockKind KindOfCode(ScanCode code);

}  // namespace tarvisk::scan
