// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lays out game-like heroes, towns, a day counter and a week context in a GameArena, at the
// offsets of the game "3.1" as the scanners expect them, from the records a scan should give back.
//
// The fixture's routines, run through the arena's GameCalls:
// - town type (slot D4 of a town's table): returns the word at town + TownRaceField;
// - town name (slot 94 of the name part's table): stores the word at part + 4 (the address of the
//   UTF-16 name) into the cell whose address it gets;
// - week routine (object C, answer area, count): copies the words at C and C + 4 (first and end of
//   the coming week types) into the answer area and stores the count it was asked for at C + 8.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ScanRecords.h"
#include "tests/plugin/support/GameArena.h"

namespace tarvisk::plugin::test {

inline constexpr GameAddr TownRaceField = 0x300;
inline constexpr GameAddr NamePartTextField = 4;
inline constexpr GameAddr WeekCountAskedField = 8;

class GameFixture {
public:
    explicit GameFixture(GameArena& arena) : arena_(arena) {}
    GameArena& Arena() { return arena_; }

    // A list head at `head` over fresh storage holding `elements`.
    void PutList(GameAddr head, const std::vector<std::uint8_t>& elements);
    void PutWords(GameAddr head, const std::vector<std::uint32_t>& words);
    // A fresh list head over `words`.
    GameAddr List(const std::vector<std::uint32_t>& words);

    GameAddr Artifact(const scan::TArtEntry& art);
    GameAddr Troop(const scan::TArmyEntry& troop);
    GameAddr WarMachine(std::int32_t code);
    // A hero object holding `hero` (its Addr is not used), at `at` when given: the pack as one slot
    // of items.
    GameAddr Hero(const scan::THero& hero, std::optional<GameAddr> at = std::nullopt);
    // An entry of the hero list that leads to `hero` through its enclosing object.
    GameAddr HeroEntry(GameAddr hero);

    // A town object holding `town` (its Addr is not used), at `at` when given; the name as UTF-16
    // from `name`, or from the ASCII of town.Name.
    GameAddr Town(const scan::TTown& town, std::optional<std::u16string> name = std::nullopt,
                  std::optional<GameAddr> at = std::nullopt);

    GameAddr DayCounter(std::int32_t day);
    // A week context whose current week is `current` and whose week routine answers `coming`.
    GameAddr WeekContext(std::int32_t current, const std::vector<std::int32_t>& coming);
    // The count the week routine was last asked for, for that context.
    std::uint32_t WeeksAsked(GameAddr weekContext);

private:
    GameAddr Object(std::size_t size, std::optional<GameAddr> at);
    GameAddr Text8(const std::string& text);
    GameAddr Text16(const std::u16string& text);
    GameAddr FunctionTable(GameAddr slot, GameAddr routine);

    GameArena& arena_;
};

// The records as a scan publishes them: each Addr set to its object.
scan::THero At(scan::THero hero, GameAddr object);
scan::TTown At(scan::TTown town, GameAddr object);

}  // namespace tarvisk::plugin::test
