// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/FilterTemplate.h"

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// Keys beyond a template's last condition that a save deletes: enough for any template the
// section may have held before.
constexpr int kLeftOverKeys = 101;

int32_t EntryId(const TFilterRow& row) { return row.Entry ? row.Entry->ID : -1; }

}  // namespace

void TFilterTemplate::Clear() {
    Name.clear();
    Race = -1;
    Conditions.clear();
    db_ = nullptr;
}

uint8_t TFilterTemplate::StateOf(int32_t id, int32_t levelIndex) const noexcept {
    for (const TFilterRow& condition : Conditions)
        if (EntryId(condition) == id && condition.LevelIndex == levelIndex) return condition.State;
    return NoCondition;
}

void TFilterTemplate::AddCondition(int32_t levelIndex, int32_t id, uint8_t state) {
    const TLinkItem* entry = db_ && !IsNone(id) ? db_->Skill(id) : nullptr;
    if (!entry) return;
    Conditions.push_back({levelIndex, entry, state, state});
}

void TFilterTemplate::TakeRows(const TMemArray& rows, int32_t race, std::string name) {
    Race = race;
    Name = std::move(name);
    Conditions.clear();
    for (const TFilterRow& row : rows)
        if (row.Pending != NoCondition && row.Entry) AddCondition(row.LevelIndex, row.Entry->ID, row.Pending);
}

void TFilterTemplate::GiveRows(TMemArray& rows) const {
    for (TFilterRow& row : rows) row.Pending = StateOf(EntryId(row), row.LevelIndex);
}

bool TFilterTemplate::MatchesRows(const TMemArray& rows) const {
    for (const TFilterRow& row : rows)
        if (StateOf(EntryId(row), row.LevelIndex) != row.Pending) return false;
    return true;
}

void TFilterTemplate::SaveToIni(IniFile& file, std::string_view section) const {
    file.WriteString(section, "Name", Name);
    file.WriteInteger(section, "Race", Race);
    // Keys are numbered without gaps: reading stops at the first missing key.
    int written = 0;
    for (const TFilterRow& condition : Conditions) {
        if (condition.State == NoCondition) continue;
        file.WriteString(section, std::to_string(written++),
                         JoinIntList({condition.LevelIndex, EntryId(condition), condition.State}));
    }
    for (int j = 0; j < kLeftOverKeys; ++j) file.DeleteKey(section, std::to_string(written + j));
}

void TFilterTemplate::LoadFromIni(const IniFile& file, std::string_view section, std::vector<std::string>* problems) {
    Name = file.ReadString(section, "Name", "");
    Race = file.ReadInteger(section, "Race", 0);
    Conditions.clear();
    std::vector<std::string> keys;  // "[section] key=value" of each condition, for the problems
    auto leftOut = [&](const std::string& where, const std::string& why) {
        if (problems)
            problems->push_back(Utf8FromPath(file.Path().filename()) + ": template \"" + Name + "\" (" + where +
                                "): " + why + ", left out");
    };
    for (int k = 0;; ++k) {
        const std::string key = std::to_string(k);
        if (!file.KeyExists(section, key)) break;
        const std::string value = file.ReadString(section, key, "");
        const std::string where = "[" + std::string(section) + "] " + key + "=" + value;
        const std::vector<int32_t> values = ParseIntList(value);
        // A template holds wanted and unwanted marks only; anything else is damage.
        if (values.size() != 3 || (values[2] != MustNotHave && values[2] != MustHave)) {
            leftOut(where, "not \"level index,id,state\" with the state 0 or 1");
            continue;
        }
        const size_t before = Conditions.size();
        AddCondition(values[0], values[1], static_cast<uint8_t>(values[2]));
        if (Conditions.size() == before) leftOut(where, "the data has no skill or perk " + std::to_string(values[1]));
        else keys.push_back(where);
    }
    // The same entry wanted and unwanted: which of the two was meant cannot be told, so neither
    // is applied (the first one found would otherwise decide).
    std::vector<bool> contradicted(Conditions.size(), false);
    for (size_t a = 0; a < Conditions.size(); ++a)
        for (size_t b = a + 1; b < Conditions.size(); ++b) {
            if (!Contradicts(Conditions[a], Conditions[b])) continue;
            if (!contradicted[a] && !contradicted[b])
                leftOut(keys[a] + ", " + keys[b],
                        std::to_string(EntryId(Conditions[a])) + " is wanted and unwanted at once");
            contradicted[a] = contradicted[b] = true;
        }
    size_t kept = 0;
    for (size_t k = 0; k < Conditions.size(); ++k)
        if (!contradicted[k]) Conditions[kept++] = Conditions[k];
    Conditions.resize(kept);
}

std::filesystem::path SearchIniPath() { return UserFile(Folders(), "Search.ini"); }

std::filesystem::path SearchIniToRead() { return UserFileToRead(Folders(), "Search.ini"); }

namespace {
constexpr std::string_view kTemplateFileKind = "filter template file";
}

UserIni ReadSearchIni() { return ReadUserIni(SearchIniToRead(), kTemplateFileKind); }

IniFile SearchIniForWrite() { return UserIniForWrite(SearchIniPath(), kTemplateFileKind); }

IniFile ReadTemplateFile(const std::filesystem::path& path) {
    constexpr std::string_view kKind = kTemplateFileKind;
    const std::string bytes = ReadInputFile(path, kKind, kMaxTemplateFileSize);
    CheckIniText(bytes, path, kKind, true);
    return IniFile(path, bytes);
}

TemplateList LoadTemplates(const TRefArray& db, const IniFile& file, std::vector<std::string>* problems) {
    TemplateList templates;
    for (int n = 0; n < kMaxTemplateSections; ++n) {
        const std::string section = std::to_string(n);
        if (!file.SectionExists(section)) break;
        auto filter = std::make_unique<TFilterTemplate>(&db);
        filter->LoadFromIni(file, section, problems);
        templates.push_back(std::move(filter));
    }
    return templates;
}

void SaveTemplates(const TemplateList& templates, IniFile& file) {
    for (int n = 0; n < kMaxTemplateSections; ++n) file.EraseSection(std::to_string(n));
    for (size_t n = 0; n < templates.size(); ++n) templates[n]->SaveToIni(file, std::to_string(n));
    file.Save();
}

}  // namespace tarvisk
