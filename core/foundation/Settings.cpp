// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Settings.h"

#include <algorithm>
#include <cstdint>

#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/foundation/UserIniFile.h"

namespace tarvisk {

namespace {
constexpr const char* kSection = "Common";
constexpr const char* kSettingsFileName = "Tarvisk.ini";

// Each value edited only in the file is held to what the window can use.
constexpr int kLeastHintWidth = 1;
constexpr int kMostHintWidth = 10000;        // pixels: wider than any screen
constexpr int kMostHintPause = 3600 * 1000;  // milliseconds: an hour
constexpr int kMostSearchThreads = 1024;     // as the tool's --threads

int ReadClamped(const IniFile& ini, const char* key, int fallback, int least, int most) {
    return std::clamp(ini.ReadInteger(kSection, key, fallback), least, most);
}
}  // namespace

std::filesystem::path SettingsFile(const ProgramFolders& folders) { return UserFile(folders, kSettingsFileName); }

std::filesystem::path SettingsFileToRead(const ProgramFolders& folders) {
    return UserFileToRead(folders, kSettingsFileName);
}

Settings ReadSettings(const std::filesystem::path& file, ErrorNote* refusal) {
    UserIni read = ReadUserIni(file, kSettingsKind);
    if (refusal) *refusal = read.Refusal;
    const IniFile& ini = read.File;
    Settings d;  // defaults
    Settings s;
    s.ShowChain = ini.ReadBool(kSection, "ShowChain", d.ShowChain);
    s.ShowSkill = ini.ReadBool(kSection, "ShowSkill", d.ShowSkill);
    s.ShowHint = ini.ReadBool(kSection, "ShowHint", d.ShowHint);
    s.HintAbsolute = ini.ReadBool(kSection, "HintAbsolute", d.HintAbsolute);
    s.HintLevel = ini.ReadBool(kSection, "HintLevel", d.HintLevel);
    s.MaxFind = SearchDepthInRange(ini.ReadInteger(kSection, "MaxFind", d.MaxFind));
    s.HintWidth = ReadClamped(ini, "HintWidth", d.HintWidth, kLeastHintWidth, kMostHintWidth);
    s.HintPause = ReadClamped(ini, "HintPause", d.HintPause, 0, kMostHintPause);
    s.MaxProgress = ReadClamped(ini, "MaxProgress", d.MaxProgress, 0, INT32_MAX);
    s.LangId = SanitizeLangId(ini.ReadInteger(kSection, "LangId", d.LangId));
    s.SearchThreads = ReadClamped(ini, "SearchThreads", d.SearchThreads, 0, kMostSearchThreads);
    return s;
}

void WriteSettings(const std::filesystem::path& file, const Settings& s) {
    IniFile ini = UserIniForWrite(file, kSettingsKind);
    ini.WriteBool(kSection, "ShowChain", s.ShowChain);
    ini.WriteBool(kSection, "ShowSkill", s.ShowSkill);
    ini.WriteBool(kSection, "ShowHint", s.ShowHint);
    ini.WriteBool(kSection, "HintAbsolute", s.HintAbsolute);
    ini.WriteBool(kSection, "HintLevel", s.HintLevel);
    ini.WriteInteger(kSection, "MaxFind", s.MaxFind);
    ini.WriteInteger(kSection, "HintWidth", s.HintWidth);
    ini.WriteInteger(kSection, "HintPause", s.HintPause);
    ini.WriteInteger(kSection, "MaxProgress", s.MaxProgress);
    ini.WriteInteger(kSection, "LangId", s.LangId);
    ini.Save();
}

void SettingsStore::RecordLoadSteps(int64_t steps) noexcept {
    values_.MaxProgress = static_cast<int>(std::clamp<int64_t>(steps, 0, INT32_MAX));
}

void SettingsStore::Write(bool force) const {
    if (initializing_ && !force) return;
    WriteSettings(file_, values_);
}

}  // namespace tarvisk
