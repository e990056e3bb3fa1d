// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's settings: section "Common" of "Tarvisk.ini".

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"

namespace tarvisk {

struct Settings {
    bool ShowChain = true;
    bool ShowSkill = true;
    bool ShowHint = true;
    bool HintAbsolute = true;           // tree texts mark the path to the ultimate ability
    bool HintLevel = true;              // tree texts carry the hero level
    int MaxFind = kDefaultSearchDepth;  // search depth in levels
    int HintWidth = 300;                // widest hint window, pixels; only edited in the file
    int HintPause = 300000;             // how long a hint stays, milliseconds; only edited in the file
    int MaxProgress = 0;                // steps the last reference load took; 0 = not counted yet
    int LangId = -1;                    // current language, -1 = not chosen
    // Threads a search may use, 0 = one per core. Only edited in the file and never written, so
    // the ten keys above stay the file's own.
    int SearchThreads = 0;

    bool operator==(const Settings&) const = default;
};

// What the settings file is called in messages about it ("settings file"); other parts of the
// program that keep a section of their own in it name it the same way.
inline constexpr std::string_view kSettingsKind = "settings file";

// "Tarvisk.ini" among the user's files (Folders.h): where it is written, and where it is read (the
// written copy first).
std::filesystem::path SettingsFile(const ProgramFolders& folders);
std::filesystem::path SettingsFileToRead(const ProgramFolders& folders);

// Reads the ten keys and SearchThreads with their defaults; a missing file gives all defaults. A stored language
// outside 1..3 counts as not chosen; a stored depth, hint width or pause, progress count or
// thread count outside its range is read as its nearest end. A damaged file (UserIniFile.h) gives
// all defaults and is left as it is; `refusal` (when given) says why, else it is emptied.
Settings ReadSettings(const std::filesystem::path& file, ErrorNote* refusal = nullptr);

// Writes the ten keys in their fixed order, keeping everything else in the file, and replaces
// the file atomically; a damaged file is first kept as "Tarvisk.ini.damaged". An InputError when
// the file cannot be written.
void WriteSettings(const std::filesystem::path& file, const Settings& settings);

// The settings in force and the file they live in: read at start-up, written when they change
// (not at exit). The window owns one and hands it to what needs a setting. Not for several
// threads at once.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)), readFrom_(file_) {}
    // Settings written to one file and read from another while that one does not exist yet.
    SettingsStore(std::filesystem::path file, std::filesystem::path readFrom)
        : file_(std::move(file)), readFrom_(std::move(readFrom)) {}
    // The user's settings of the folders.
    static SettingsStore Of(const ProgramFolders& folders) {
        return SettingsStore(SettingsFile(folders), SettingsFileToRead(folders));
    }

    const std::filesystem::path& File() const noexcept { return file_; }
    Settings& Values() noexcept { return values_; }
    const Settings& Values() const noexcept { return values_; }

    // The values become the file's; Refusal() says why a damaged file gave the defaults instead.
    void Read() { values_ = ReadSettings(readFrom_, &refusal_); }
    const ErrorNote& Refusal() const noexcept { return refusal_; }
    // Writes the values; while initializing only when forced.
    void Write(bool force = false) const;

    // The steps a reference load counted become MaxProgress, the next load's calibration.
    void RecordLoadSteps(int64_t steps) noexcept;

    // While set (start-up reads the settings first), Write writes only when forced.
    void SetInitializing(bool initializing) noexcept { initializing_ = initializing; }
    bool Initializing() const noexcept { return initializing_; }

private:
    std::filesystem::path file_;
    std::filesystem::path readFrom_;
    Settings values_;
    ErrorNote refusal_;
    bool initializing_ = false;
};

}  // namespace tarvisk
