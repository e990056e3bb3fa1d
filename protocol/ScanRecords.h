// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records a scan carries from the game to the program. Fields are fixed-width so that the
// 32-bit plugin and a 64-bit program agree; `Addr` is the game object's address as the 32-bit
// game sees it, kept as a signed 32-bit value (addresses above 2 GiB read as negative).
// Texts are the bytes of UTF-8 text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvisk::scan {

// A skill or perk as the game lists it. Mastery 0: a perk the hero may be offered next;
// 1 or more: held (a skill at that mastery, or a taken perk listed with 1).
struct TSkillEntry {
    std::int32_t Mastery = 0;
    std::int32_t Id = 0;
    bool operator==(const TSkillEntry&) const = default;
};

// An artifact in the pack or worn. SpellId, Charges and MaxCharges mean something only when
// MaxCharges is not 0.
struct TArtEntry {
    std::int32_t ArtId = 0;
    std::int32_t SpellId = 0;
    std::int32_t Charges = 0;
    std::int32_t MaxCharges = 0;
    bool operator==(const TArtEntry&) const = default;
};

// One stack of the hero's troops.
struct TArmyEntry {
    std::int32_t Count = 0;
    std::int32_t Creature = 0;
    bool operator==(const TArmyEntry&) const = default;
};

// One week of the game's week table: its type and the game day it begins on (never negative).
struct TWeekEntry {
    std::int32_t WeekType = 0;
    std::int32_t Day = 0;
    bool operator==(const TWeekEntry&) const = default;
};

using TSkillArr = std::vector<TSkillEntry>;
using TArtArr = std::vector<TArtEntry>;
using TArmyArr = std::vector<TArmyEntry>;
using TWeekArr = std::vector<TWeekEntry>;
// Lists of plain codes (war machines, spells, Learning attribute indexes).
using TCodeArr = std::vector<std::int32_t>;

// One scanned hero. The stream carries the lists in another order than they are declared here
// (see ScanBlocks.h).
struct THero {
    std::int32_t Addr = 0;
    std::string Nick;
    std::int32_t RndSeed = 0;  // the hero's level-up generator state
    std::int32_t HeroClass = 0;
    std::int32_t HeroLevel = 0;
    std::array<std::int32_t, 4> Attr{};  // game order: Offence, Defence, Spellpower, Knowledge
    TSkillArr Skills;
    TArmyArr Army;
    TCodeArr Machine;  // war machine codes
    TArtArr Inven;     // carried in the pack
    TArtArr Doll;      // worn
    TCodeArr Spells;   // spell book
    TCodeArr Learn;    // one attribute index per point from a Learning skill, in the game's order
    bool operator==(const THero&) const = default;
};

// One scanned town with the spell codes of its guild and special lists, in the game's order.
struct TTown {
    std::int32_t Addr = 0;
    std::int32_t Race = 0;  // town type code
    std::string Name;
    TCodeArr MagSpell;  // mage guild
    TCodeArr LibSpell;  // library
    TCodeArr RunSpell;  // rune list
    TCodeArr OrcSpell;  // orc list
    bool operator==(const TTown&) const = default;
};

using THeroArr = std::vector<THero>;
using TTownArr = std::vector<TTown>;

// The game day counter; -1 while no day is known.
inline constexpr std::int32_t UnknownGameDay = -1;

}  // namespace tarvisk::scan
