// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UpdateUnlockedPerks written the plain way, with the hero's own rule queries one question at a
// time: what the fast version must always agree with.

#include <vector>

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"

namespace tarvisk::test {

// The unlocked list of a hero with the node's class, skills and ultimate, starting from the given
// list (what the node inherited).
inline std::vector<const TLinkItem*> PlainUnlocked(const THeroItem& node,
                                                   const std::vector<const TLinkItem*>& inherited,
                                                   const LevelUpRules& rules) {
    THeroItem scratch(&rules);
    scratch.HeroClass = node.HeroClass;
    scratch.Skills = node.Skills;
    scratch.UniqueId = node.UniqueId;
    scratch.UnLockPerk = inherited;
    for (const auto& slot : scratch.Skills) {
        if (IsNone(slot[kSkillPlace])) continue;
        for (const TLinkItem* perk : rules.PerksOf(slot[kSkillPlace]))
            if (scratch.NotTaken(perk->ID) && scratch.PrerequisitesMet(*perk) && !scratch.IsUnlocked(perk->ID))
                scratch.UnLockPerk.push_back(perk);
    }
    std::erase_if(scratch.UnLockPerk, [&](const TLinkItem* e) { return !scratch.StillAvailable(*e); });
    return scratch.UnLockPerk;
}

}  // namespace tarvisk::test
