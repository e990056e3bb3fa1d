// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The towns of the current game: each town's name, type and four spell lists as the game
// delivers them, and the guild tables the views and the report arrange those spells into.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/ScanRecords.h"

namespace tarvisk {

class IniFile;
class TRefArray;

// A guild table: levels 1..5 by places 1..4 (index [level - 1][place - 1]). Places 1..3 hold the
// level's ordinary spells, place 4 its adventure spell; a free cell holds -1.
constexpr int kGuildLevels = 5;
constexpr int kGuildPlaces = 4;
constexpr int kAdventurePlace = 4;
using TGuildTable = std::array<std::array<int32_t, kGuildPlaces>, kGuildLevels>;

// The four spell lists of a town, in the order of their guild tables and file keys.
enum TownSpellList : int { MagList = 0, LibList = 1, RunList = 2, OrcList = 3 };
constexpr int kTownSpellListCount = 4;

// Town types whose towns have more than the mage guild to report.
constexpr int32_t kLibraryTownType = 5;  // adds the library
constexpr int32_t kRuneTownType = 9;     // adds the rune list
constexpr int32_t kOrcTownType = 10;     // the orc list instead of the mage guild

// The spell lists a town of a type shows, with their headings (interface text numbers): its guild
// (the orc list for the orc type, the mage guild's for every other) and, for the two types that
// have one, its library (the library list of type 5, the rune list of type 9).
struct TownTypeLists {
    TownSpellList Guild = MagList;
    int GuildHeading = 0;
    bool HasLibrary = false;
    TownSpellList Library = LibList;  // when it has one
    int LibraryHeading = 0;           // when it has one
};
TownTypeLists ListsOfTownType(int32_t townType);

// Town sections are "Town0".."Town100"; at most this many are read back.
constexpr int kMaxTownSections = 101;

class TTownItem {
public:
    explicit TTownItem(const TRefArray& db) : db_(&db) {}

    std::string Name;
    int32_t Race = 1;  // town type code
    std::vector<int32_t> MagSpells;
    std::vector<int32_t> LibSpells;
    std::vector<int32_t> RunSpells;
    std::vector<int32_t> OrcSpells;

    const TRefArray& Db() const noexcept { return *db_; }
    const std::vector<int32_t>& SpellList(int list) const;

    void FromRecord(const scan::TTown& record);
    // Missing keys give the defaults: no name, type 0, empty lists.
    void LoadFromIni(const IniFile& file, const std::string& section);
    void SaveToIni(IniFile& file, const std::string& section) const;

    // Arranges every list whose table is not computed yet. A table is computed once for the life
    // of the town: the town is filled once and never changes afterwards. Safe to call from several
    // threads at once (the first call of each list computes it, the others wait for it).
    void ComputeGuildTables() const;
    // The table of list 0..3 (MagList..OrcList), computed on first use; thread-safe as above.
    const TGuildTable& GuildTable(int list) const;

    // The town's part of the text report; every line ends with CR LF.
    std::string TownReport() const;

private:
    std::string GuildBlock(int list, int heading) const;

    const TRefArray* db_;
    mutable std::array<std::once_flag, kTownSpellListCount> computed_;
    mutable std::array<TGuildTable, kTownSpellListCount> tables_{};
};

class TTownArray {
public:
    explicit TTownArray(const TRefArray& db) : db_(&db) {}

    int Count() const noexcept { return static_cast<int>(towns_.size()); }
    TTownItem& operator[](int i) { return *towns_.at(i); }
    const TTownItem& operator[](int i) const { return *towns_.at(i); }
    TTownItem& Add();

    // One town per scanned record, in order; a town without a name becomes "Town-" followed by
    // its position counted from 1.
    void FromRecords(const scan::TTownArr& records);

    // Reads "Town0", "Town1", ... up to the first missing section, at most kMaxTownSections.
    void LoadFromIni(const IniFile& file);
    // Erases "Town0".."Town100", then writes every town into "Town" + its position.
    void SaveToIni(IniFile& file) const;
    // Erases "Town0".."Town100": what saving an empty list does.
    static void EraseSections(IniFile& file);

    // The town reports in list order, a double rule line between two towns.
    std::string TownsReport() const;

private:
    const TRefArray* db_;
    std::vector<std::unique_ptr<TTownItem>> towns_;
};

// "Town" + the position in decimal.
std::string TownSection(int position);

}  // namespace tarvisk
