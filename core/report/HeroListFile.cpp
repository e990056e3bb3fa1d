// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/HeroListFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/Errors.h"
#include "foundation/IniFile.h"
#include "hero/LevelUpRules.h"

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
        throw InputError("\"" + path.string() + "\" is not a " + kHeroListKind +
                         ": it has no \"General\", hero, town or week section");
    HeroListContents contents;
    const int32_t gameDay = file.ReadInteger(kGeneralSection, kGameDayKey, scan::UnknownGameDay);

    contents.Heroes = std::make_unique<THeroArray>(&rules);
    try {
        contents.Heroes->LoadFromIni(file);
    } catch (const DataError& e) {
        throw DataError(path.string() + ": " + e.what());
    }
    contents.Heroes->UpdateAllUnlockedPerks();

    contents.Towns = std::make_unique<TTownArray>(rules.Db());
    contents.Towns->LoadFromIni(file);
    contents.Weeks = std::make_unique<TWeekArray>(rules.Db());
    contents.Weeks->LoadFromIni(file);
    state.SetGameDay(gameDay);
    return contents;
}

}  // namespace tarvisk
