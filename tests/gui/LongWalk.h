// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search from the window that cannot end while a test looks at it.

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "gui/search/SearchPanel.h"

namespace tarvisk::gui::test {

// A skill the hero's class is never offered and the hero cannot come by otherwise (each demo
// class has several); -1 when there is none.
inline int32_t NeverOfferedSkill(const THeroItem& hero, const TRefArray& db) {
    for (const auto& entry : db.SkillEntries())
        if (!IsNone(entry->ID) && entry->SkillType == db.Codes().SkillType && !TRefArray::IsClassSkill(*entry) &&
            entry->ClassProb(hero.HeroClass) == 0 && hero.FindSlot(entry->ID) < 0 && !hero.IsUnlocked(entry->ID))
            return entry->ID;
    return -1;
}

// However fast the build: towards such a skill at mastery 3, walked exhaustively (the cut walk
// would prove at once that nothing can be found), as deep as a search goes (from the demo hero's
// level 12, 4^28 nodes in the last pass).
inline void StartLongWalk(SearchPanel& panel, THeroItem& hero, const TRefArray& db) {
    panel.Search()->SetExhaustive(true);
    panel.Search()->Setup(hero, kMaxMastery - 1, NeverOfferedSkill(hero, db), hero.HeroLevel, kMostSearchDepth);
    panel.NextSearch();
}

}  // namespace tarvisk::gui::test
