// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which language the game's texts are in. A game installation has the texts of one language;
// the import puts them into the language folder of that language.

#include <string>
#include <vector>

namespace tarvisk {

// The Windows primary language identifier of the texts (UTF-8): Russian for texts mostly in
// Cyrillic, Chinese for ideographs, otherwise the Latin-script language whose most common words
// occur most often (English, German, French, Spanish, Italian, Polish, Czech). 0 when the texts
// give no clear answer.
int RecognizeTextLanguage(const std::vector<std::string>& texts);

}  // namespace tarvisk
