// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the test game's world: the test game lays them out in its memory as the game
// keeps them, each hero and town object at the address its record names, and the plugin scans
// them from there; the test plugin publishes the same records. For the tests that check what the
// window side took over. Plain C++ without OS calls.

#include <cstdint>
#include <string>

#include "protocol/ScanRecords.h"

namespace tarvisk::testplugin {

// The game day of the date block.
inline constexpr std::int32_t TestGameDay = 17;

// Three heroes that use every field: a full one, one without a name or lists, and one whose
// address lies above 2 GiB. With `count` above 0: that many heroes of a realistic size instead.
// The addresses are free in a 64-bit test game under Wine, below 4 GiB as in the game.
inline scan::THeroArr TestHeroes(int count = 0) {
    scan::THero full;
    full.Addr = 0x61A2B3C4;
    full.Nick = "Isabel";
    full.RndSeed = -123456789;
    full.HeroClass = 1;
    full.HeroLevel = 12;
    full.Attr = {3, 2, 1, 4};
    full.Skills = {{3, 1}, {2, 5}, {1, 41}, {1, 42}, {0, 43}, {0, 60}};
    full.Inven = {{7, 0, 0, 0}, {12, 33, 2, 5}};
    full.Doll = {{3, 0, 0, 0}};
    full.Army = {{20, 1}, {5, 4}};
    full.Machine = {1, 3};
    full.Spells = {10, 11, 40};
    full.Learn = {0, 3, 3};
    if (count <= 0) {
        scan::THero plain;
        plain.Addr = 0x61A2C000;
        plain.HeroClass = 2;
        plain.HeroLevel = 1;
        scan::THero high = full;
        high.Addr = -0x7FFE0000;
        high.Nick = "Godric";
        high.Skills = {};
        return {full, plain, high};
    }
    scan::THeroArr heroes;
    for (int i = 0; i < count; ++i) {
        scan::THero hero = full;
        hero.Addr = 0x63000000 + i * 0x400;
        hero.Nick = "Hero" + std::to_string(i + 1);
        hero.RndSeed = 1000 + i;
        hero.HeroClass = 1 + i % 8;
        hero.Army.assign(7, {10 + i, 1 + i % 20});
        hero.Inven.assign(10, {5 + i % 30, 0, 0, 0});
        hero.Doll.assign(8, {40 + i % 20, 0, 0, 0});
        hero.Spells.assign(20, 10 + i % 30);
        heroes.push_back(hero);
    }
    return heroes;
}

inline scan::TTownArr TestTowns() {
    return {{0x62000000, 5, "Academy", {1, 2, 3, 4}, {9}, {}, {}}, {0x62000400, 10, "", {}, {}, {}, {50, 51}}};
}

// The whole week table of 100 entries, as the plugin always publishes it; three are filled: the
// current week from the game day on, then the coming ones on the next multiples of 7.
inline scan::TWeekArr TestWeeks() {
    scan::TWeekArr weeks(100);
    weeks[0] = {4, TestGameDay};
    weeks[1] = {7, 21};
    weeks[2] = {1, 28};
    return weeks;
}

}  // namespace tarvisk::testplugin
