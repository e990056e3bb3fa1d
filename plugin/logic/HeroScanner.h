// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the game's heroes into scan records, at the offsets of the game "3.1".
//
// The hero list is a game list of 4-byte entries; an entry e that is not 0 leads to the hero
// object H = read32(e - read32(e - 4) - 0x58) (the 4 bytes before e give the distance from the
// enclosing object, whose hero address lies 0x58 bytes before it). A zero entry gives a zero record.

#include <optional>

#include "plugin/logic/GameMemory.h"
#include "protocol/ScanRecords.h"

namespace tarvisk::plugin {

class GameCalls;

// At most this many pack artifacts are taken, in slot and item order.
inline constexpr std::size_t MaxPackArtifacts = 1000;

// The heroes of the list whose head is at `listHead`: an empty array for an empty list, nothing
// when any read failed or a list was absurd (the reader has failed; publish nothing).
std::optional<scan::THeroArr> ReadHeroes(GameReader& reader, const GameCalls& calls, GameAddr listHead);

}  // namespace tarvisk::plugin
