#pragma once
// The part of start-up that needs no window: folders, languages and settings.

#include "foundation/Folders.h"

namespace tarvisk {

// Fixes the folders, reads "Lang.ini", the settings (choosing a language on the first run and
// writing the settings at once then) and the interface texts of all languages.
// userPrimaryLanguage is the Windows primary language id of the user's locale.
void StartProgram(const ProgramFolders& folders, int userPrimaryLanguage);

}  // namespace tarvisk
