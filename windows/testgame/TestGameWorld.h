// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test game's world for the plugin: the heroes, towns, game day and weeks of TestRecords.h laid
// out in the game's memory as the game "3.1" keeps them, and the signatures of the places the
// plugin searches for in the game's image.

#include <cstdint>
#include <set>
#include <string>

#include "windows/testgame/TestGameSites.h"

namespace tarvisk::testgame {

struct TestGameWorld {
    // What the sites hand over: the hero and town list heads, the day counter, the week context.
    std::uint32_t HeroList = 0;
    std::uint32_t TownList = 0;
    std::uint32_t DayCounter = 0;
    std::uint32_t WeekContext = 0;
};

// Lays out `heroCount` heroes (0: the three test heroes), the towns, the day and the weeks, and
// the signatures of every place but the `missing` ones ("hero", "town", "date", "week"); sets the
// week routine in `sites`. Throws when an object cannot be placed at its record's address.
TestGameWorld BuildTestGameWorld(int heroCount, const std::set<std::string>& missing, TestGameSites& sites);

// Puts the registers each site's instruction would see into `sites`.
void SetSiteRegisters(const TestGameWorld& world, TestGameSites& sites);

}  // namespace tarvisk::testgame
