// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/towns/TownItem.h"

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

constexpr const char* kCrLf = "\r\n";

// File keys of the four lists, in list order.
constexpr std::array<const char*, kTownSpellListCount> kListKeys = {"MagSpells", "LibSpells", "RunSpells", "OrcSpells"};

TGuildTable EmptyTable() {
    TGuildTable table;
    for (auto& level : table) level.fill(-1);
    return table;
}

// Places each known spell of level 1..5 into its level: an adventure spell into place 4 when
// that is free, any other spell into the first free place of 1..3. First come, first kept.
TGuildTable ArrangeGuild(const std::vector<int32_t>& codes, const TRefArray& db) {
    TGuildTable table = EmptyTable();
    for (int32_t code : codes) {
        const TSpellItem* spell = db.Spell(code);
        if (!spell || spell->Level < 1 || spell->Level > kGuildLevels) continue;
        auto& level = table[spell->Level - 1];
        if (spell->IsAdventure) {
            if (IsNone(level[kAdventurePlace - 1])) level[kAdventurePlace - 1] = code;
            continue;
        }
        for (int place = 0; place < kAdventurePlace - 1; ++place) {
            if (!IsNone(level[place])) continue;
            level[place] = code;
            break;
        }
    }
    return table;
}

std::vector<int32_t>& ListOf(TTownItem& town, int list) {
    switch (list) {
        case MagList: return town.MagSpells;
        case LibList: return town.LibSpells;
        case RunList: return town.RunSpells;
        default: return town.OrcSpells;
    }
}

}  // namespace

const std::vector<int32_t>& TTownItem::SpellList(int list) const {
    switch (list) {
        case MagList: return MagSpells;
        case LibList: return LibSpells;
        case RunList: return RunSpells;
        case OrcList: return OrcSpells;
        default: throw RangeError("Town spell list " + std::to_string(list) + " does not exist");
    }
}

void TTownItem::FromRecord(const scan::TTown& record) {
    Name = record.Name;
    Race = record.Race;
    MagSpells = record.MagSpell;
    LibSpells = record.LibSpell;
    RunSpells = record.RunSpell;
    OrcSpells = record.OrcSpell;
}

void TTownItem::LoadFromIni(const IniFile& file, const std::string& section) {
    Name = file.ReadString(section, "Name", "");
    Race = file.ReadInteger(section, "Race", 0);
    for (int list = 0; list < kTownSpellListCount; ++list)
        ListOf(*this, list) = ParseIntList(file.ReadString(section, kListKeys[list], ""));
}

void TTownItem::SaveToIni(IniFile& file, const std::string& section) const {
    file.WriteString(section, "Name", Name);
    file.WriteInteger(section, "Race", Race);
    for (int list = 0; list < kTownSpellListCount; ++list)
        file.WriteString(section, kListKeys[list], JoinIntList(SpellList(list)));
}

void TTownItem::ComputeGuildTables() const {
    for (int list = 0; list < kTownSpellListCount; ++list)
        std::call_once(computed_[list], [&] { tables_[list] = ArrangeGuild(SpellList(list), *db_); });
}

const TGuildTable& TTownItem::GuildTable(int list) const {
    SpellList(list);  // refuses a list number outside 0..3
    ComputeGuildTables();
    return tables_[list];
}

// The heading and one line per level that has a spell with a name; empty when no level has.
std::string TTownItem::GuildBlock(int list, int heading) const {
    std::string lines;
    const TGuildTable& table = GuildTable(list);
    for (int level = 0; level < kGuildLevels; ++level) {
        std::string names;
        for (int32_t code : table[level]) {
            std::string name = db_->SpellText(code, false);
            if (name.empty()) continue;
            if (!names.empty()) names += ", ";
            names += name;
        }
        if (!names.empty()) lines += std::to_string(level + 1) + ": " + names + kCrLf;
    }
    if (lines.empty()) return {};
    return LangText(heading) + ": " + kCrLf + lines;
}

TownTypeLists ListsOfTownType(int32_t townType) {
    TownTypeLists lists;
    lists.Guild = townType == kOrcTownType ? OrcList : MagList;
    lists.GuildHeading = townType == kOrcTownType ? itext::OrcList : itext::MageGuild;
    lists.HasLibrary = townType == kLibraryTownType || townType == kRuneTownType;
    lists.Library = townType == kRuneTownType ? RunList : LibList;
    lists.LibraryHeading = townType == kRuneTownType ? itext::RuneList : itext::Library;
    return lists;
}

std::string TTownItem::TownReport() const {
    ComputeGuildTables();
    const TownTypeLists lists = ListsOfTownType(Race);
    std::string text = Name + " (" + db_->TownTypeText(Race) + ")" + kCrLf + kCrLf;
    text += GuildBlock(lists.Guild, lists.GuildHeading);
    if (lists.HasLibrary) text += kCrLf + GuildBlock(lists.Library, lists.LibraryHeading);
    return text;
}

std::string TownSection(int position) { return "Town" + std::to_string(position); }

TTownItem& TTownArray::Add() {
    towns_.push_back(std::make_unique<TTownItem>(*db_));
    return *towns_.back();
}

void TTownArray::FromRecords(const scan::TTownArr& records) {
    for (size_t i = 0; i < records.size(); ++i) {
        TTownItem& town = Add();
        town.FromRecord(records[i]);
        if (town.Name.empty()) town.Name = "Town-" + std::to_string(i + 1);
    }
}

void TTownArray::LoadFromIni(const IniFile& file) {
    for (int i = 0; i < kMaxTownSections; ++i) {
        std::string section = TownSection(i);
        if (!file.SectionExists(section)) break;
        Add().LoadFromIni(file, section);
    }
}

void TTownArray::EraseSections(IniFile& file) {
    for (int i = 0; i < kMaxTownSections; ++i) file.EraseSection(TownSection(i));
}

void TTownArray::SaveToIni(IniFile& file) const {
    EraseSections(file);
    for (int i = 0; i < Count(); ++i) (*this)[i].SaveToIni(file, TownSection(i));
}

std::string TTownArray::TownsReport() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) text += DoubleRule() + kCrLf;
        text += (*this)[i].TownReport();
    }
    return text;
}

}  // namespace tarvisk
