// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/TypeCatalogue.h"

#include "core/foundation/Text.h"
#include "core/refdata/LoadProgress.h"
#include "core/refdata/XmlReading.h"

namespace tarvisk {

namespace {

constexpr std::array<std::string_view, kTypeTableCount> kTableNames = {
    "HeroClass",    "SkillType",    "SkillID",        "HeroAttribute", "SpellID",  "ArtifactEffect",
    "ArtifactSlot", "CreatureType", "WarMachineType", "TownType",      "WeekType", "MoonWeekID",
};

// The "Entries" of the first "SharedClasses" Item whose "TypeName" is the type name and that has
// "Entries" at all; a later Item of the same name stands in for one without entries.
pugi::xml_node FindTypeEntries(pugi::xml_node root, std::string_view typeName) {
    for (pugi::xml_node item : root.child("SharedClasses").children("Item")) {
        pugi::xml_node name = item.child("TypeName");
        if (!name || ElementText(name) != typeName) continue;
        if (pugi::xml_node entries = item.child("Entries")) return entries;
    }
    return {};
}

TRefItem ReadRefItem(pugi::xml_node item) {
    TRefItem entry;
    for (pugi::xml_node child : item.children()) {
        std::string_view name = child.name();
        if (name == "Name") entry.Name = ElementText(child);
        else if (name == "Value") entry.Value = ToIntDef(ElementText(child), -1);
    }
    return entry;
}

}  // namespace

std::string_view TypeTableName(TypeTable table) noexcept { return kTableNames[static_cast<size_t>(table)]; }

void TypeCatalogue::Clear() {
    for (Table& table : tables_) table = Table{};
}

void TypeCatalogue::Load(const GameFile& catalogue, LoadProgress& progress, LoadProblemList& problems) {
    Clear();
    XmlFile file;
    if (!ParseGameFile(catalogue, file, problems)) return;
    pugi::xml_node root = file.Root();
    for (int t = 0; t < kTypeTableCount; ++t) {
        pugi::xml_node entries = FindTypeEntries(root, kTableNames[t]);
        if (!entries) continue;
        for (pugi::xml_node item : entries.children("Item")) {
            tables_[t].entries.push_back(ReadRefItem(item));
            progress.StepProgress();
        }
    }
    IndexTables();
}

void TypeCatalogue::IndexTables() {
    for (Table& table : tables_) {
        table.codeByName.reserve(table.entries.size());
        table.lastIndexByCode.reserve(table.entries.size());
        for (size_t i = 0; i < table.entries.size(); ++i) {
            const TRefItem& entry = table.entries[i];
            table.codeByName.try_emplace(entry.Name, entry.Value);
            table.lastIndexByCode[entry.Value] = i;
        }
    }
}

int32_t TypeCatalogue::CodeOf(std::string_view name, TypeTable table) const {
    if (name.empty()) return -1;  // an empty identifier names nothing, even a nameless entry
    const auto& byName = tables_[Index(table)].codeByName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? -1 : it->second;
}

const std::string* TypeCatalogue::NameOf(int32_t code, TypeTable table) const {
    const Table& t = tables_[Index(table)];
    auto it = t.lastIndexByCode.find(code);
    return it == t.lastIndexByCode.end() ? nullptr : &t.entries[it->second].Name;
}

}  // namespace tarvisk
