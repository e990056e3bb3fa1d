// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of start-up that needs no window: folders, the skill panel's background, languages and
// settings, and the window caption's version fields.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/foundation/Folders.h"
#include "core/foundation/Settings.h"

namespace tarvisk {

// The skill panel's background below the data folder: one of the program's own pictures.
inline constexpr std::string_view kSkillPlacePicture = "\\Misc\\SkillPlace.bmp";

// The program's own version and the one game version it knows, as the caption shows them.
constexpr std::string_view kProgramVersion = TARVISK_VERSION;
constexpr std::string_view kGameVersion = "3.1";

// What start-up found, and what it could not do without the program having to stop.
struct StartResult {
    std::filesystem::path Background;  // the skill panel's background, found without regard to letter case
    ErrorNote SettingsNotWritten;      // why the first run's settings could not be written; empty when they were
    ErrorNote SettingsRefused;         // why a damaged settings file gave the defaults; empty when it was read
};

// Fixes the folders, checks the skill panel's background (Misc\SkillPlace.bmp in the data folder;
// without it start-up ends through Fatal with "Need File: " and the full path), reads "Lang.ini",
// the settings from their store (choosing a language on the first run and writing the settings
// at once then) and the interface texts of all languages into the process's language set. A
// settings file that cannot be written does not stop start-up: the program runs with the
// settings it has. userPrimaryLanguage is the Windows primary language id of the user's locale.
StartResult StartProgram(const ProgramFolders& folders, int userPrimaryLanguage, SettingsStore& settings);

// The skill panel's background in the data folder; Fatal ("Need File: <path>") when it is missing.
std::filesystem::path CheckSkillPanelBackground(const std::filesystem::path& dataFolder);

// The main window's caption from its template (interface text 0): every "<SelfVer>" becomes the
// program's version, then every "<GameVer>" the game's, letter case ignored.
std::string MainWindowCaption(std::string_view captionTemplate);

}  // namespace tarvisk
