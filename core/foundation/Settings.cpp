// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/Settings.h"

#include <algorithm>
#include <cstdint>

#include "foundation/IniFile.h"
#include "foundation/Languages.h"

namespace tarvisk {

namespace {
constexpr const char* kSection = "Common";
}

namespace {
constexpr const char* kSettingsFileName = "Tarvisk.ini";
}

std::filesystem::path SettingsFile(const ProgramFolders& folders) { return UserFile(folders, kSettingsFileName); }

std::filesystem::path SettingsFileToRead(const ProgramFolders& folders) {
    return UserFileToRead(folders, kSettingsFileName);
}

Settings ReadSettings(const std::filesystem::path& file) {
    IniFile ini(file);
    Settings d;  // defaults
    Settings s;
    s.ShowChain = ini.ReadBool(kSection, "ShowChain", d.ShowChain);
    s.ShowSkill = ini.ReadBool(kSection, "ShowSkill", d.ShowSkill);
    s.ShowHint = ini.ReadBool(kSection, "ShowHint", d.ShowHint);
    s.HintAbsolute = ini.ReadBool(kSection, "HintAbsolute", d.HintAbsolute);
    s.HintLevel = ini.ReadBool(kSection, "HintLevel", d.HintLevel);
    s.MaxFind = SearchDepthInRange(ini.ReadInteger(kSection, "MaxFind", d.MaxFind));
    s.HintWidth = ini.ReadInteger(kSection, "HintWidth", d.HintWidth);
    s.HintPause = ini.ReadInteger(kSection, "HintPause", d.HintPause);
    s.MaxProgress = ini.ReadInteger(kSection, "MaxProgress", d.MaxProgress);
    s.LangId = SanitizeLangId(ini.ReadInteger(kSection, "LangId", d.LangId));
    s.SearchThreads = ini.ReadInteger(kSection, "SearchThreads", d.SearchThreads);
    return s;
}

void WriteSettings(const std::filesystem::path& file, const Settings& s) {
    IniFile ini(file);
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
