#include "foundation/Settings.h"

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"

namespace tarvisk {

namespace {
constexpr const char* kSection = "Common";
}

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

bool& Initializing() {
    static bool initializing = false;
    return initializing;
}

std::filesystem::path SettingsFile() { return ProgramFolder() / "Tarvisk.ini"; }

Settings ReadSettings(const std::filesystem::path& file) {
    IniFile ini(file);
    Settings d;  // defaults
    Settings s;
    s.ShowChain = ini.ReadBool(kSection, "ShowChain", d.ShowChain);
    s.ShowSkill = ini.ReadBool(kSection, "ShowSkill", d.ShowSkill);
    s.ShowHint = ini.ReadBool(kSection, "ShowHint", d.ShowHint);
    s.HintAbsolute = ini.ReadBool(kSection, "HintAbsolute", d.HintAbsolute);
    s.HintLevel = ini.ReadBool(kSection, "HintLevel", d.HintLevel);
    s.MaxFind = ini.ReadInteger(kSection, "MaxFind", d.MaxFind);
    s.HintWidth = ini.ReadInteger(kSection, "HintWidth", d.HintWidth);
    s.HintPause = ini.ReadInteger(kSection, "HintPause", d.HintPause);
    s.MaxProgress = ini.ReadInteger(kSection, "MaxProgress", d.MaxProgress);
    s.LangId = SanitizeLangId(ini.ReadInteger(kSection, "LangId", d.LangId));
    return s;
}

void WriteSettings(const std::filesystem::path& file, const Settings& s, bool force) {
    if (Initializing() && !force) return;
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

}  // namespace tarvisk
