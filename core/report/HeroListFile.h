// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero list file ("h5z"): the game day, the heroes, the towns and the week history in one
// INI-style file, so that a game can be studied later without the game running.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/hero/HeroArray.h"
#include "core/towns/TownItem.h"
#include "core/towns/WeekItem.h"
#include "protocol/ScanState.h"

namespace tarvisk {

class LevelUpRules;

// A hero list file larger than this is refused: 101 heroes, towns and weeks fill far less.
constexpr std::uintmax_t kMaxHeroListFileSize = 16u * 1024 * 1024;

// The lists a hero list file holds, loaded into objects of their own. The file's game day goes to
// the program's one game day (the scan state's), not here.
struct HeroListContents {
    std::unique_ptr<THeroArray> Heroes;
    std::unique_ptr<TTownArray> Towns;
    std::unique_ptr<TWeekArray> Weeks;
    // What was read but not as it stood in the file, each naming the file: a name with bytes that
    // are not UTF-8 (naming the hero), heroes past the list's kMaxHeroSections (their count, not
    // read). The lists are usable.
    std::vector<ErrorNote> Warnings;
};

// Writes section "General" (key "GameDay"), then the hero, town and week sections, and saves the
// file in one atomic replace. Sections of other kinds in an existing file stay as they were. A
// list that is not given is written as an empty one (its old sections are erased), so the file
// never mixes this game with an older one. An InputError names the file and the system's
// reason when the save fails; the old file then stays intact.
void SaveHeroListFile(const std::filesystem::path& path, int32_t gameDay, const THeroArray* heroes,
                      const TTownArray* towns, const TWeekArray* weeks);

// Reads, in this order, the game day, the heroes (whose unlocked perks are then brought up to
// date, as after every rebuild of the list), the towns and the weeks, all into new objects: the
// caller replaces what it holds only when the whole file was read. Once everything is read the
// file's day (UnknownGameDay when it has none) becomes the game day of `state`. An InputError
// naming the file when it does not exist or is not a hero list file (a folder, larger than
// kMaxHeroListFileSize, empty, UTF-16, binary, or without any of its sections); a DataError
// naming the file for a perk the database does not know; a RangeError naming the file, the
// section and the hero for a value outside the game's ranges (HeroRanges.h). A refused file
// changes nothing, the game day included.
HeroListContents LoadHeroListFile(const std::filesystem::path& path, const LevelUpRules& rules, scan::ScanState& state);

}  // namespace tarvisk
