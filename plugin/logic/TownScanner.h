// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the game's towns into scan records, at the offsets of the game "3.1": the four spell lists
// from the town object, the name and the town type from the game's own member routines.

#include <optional>

#include "plugin/logic/GameMemory.h"
#include "protocol/ScanRecords.h"

namespace tarvisk::plugin {

class GameCalls;
class PluginLog;

// The towns of the list whose head is at `listHead`: an empty array for an empty list, nothing
// when a read failed, a list was absurd or a routine to call was not code.
std::optional<scan::TTownArr> ReadTowns(GameReader& reader, GameCalls& calls, PluginLog& log, GameAddr listHead);

}  // namespace tarvisk::plugin
