// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A search from the window that cannot end while a test looks at it.

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "gui/search/SearchPanel.h"

namespace tarvisk::gui::test {

// However fast the build: towards an id no choice has, as deep as a search goes (from the demo
// hero's level 12, 4^28 nodes in the last pass).
inline void StartLongWalk(SearchPanel& panel, THeroItem& hero, const TRefArray& db) {
    panel.Search()->Setup(hero, 0, db.SkillCount() + 1, hero.HeroLevel, kMostSearchDepth);
    panel.NextSearch();
}

}  // namespace tarvisk::gui::test
