// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program currently knows from the game: the last decoded heroes, towns and weeks, the
// game day, and which kinds the plugin reported it cannot find. A block replaces the array of its
// kind as a whole (nothing is merged), and only once it has decoded completely: a bad block
// raises ScanDecodeError and leaves everything as it was.
//
// The game day: the date block sets it, and so does loading a hero list file (which also saves
// it). The program keeps its one state on the scan link's side of the core
// (scanlink/ScanLinkClient.h); this protocol only defines what a state holds and how a block
// changes it.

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
    // For the hero list file, which carries the day it was saved on, and for clearing the window.
    void SetGameDay(std::int32_t day) { gameDay_ = day; }

    // A failure code of the plugin (HERO_FAILED, TOWN_FAILED, WEEK_FAILED): the kind's flag is set
    // for the rest of the run and never cleared. A date failure changes nothing: the day simply
    // stays as it is.
    void TakeFailure(BlockKind kind);
    bool HeroScanFailed() const { return heroScanFailed_; }
    bool TownScanFailed() const { return townScanFailed_; }
    bool WeekScanFailed() const { return weekScanFailed_; }

    bool operator==(const ScanState&) const = default;

private:
    THeroArr heroes_;
    TTownArr towns_;
    TWeekArr weeks_;
    std::int32_t gameDay_ = UnknownGameDay;
    bool heroScanFailed_ = false;
    bool townScanFailed_ = false;
    bool weekScanFailed_ = false;
};

}  // namespace tarvisk::scan
