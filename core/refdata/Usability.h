// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether loaded reference data can predict level-ups: what the level-up rules need and a data
// folder may lack (a missing catalogue, skill table or hero-class table).

#include <string>
#include <vector>

namespace tarvisk {

class TRefArray;

// What the data lacks for any use, one line each (the type catalogue, the skill table); empty
// when it has both.
std::vector<std::string> MissingEssentials(const TRefArray& refs);

// What the data lacks for predictions, one line each (the essentials and the hero-class table);
// empty when it is usable.
std::vector<std::string> MissingForPredictions(const TRefArray& refs);

}  // namespace tarvisk
