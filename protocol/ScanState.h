#pragma once
// What the program currently knows from the game: the last decoded heroes, towns and weeks, the
// game day, and which kinds the plugin reported it cannot find. A block replaces the array of its kind as a whole (nothing is merged), and only
// once it has decoded completely: a bad block raises ScanDecodeError and leaves everything as it
// was.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/ScanBlocks.h"
#include "protocol/ScanMessage.h"
#include "protocol/ScanRecords.h"

namespace tarvisk::scan {

class ScanState {
public:
    // Decodes `block` as a block of `kind` and, on success, replaces what is held for that kind.
    void Take(BlockKind kind, std::span<const std::uint8_t> block);

    const THeroArr& Heroes() const { return heroes_; }
    const TTownArr& Towns() const { return towns_; }
    const TWeekArr& Weeks() const { return weeks_; }
    // UnknownGameDay (-1) until a date block or a hero list file sets it.
    std::int32_t GameDay() const { return gameDay_; }
    // For the hero list file, which carries the day it was saved on.
    void SetGameDay(std::int32_t day) { gameDay_ = day; }

    // The plugin's failure answer for a kind (it cannot find the place in the game's code that
    // leads to it). Remembered for the rest of the run: a failed search is not repeated.
    void MarkScanFailed(BlockKind kind) { failed_[static_cast<std::size_t>(kind)] = true; }
    bool ScanFailed(BlockKind kind) const { return failed_[static_cast<std::size_t>(kind)]; }
    bool HeroScanFailed() const { return ScanFailed(BlockKind::Hero); }
    bool TownScanFailed() const { return ScanFailed(BlockKind::Town); }
    bool WeekScanFailed() const { return ScanFailed(BlockKind::Week); }

    bool operator==(const ScanState&) const = default;

private:
    THeroArr heroes_;
    TTownArr towns_;
    TWeekArr weeks_;
    std::int32_t gameDay_ = UnknownGameDay;
    std::array<bool, 4> failed_{};
};

// The one state of this process, fed by the scan link and read by the hero, town and week models.
ScanState& ProcessScanState();

}  // namespace tarvisk::scan
