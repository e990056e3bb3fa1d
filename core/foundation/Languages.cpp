// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Languages.h"

#include <string_view>
#include <utility>

#include "core/foundation/Folders.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

namespace tarvisk {

namespace {

const std::string kEmpty;

bool IsLanguage(int lang) { return lang >= 1 && lang <= kLanguageCount; }

}  // namespace

LanguageSet& Languages() {
    static LanguageSet set;
    return set;
}

const LanguageTexts& LanguageSet::Current() const {
    static const LanguageTexts none;
    const int lang = LangId;
    return IsLanguage(lang) ? Texts[lang] : none;
}

std::filesystem::path LanguageSet::LanguageFolder(int lang) const {
    return LangRoot() / PathFromUtf8(Params.at(lang).Path);
}

void ReadLangIni(LanguageSet& set, const std::filesystem::path& langRoot) {
    IniFile ini(langRoot / kLangIniFileName);
    for (int n = 1; n <= kLanguageCount; ++n) {
        std::string key = std::to_string(n);
        set.Params[n].Path = ini.ReadString("Path", key, "");
        set.Params[n].Title = ini.ReadString("Title", key, "");
        set.Params[n].Code = ini.ReadInteger("Code", key, 0);
    }
}

void ReadInterfaceTexts(LanguageSet& set, const std::filesystem::path& langRoot) {
    for (int n = 1; n <= kLanguageCount; ++n) {
        IniFile ini(langRoot / PathFromUtf8(set.Params[n].Path) / kInterfaceFileName);
        int count = 0;
        while (count <= kMaxInterfaceText && ini.KeyExists("Interface", std::to_string(count))) ++count;
        LanguageTexts& texts = set.Texts[n];
        texts.Interface.assign(count > 0 ? count : 1, std::string{});
        for (int i = 0; i < count; ++i) texts.Interface[i] = ini.ReadString("Interface", std::to_string(i), "");
        texts.Time.Day = ini.ReadString("Time", "Day", "");
        texts.Time.Hour = ini.ReadString("Time", "Hour", "");
        texts.Time.Minute = ini.ReadString("Time", "Minute", "");
        texts.Time.Second = ini.ReadString("Time", "Second", "");
    }
}

int SanitizeLangId(int langId) { return IsLanguage(langId) ? langId : -1; }

bool ChooseLanguage(LanguageSet& set, int userPrimaryLanguage) {
    if (set.LangId != -1) return false;
    set.LangId = 1;
    for (int n = 1; n <= kLanguageCount; ++n) {
        if (set.Params[n].Code == userPrimaryLanguage) {
            set.LangId = n;
            break;
        }
    }
    return true;
}

namespace {
// ISO 639-1 language codes and the Windows primary language identifiers; the first of several
// codes with one identifier is the one a language is named by.
constexpr std::pair<std::string_view, int> kPrimaryIds[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
    {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A},
    {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"be", 0x23},
    {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"vi", 0x2A}, {"ka", 0x37}, {"kk", 0x3F},
};
}  // namespace

int PrimaryLanguageOfLocale(std::string_view localeName) {
    // The language part of "ll_CC.encoding@modifier".
    std::string_view lang = localeName.substr(0, localeName.find_first_of("_.@"));
    for (const auto& [name, id] : kPrimaryIds)
        if (EqualsNoCase(name, lang)) return id;
    return 0;
}

std::string_view LanguageCodeOf(int primaryLanguage) {
    for (const auto& [name, id] : kPrimaryIds)
        if (id == primaryLanguage) return name;
    return {};
}

const std::string& LanguageTexts::Text(int number) const {
    if (number < 0 || number >= static_cast<int>(Interface.size())) return kEmpty;
    return Interface[number];
}

const std::string& LangText(int number) { return Languages().Current().Text(number); }

const TLangTime& LangTime() { return Languages().Current().Time; }

}  // namespace tarvisk
