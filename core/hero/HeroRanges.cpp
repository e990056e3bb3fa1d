// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/HeroRanges.h"

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// "where (hero "Nick")": the start of every message about one hero.
std::string HeroPlace(const std::string& where, const std::string& nick) {
    return where + " (hero \"" + EscapeControls(nick) + "\")";
}

void CheckRange(const THeroItem& hero, const std::string& where, const std::string& field, int64_t value, int64_t low,
                int64_t high) {
    if (value >= low && value <= high) return;
    throw RangeError(HeroPlace(where, hero.Nick) + ": " + field + " " + std::to_string(value) + " is outside " +
                     std::to_string(low) + ".." + std::to_string(high));
}

void CheckId(const THeroItem& hero, const std::string& where, const std::string& field, int32_t id) {
    if (IsNone(id) || !hero.Rules() || hero.Db().Skill(id)) return;
    throw RangeError(HeroPlace(where, hero.Nick) + ": " + field + " " + std::to_string(id) +
                     " is no skill or perk code of the game data");
}

}  // namespace

void CheckHeroRanges(const THeroItem& hero, const std::string& where) {
    CheckRange(hero, where, "HeroLevel", hero.HeroLevel, 0, kHighestReadLevel);
    for (int group = TAttrItem::StartAttr; group <= TAttrItem::SkillAttr; ++group)
        for (int a = 0; a < kAttributeCount; ++a)
            CheckRange(hero, where, std::string(AttributeName(a)), hero.AttrPart(a, group), -kAttributeLimit,
                       kAttributeLimit);
    for (const SkillSlot& slot : hero.Skills) {
        CheckRange(hero, where, "Skills mastery", slot[kMasteryPlace], 0, kMaxMastery);
        for (int place = kSkillPlace; place < kSlotWidth; ++place) CheckId(hero, where, "Skills code", slot[place]);
    }
    CheckId(hero, where, "UniqueId", hero.UniqueId);
    CheckRange(hero, where, "Learn count", static_cast<int64_t>(hero.Learn.size()), 0, kHighestReadLevel);
    for (int32_t attribute : hero.Learn) CheckRange(hero, where, "Learn point", attribute, 0, kAttributeCount - 1);
}

}  // namespace tarvisk
