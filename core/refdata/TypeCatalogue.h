// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type catalogue "types.xml": every symbolic identifier of the game with its integer code,
// in twelve tables, one per catalogue type.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/foundation/GamePath.h"
#include "core/refdata/LoadProblems.h"

namespace tarvisk {

class LoadProgress;

// The twelve tables, in the order they are read.
enum class TypeTable : int {
    HeroClass,
    SkillType,
    SkillID,
    HeroAttribute,
    SpellID,
    ArtifactEffect,
    ArtifactSlot,
    CreatureType,
    WarMachineType,
    TownType,
    WeekType,
    MoonWeekID,
};
constexpr int kTypeTableCount = 12;

// The catalogue's name of the table ("HeroClass", "SkillType", ...).
std::string_view TypeTableName(TypeTable table) noexcept;

// One entry of a code table.
struct TRefItem {
    int32_t Value = -1;
    std::string Name;
};

class TypeCatalogue {
public:
    // Reads all twelve tables from the catalogue file (parsed once); a missing file leaves them
    // empty. Each entry is one progress step.
    void Load(const GameFile& catalogue, LoadProgress& progress, LoadProblemList& problems);
    void Clear();

    // The code of the first entry, in catalogue order, whose name is exactly this; -1 when none.
    int32_t CodeOf(std::string_view name, TypeTable table) const;
    // The name of the last entry whose code is this; nothing when none.
    const std::string* NameOf(int32_t code, TypeTable table) const;

    const std::vector<TRefItem>& Entries(TypeTable table) const { return tables_[Index(table)].entries; }

private:
    struct Table {
        std::vector<TRefItem> entries;
        // Built after reading: the same answers as a walk through the entries, without the walk.
        std::unordered_map<std::string, int32_t> codeByName;  // first entry of the name
        std::unordered_map<int32_t, size_t> lastIndexByCode;  // last entry of the code
    };
    static constexpr size_t Index(TypeTable table) noexcept { return static_cast<size_t>(table); }
    void IndexTables();

    std::array<Table, kTypeTableCount> tables_;
};

}  // namespace tarvisk
