#pragma once
// The user's settings: section "Common" of "Tarvisk.ini" in the program folder.

#include <filesystem>

namespace tarvisk {

struct Settings {
    bool ShowChain = true;
    bool ShowSkill = true;
    bool ShowHint = true;
    bool HintAbsolute = true;  // tree texts mark the path to the ultimate ability
    bool HintLevel = true;     // tree texts carry the hero level
    int MaxFind = 10;          // search depth in levels
    int HintWidth = 300;       // widest hint window, pixels; only edited in the file
    int HintPause = 300000;    // how long a hint stays, milliseconds; only edited in the file
    int MaxProgress = 0;       // steps the last reference load took; 0 = not counted yet
    int LangId = -1;           // current language, -1 = not chosen

    bool operator==(const Settings&) const = default;
};

// The process-wide settings, mirrored by the window's controls.
Settings& CurrentSettings();

// While set, settings are written only when forced (start-up reads them first).
bool& Initializing();

std::filesystem::path SettingsFile();  // ProgramFolder / "Tarvisk.ini"

// Reads the ten keys with their defaults; a missing file gives all defaults. A stored language
// outside 1..3 counts as not chosen.
Settings ReadSettings(const std::filesystem::path& file);

// Writes the ten keys in their fixed order, keeping everything else in the file. Does nothing
// while Initializing unless forced. An InputError when the file cannot be written.
void WriteSettings(const std::filesystem::path& file, const Settings& settings, bool force);

}  // namespace tarvisk
