// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/DateScanner.h"

#include <algorithm>
#include <limits>

#include "plugin/logic/GameCalls.h"

namespace tarvisk::plugin {

namespace {

// Week context.
constexpr GameAddr WeekRoutineObject = 0x100;  // the object the week routine is called for
constexpr GameAddr CurrentWeekType = 0x58;

// The routine is asked for this many coming weeks.
constexpr std::uintptr_t WeeksAsked = 99;

constexpr std::int64_t MaxDay = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::int64_t NextWeekStart(std::int64_t day) { return (day / 7 + 1) * 7; }

std::optional<std::int32_t> ReadGameDay(GameReader& reader, GameAddr dayCounter) {
    const auto day = static_cast<std::int32_t>(reader.U32(dayCounter));
    if (reader.Failed() || day < 0) return std::nullopt;
    return day;
}

bool ReadWeeks(GameReader& reader, GameCalls& calls, GameAddr routine, GameAddr weekContext, std::int32_t gameDay,
               scan::TWeekArr& weeks) {
    scan::TWeekArr table = weeks;
    table.resize(WeekTableSize);

    // The routine fills three words of ours; the first two head the list of coming week types,
    // which stays the game's.
    std::uint32_t answer[3] = {0, 0, 0};
    const std::uintptr_t args[] = {reinterpret_cast<std::uintptr_t>(answer), WeeksAsked};
    CallChecked(reader, calls, routine, reader.U32(weekContext + WeekRoutineObject), args);
    const GameList coming{answer[0], answer[1]};
    if (reader.Failed()) return false;
    if (coming.first == 0 || coming.end == 0) {
        weeks = std::move(table);
        return true;
    }

    std::int64_t day = gameDay;
    table[0] = {static_cast<std::int32_t>(reader.U32(weekContext + CurrentWeekType)), gameDay};
    // Every word from first while below end; more weeks than the table holds are left out.
    const std::uint64_t listed = coming.first < coming.end ? (coming.end - coming.first + 3ull) / 4 : 0;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(listed, WeekTableSize - 1));
    const std::vector<std::uint8_t> types = reader.Bytes(coming.first, 4 * count);
    for (std::size_t k = 1; k <= count && !reader.Failed(); ++k) {
        day = NextWeekStart(day);
        table[k] = {static_cast<std::int32_t>(WordAt(types, 4 * (k - 1))), static_cast<std::int32_t>(day)};
        if (day > MaxDay || table[k].WeekType < 0) reader.Fail();
    }
    if (reader.Failed() || table[0].WeekType < 0) return false;
    weeks = std::move(table);
    return true;
}

}  // namespace tarvisk::plugin
