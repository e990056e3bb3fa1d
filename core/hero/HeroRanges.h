// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check that keeps a hero read from a file or a scan inside the game's ranges (Constants.h).
// What passes it cannot overflow anywhere in the level-up rules, the tree or the search, and the
// work of growing its tree depends on the depth asked for, never on a number inside the hero.

#include <string>

namespace tarvisk {

class THeroItem;

// A RangeError that begins with `where` (the file and section, or the scan) and names the hero,
// the field and the value, when a level, attribute, mastery, Learning point or id is outside
// the game's range. Ids are checked only when the hero has rules: a code the database does not
// know is refused.
void CheckHeroRanges(const THeroItem& hero, const std::string& where);

}  // namespace tarvisk
