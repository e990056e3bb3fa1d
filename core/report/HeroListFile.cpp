// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/HeroListFile.h"

#include <charconv>
#include <optional>
#include <set>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"
#include "core/hero/LevelUpRules.h"

namespace tarvisk {

namespace {

constexpr const char* kGeneralSection = "General";
constexpr const char* kGameDayKey = "GameDay";
constexpr const char* kHeroListKind = "hero list file";

// Every file the program saves has "General"; older ones may hold only lists.
bool HasHeroListSection(const IniFile& file) {
    return file.SectionExists(kGeneralSection) || file.SectionExists("Hero0") || file.SectionExists("Town0") ||
           file.SectionExists("Week");
}

// "hero 2 "Ann\uFFFD"": a hero of the file, for a warning.
std::string HeroMention(const THeroArray& heroes, int n) {
    return "hero " + std::to_string(n) + " \"" + EscapeControls(heroes[n].Nick) + "\"";
}

// One warning for the names whose bad bytes were replaced: a damaged name is read, not refused.
std::optional<ErrorNote> DamagedNamesWarning(const std::filesystem::path& path, const IniFile& file,
                                             const THeroArray& heroes) {
    std::string damaged;
    ErrorDetail detail = FileDetail(ErrorKind::NamesNotUtf8, path);
    for (int n = 0; n < heroes.Count(); ++n) {
        if (!file.KeyHadBadBytes(HeroSection(n), "Nick")) continue;
        damaged += (damaged.empty() ? "" : ", ") + HeroMention(heroes, n);
        detail.Names.push_back(EscapeControls(heroes[n].Nick));
    }
    if (damaged.empty()) return std::nullopt;
    return ErrorNote{Utf8FromPath(path) + ": the name of " + damaged +
                         " held bytes that are not UTF-8; they are shown as \"\uFFFD\" (the file is read as UTF-8)",
                     std::move(detail)};
}

// The hero sections past the list's last place ("Hero101", ...), each once.
size_t HeroSectionsPastTheList(const IniFile& file) {
    std::set<int64_t> past;
    for (const std::string& name : file.SectionNames()) {
        if (name.size() <= 4 || !EqualsNoCase(name.substr(0, 4), "Hero")) continue;
        const std::string_view digits = std::string_view(name).substr(4);
        int64_t n = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (error == std::errc{} && end == digits.data() + digits.size() && n >= kMaxHeroSections) past.insert(n);
    }
    return past.size();
}

std::optional<ErrorNote> DroppedHeroesWarning(const std::filesystem::path& path, const IniFile& file,
                                              const THeroArray& heroes) {
    if (heroes.Count() < kMaxHeroSections) return std::nullopt;
    const size_t dropped = HeroSectionsPastTheList(file);
    if (dropped == 0) return std::nullopt;
    ErrorDetail detail = FileDetail(ErrorKind::HeroesPastList, path);
    detail.Count = static_cast<int64_t>(dropped);
    detail.Limit = kMaxHeroSections;
    return ErrorNote{Utf8FromPath(path) + ": the file holds " + std::to_string(dropped) +
                         " heroes more than the list's " + std::to_string(kMaxHeroSections) + "; they are not read",
                     std::move(detail)};
}

}  // namespace

void SaveHeroListFile(const std::filesystem::path& path, int32_t gameDay, const THeroArray* heroes,
                      const TTownArray* towns, const TWeekArray* weeks) {
    IniFile file(path);
    file.WriteInteger(kGeneralSection, kGameDayKey, gameDay);
    // A missing list is saved as an empty one, which erases what an older save left behind.
    if (heroes) heroes->SaveToIni(file);
    else THeroArray(nullptr).SaveToIni(file);
    if (towns) towns->SaveToIni(file);
    else TTownArray::EraseSections(file);
    if (weeks) weeks->SaveToIni(file);
    else TWeekArray::EraseSection(file);
    file.Save();
}

HeroListContents LoadHeroListFile(const std::filesystem::path& path, const LevelUpRules& rules,
                                  scan::ScanState& state) {
    const std::string bytes = ReadInputFile(path, kHeroListKind, kMaxHeroListFileSize);
    CheckIniText(bytes, path, kHeroListKind, false);
    const IniFile file(path, bytes);
    if (!HasHeroListSection(file))
        throw InputError(
            QuotedPath(path) + " is not a " + kHeroListKind + ": it has no \"General\", hero, town or week section",
            FileDetail(ErrorKind::NoListSections, path));
    HeroListContents contents;
    const int32_t gameDay = file.ReadInteger(kGeneralSection, kGameDayKey, scan::UnknownGameDay);

    contents.Heroes = std::make_unique<THeroArray>(&rules);
    try {
        contents.Heroes->LoadFromIni(file);
    } catch (const DataError& e) {
        throw DataError(Utf8FromPath(path) + ": " + e.what(), e.Detail());
    }
    contents.Heroes->UpdateAllUnlockedPerks();
    if (auto warning = DamagedNamesWarning(path, file, *contents.Heroes)) contents.Warnings.push_back(*warning);
    if (auto warning = DroppedHeroesWarning(path, file, *contents.Heroes)) contents.Warnings.push_back(*warning);

    contents.Towns = std::make_unique<TTownArray>(rules.Db());
    contents.Towns->LoadFromIni(file);
    contents.Weeks = std::make_unique<TWeekArray>(rules.Db());
    contents.Weeks->LoadFromIni(file);
    state.SetGameDay(gameDay);
    return contents;
}

}  // namespace tarvisk
