// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a perk may be offered: the two rules that the hero's plain queries, the fast update of its
// unlocked perks, the level-up tables computed per database and the skill pickers all apply,
// written here once.

#include <cstdint>

#include "core/foundation/Constants.h"
#include "core/refdata/LinkItem.h"

namespace tarvisk {

// A special perk without prerequisites is never offered: the game refuses it.
inline bool IsNeverOffered(const TLinkItem& entry, const GameCodes& codes) noexcept {
    return entry.SkillType == codes.SpecialType && entry.Requirements.empty();
}

// Whether the entry's prerequisites hold for a hero of the class. Every requirement that names the
// class must have all its dependencies taken (notTaken(id) tells which are not); an entry whose
// requirements name only other classes is not available; an entry without requirements is,
// unless it is never offered. notTaken is asked about the dependencies in order until one fails.
template <class NotTaken>
bool PrerequisitesMet(const TLinkItem& entry, int32_t heroClass, const GameCodes& codes, NotTaken&& notTaken) {
    if (entry.Requirements.empty()) return !IsNeverOffered(entry, codes);
    bool namesClass = false;
    for (const TRequItem& requirement : entry.Requirements) {
        if (requirement.HeroClass != heroClass) continue;
        namesClass = true;
        for (const TDepeItem& dependency : requirement.Skills)
            if (notTaken(dependency.Skill)) return false;
    }
    return namesClass;
}

}  // namespace tarvisk
