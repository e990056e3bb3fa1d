// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three interface languages: their folders, their numbered interface texts and time words,
// and the current language.
//
// Threads: the language files are read once at start-up, before other threads word texts; from
// then on only the current language changes (by the window's language buttons), and it may change
// while other threads read texts: LangText, LangTime and every entry's text read it once per call.

#include <array>
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

constexpr int kLanguageCount = 3;

// The list of languages in LangRoot, and the program's own files in each language folder
// (besides them a language folder holds the game's texts).
inline constexpr std::string_view kLangIniFileName = "Lang.ini";
inline constexpr std::string_view kInterfaceFileName = "Interface.ini";
inline constexpr std::string_view kFlagFileName = "Flag.bmp";

// One line of "Lang.ini".
struct TLangParam {
    std::string Path;   // folder of the language under LangRoot
    std::string Title;  // hint of the language's button
    int Code = 0;       // Windows primary language identifier (low ten bits of a locale id)
};

// The words a duration is spelled with (section "Time" of "Interface.ini").
struct TLangTime {
    std::string Day, Hour, Minute, Second;
};

// Texts of one language: numbered interface texts and time words.
struct LanguageTexts {
    std::vector<std::string> Interface{std::string{}};
    TLangTime Time;

    // The numbered text; empty for a number outside the table.
    const std::string& Text(int number) const;
};

// The current language number: switched by one thread, read by any. It reads and assigns like
// an int.
class CurrentLanguage {
public:
    CurrentLanguage(int id = -1) noexcept : id_(id) {}
    CurrentLanguage(const CurrentLanguage& other) noexcept : id_(static_cast<int>(other)) {}
    CurrentLanguage& operator=(const CurrentLanguage& other) noexcept { return *this = static_cast<int>(other); }
    CurrentLanguage& operator=(int id) noexcept {
        id_.store(id, std::memory_order_relaxed);
        return *this;
    }
    operator int() const noexcept { return id_.load(std::memory_order_relaxed); }

private:
    std::atomic<int> id_;
};

// The process-wide language state. Language numbers are 1..3.
struct LanguageSet {
    std::array<TLangParam, kLanguageCount + 1> Params;    // index 1..3
    std::array<LanguageTexts, kLanguageCount + 1> Texts;  // index 1..3
    CurrentLanguage LangId = -1;                          // -1 until a language is chosen

    const TLangParam& Param(int lang) const { return Params.at(lang); }
    const LanguageTexts& Current() const;
    // LangRoot / Path of the language.
    std::filesystem::path LanguageFolder(int lang) const;
};

LanguageSet& Languages();

// Numbered texts stop at the first missing number or after this one.
constexpr int kMaxInterfaceText = 999;

// Reads "Lang.ini" in LangRoot: folder, title and code of each language.
void ReadLangIni(LanguageSet& set, const std::filesystem::path& langRoot);

// Reads every language's "Interface.ini": the numbered texts up to the first gap, and the
// time words. A missing file leaves one empty text.
void ReadInterfaceTexts(LanguageSet& set, const std::filesystem::path& langRoot);

// Only when no language is chosen: the first language whose code is the user's primary
// language, else language 1. Returns true when it chose (the settings are then due a write).
bool ChooseLanguage(LanguageSet& set, int userPrimaryLanguage);

// A stored language outside 1..3 counts as not chosen.
int SanitizeLangId(int langId);

// The Windows primary language identifier of a POSIX locale name such as "ru_RU.UTF-8"; 0 when
// unknown. (UserPrimaryLanguage in Platform.h asks the system for the user's.)
int PrimaryLanguageOfLocale(std::string_view localeName);
// The other way: the ISO 639-1 code ("ru") of a Windows primary language identifier; empty when
// unknown.
std::string_view LanguageCodeOf(int primaryLanguage);

// The numbered text of the current language; empty for a number outside its table or while no
// language is chosen.
const std::string& LangText(int number);

// The word for a second, minute, hour or day in the current language.
const TLangTime& LangTime();

}  // namespace tarvisk
