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

void CheckRange(const THeroItem& hero, const std::string& where, const ErrorDetail& place, std::string_view key,
                const std::string& field, int64_t value, int64_t low, int64_t high) {
    if (value >= low && value <= high) return;
    ErrorDetail detail = HeroValueDetail(ErrorKind::ValueOutOfRange, hero, place, key, value);
    detail.Low = low;
    detail.High = high;
    throw RangeError(HeroPlace(where, hero.Nick) + ": " + field + " " + std::to_string(value) + " is outside " +
                         std::to_string(low) + ".." + std::to_string(high),
                     std::move(detail));
}

void CheckId(const THeroItem& hero, const std::string& where, const ErrorDetail& place, std::string_view key,
             const std::string& field, int32_t id) {
    if (IsNone(id) || !hero.Rules() || hero.Db().Skill(id)) return;
    throw RangeError(HeroPlace(where, hero.Nick) + ": " + field + " " + std::to_string(id) +
                         " is no skill or perk code of the game data",
                     HeroValueDetail(ErrorKind::UnknownCode, hero, place, key, id));
}

}  // namespace

ErrorDetail HeroValueDetail(ErrorKind kind, const THeroItem& hero, ErrorDetail place, std::string_view key,
                            int64_t value) {
    place.Kind = kind;
    place.Hero = hero.Nick;
    place.Field = key;
    place.Value = value;
    return place;
}

void CheckHeroRanges(const THeroItem& hero, const std::string& where, const ErrorDetail& place) {
    CheckRange(hero, where, place, "HeroLevel", "HeroLevel", hero.HeroLevel, 0, kHighestReadLevel);
    // Only the start attributes come from a file; the other parts are the program's own sums.
    for (int group = TAttrItem::StartAttr; group <= TAttrItem::SkillAttr; ++group)
        for (int a = 0; a < kAttributeCount; ++a)
            CheckRange(hero, where, place, "StartAttr", std::string(AttributeName(a)), hero.AttrPart(a, group),
                       -kAttributeLimit, kAttributeLimit);
    for (const SkillSlot& slot : hero.Skills) {
        CheckRange(hero, where, place, "Skills", "Skills mastery", slot[kMasteryPlace], 0, kMaxMastery);
        for (int skill = kSkillPlace; skill < kSlotWidth; ++skill)
            CheckId(hero, where, place, "Skills", "Skills code", slot[skill]);
    }
    CheckId(hero, where, place, "UniqueId", "UniqueId", hero.UniqueId);
    CheckRange(hero, where, place, "Learn", "Learn count", static_cast<int64_t>(hero.Learn.size()), 0,
               kHighestReadLevel);
    for (int32_t attribute : hero.Learn)
        CheckRange(hero, where, place, "Learn", "Learn point", attribute, 0, kAttributeCount - 1);
}

}  // namespace tarvisk
