// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the game's day counter and asks the game for its list of coming weeks.

#include <cstdint>
#include <optional>

#include "plugin/logic/GameMemory.h"
#include "protocol/ScanRecords.h"

namespace tarvisk::plugin {

class GameCalls;

// The week table always has this many entries: the current week and 99 coming ones.
inline constexpr std::size_t WeekTableSize = 100;

// The smallest multiple of 7 greater than `day`.
std::int64_t NextWeekStart(std::int64_t day);

// The day counter at `dayCounter`; nothing when it cannot be read or is negative (no game day is).
std::optional<std::int32_t> ReadGameDay(GameReader& reader, GameAddr dayCounter);

// Calls the game's week routine at `routine` for the week context caught at `weekContext` and
// fills `weeks` (sized to WeekTableSize first, existing entries kept) from its answer: entry 0 the
// current week from `gameDay`, then the coming weeks on the following multiples of 7. Weeks beyond
// the table are left out. An empty answer changes nothing. False when a read failed or the answer
// was unusable (a negative week type, days beyond 32 bits); `weeks` is then unchanged.
bool ReadWeeks(GameReader& reader, GameCalls& calls, GameAddr routine, GameAddr weekContext, std::int32_t gameDay,
               scan::TWeekArr& weeks);

}  // namespace tarvisk::plugin
