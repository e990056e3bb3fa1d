// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small vocabulary shared by the reference data, the hero model, the generator and the search.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tarvisk {

// 0 and -1 both mean "no identifier"; every lookup and comparison treats them alike.
constexpr bool IsNone(int32_t id) noexcept { return id == 0 || id == -1; }

// Codes that the type catalogue assigns. They start with the game's usual values and are
// rebound, once per load, by the reference database that owns them (TRefArray::Codes()); every
// other module only reads them there, so two databases never share or disturb their codes.
struct GameCodes {
    // Skill types. `AnyType` is the wildcard of a perk draw and is never rebound.
    int32_t AnyType = -1;
    int32_t SkillType = 0;     // "SKILLTYPE_SKILL"
    int32_t StandartType = 1;  // "SKILLTYPE_STANDART_PERK"
    int32_t SpecialType = 2;   // "SKILLTYPE_SPECIAL_PERK"
    int32_t ClassType = 3;     // "SKILLTYPE_CLASS_PERK"
    int32_t UniqueType = 4;    // "SKILLTYPE_UINQUE_PERK" (sic, as the catalogue spells it)

    // Identifiers the level-up rules single out.
    int32_t LearningSkillId = 3;             // "HERO_SKILL_LEARNING"
    int32_t BarbarianLearningSkillId = 183;  // "HERO_SKILL_BARBARIAN_LEARNING"
    int32_t CatapultMachineId = 2;           // "WAR_MACHINE_CATAPULT"
};

// Mastery of a held skill: 1..3; 0 means not held. Texts, pictures and search targets go by a
// mastery index: mastery - 1 for a skill (0..2), 0 for a perk or an ultimate ability.
constexpr int kMaxMastery = 3;
constexpr int kMaxMasteryIndex = kMaxMastery - 1;

// A level-up offers an attribute and four choices, numbered 1..4 (offer 0 is the attribute); an
// offer may be empty. A development tree's node has a child for each choice taken.
constexpr int kOffersPerLevelUp = 4;

// Six skill slots of (mastery, skill, perk, perk, perk); slot 0 is the class skill's.
constexpr int kSlotCount = 6;
constexpr int kSlotWidth = 5;
constexpr int kClassSkillSlot = 0;
constexpr int kMasteryPlace = 0;
constexpr int kSkillPlace = 1;
constexpr int kFirstPerkPlace = 2;
constexpr int kPerkPlaces = 3;

// Attributes, in the program's internal order.
enum Attribute : int { Defence = 0, Offence = 1, Knowledge = 2, Spellpower = 3 };
constexpr int kAttributeCount = 4;

// The game lists attributes as Offence, Defence, Spellpower, Knowledge; entry n gives the
// internal index of the game's n-th attribute.
constexpr std::array<int, kAttributeCount> GameAttributeOrder = {Offence, Defence, Spellpower, Knowledge};

constexpr std::string_view AttributeName(int index) noexcept {
    constexpr std::array<std::string_view, kAttributeCount> names = {"Defence", "Offence", "Knowledge", "Spellpower"};
    return index >= 0 && index < kAttributeCount ? names[index] : std::string_view{};
}

// Hero classes with level-up tables; index 0 of per-class arrays holds nothing.
constexpr int kFirstHeroClass = 1;
constexpr int kLastHeroClass = 8;
constexpr int kClassTableSize = kLastHeroClass + 1;
constexpr bool IsHeroClass(int32_t c) noexcept { return c >= kFirstHeroClass && c <= kLastHeroClass; }

// The ranges a hero's values keep in the game. A hero list or a scan with a value outside them is
// damaged and refused when it is read, so nothing later has to guard its arithmetic or its work.
// The game's heroes start at level 1 and stop at level 40, the last level a search reaches; lists
// of modified games may go somewhat beyond. Every level beyond costs Learning draws, so far beyond
// is refused.
constexpr int32_t kFirstHeroLevel = 1;
constexpr int32_t kMaxHeroLevel = 40;
constexpr int32_t kHighestReadLevel = 100;
// Attribute points of one source, either sign (curses and penalties lower them).
constexpr int32_t kAttributeLimit = 9999;
// The levels a search looks beyond its start level: at least one, and never more than a hero can
// climb; ten until the player chooses. The window's box, the filter's level range, the settings
// and the tool's option all keep to it, so the depth shown is the depth searched.
constexpr int32_t kLeastSearchDepth = 1;
constexpr int32_t kMostSearchDepth = kMaxHeroLevel;
constexpr int32_t kDefaultSearchDepth = 10;
constexpr int32_t SearchDepthInRange(int64_t depth) noexcept {
    return static_cast<int32_t>(std::clamp<int64_t>(depth, kLeastSearchDepth, kMostSearchDepth));
}
// Class weights (attribute and skill offers) are percentages kept in a byte.
constexpr int32_t kMaxClassWeight = 255;

}  // namespace tarvisk
