// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check that keeps a hero read from a file or a scan inside the game's ranges (Constants.h).
// What passes it cannot overflow anywhere in the level-up rules, the tree or the search, and the
// work of growing its tree depends on the depth asked for, never on a number inside the hero.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/foundation/Errors.h"

namespace tarvisk {

class THeroItem;

// A value of a hero that cannot be used: `place` with the kind, the hero, the key of the file that
// holds the value, and the value.
ErrorDetail HeroValueDetail(ErrorKind kind, const THeroItem& hero, ErrorDetail place, std::string_view key,
                            int64_t value);

// A RangeError that begins with `where` (the file and section, or the scan) and names the hero,
// the field and the value, when a level, attribute, mastery, Learning point or id is outside
// the game's range. Ids are checked only when the hero has rules: a code the database does not
// know is refused. The error's detail is `place` (the file and the section, when from a file)
// with the hero, the key of the file that holds the value, and the value.
void CheckHeroRanges(const THeroItem& hero, const std::string& where, const ErrorDetail& place = {});

}  // namespace tarvisk
