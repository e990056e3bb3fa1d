// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/ClassFilters.h"

#include <algorithm>

#include "core/foundation/IniFile.h"
#include "core/refdata/RefArray.h"
#include "core/search/FilterTemplate.h"

namespace tarvisk {

void ClassFilters::Forget() noexcept {
    for (TMemArray& rows : filters_) rows.clear();
    db_ = nullptr;
}

TMemArray* ClassFilters::RowsOf(int heroClass) noexcept {
    return IsHeroClass(heroClass) ? &filters_[static_cast<size_t>(heroClass)] : nullptr;
}

const TMemArray& ClassFilters::Rows(int heroClass) const noexcept {
    static const TMemArray none;
    return IsHeroClass(heroClass) ? filters_[static_cast<size_t>(heroClass)] : none;
}

FilterPanels ClassFilters::BuildRows(int heroClass) {
    TMemArray* rows = RowsOf(heroClass);
    if (!rows || !db_) return {};
    return BuildFilterRows(*db_, heroClass, *rows);
}

void ClassFilters::SetPending(int heroClass, size_t row, uint8_t state) noexcept {
    if (TMemArray* rows = RowsOf(heroClass); rows && row < rows->size()) (*rows)[row].Pending = state;
}

void ClassFilters::ClearPending(int heroClass) noexcept {
    if (TMemArray* rows = RowsOf(heroClass))
        for (TFilterRow& row : *rows) row.Pending = NoCondition;
}

void ClassFilters::ApplyTemplate(int heroClass, const TFilterTemplate& filter) {
    if (TMemArray* rows = RowsOf(heroClass)) filter.GiveRows(*rows);
}

bool ClassFilters::PendingAllNeutral(int heroClass) const noexcept {
    const TMemArray& rows = Rows(heroClass);
    return std::all_of(rows.begin(), rows.end(), [](const TFilterRow& row) { return row.Pending == NoCondition; });
}

bool ClassFilters::PendingMatches(int heroClass, const TFilterTemplate& filter) const {
    return filter.MatchesRows(Rows(heroClass));
}

void ClassFilters::Confirm(int heroClass) noexcept {
    if (TMemArray* rows = RowsOf(heroClass))
        for (TFilterRow& row : *rows) row.State = row.Pending;
}

void ClassFilters::Revert(int heroClass) noexcept {
    if (TMemArray* rows = RowsOf(heroClass))
        for (TFilterRow& row : *rows) row.Pending = row.State;
}

void ClassFilters::SetState(int heroClass, int32_t id, int masteryIndex, uint8_t state) {
    TMemArray* rows = RowsOf(heroClass);
    if (!rows || !db_) return;
    for (TFilterRow& row : *rows) {
        if (row.Entry->ID != id || row.LevelIndex != masteryIndex) continue;
        row.State = row.Pending = state;
        return;
    }
    if (const TLinkItem* entry = db_->Skill(id)) rows->push_back({masteryIndex, entry, state, state});
}

bool ClassFilters::HasState(int heroClass, int32_t id, int masteryIndex, uint8_t state) const noexcept {
    const TMemArray& rows = Rows(heroClass);
    return std::any_of(rows.begin(), rows.end(), [&](const TFilterRow& row) {
        return row.Entry->ID == id && row.LevelIndex == masteryIndex && row.State == state;
    });
}

namespace {

std::string MarksSection(int heroClass) { return "Marks" + std::to_string(heroClass); }

}  // namespace

std::vector<ClassFilters::Mark> ClassFilters::Marks() const {
    std::vector<Mark> marks;
    for (int heroClass = kFirstHeroClass; heroClass <= kLastHeroClass; ++heroClass)
        for (const TFilterRow& row : Rows(heroClass))
            if (row.State != NoCondition && row.Entry)
                marks.push_back({heroClass, row.Entry->ID, row.LevelIndex, row.State});
    return marks;
}

void ClassFilters::SaveMarks(IniFile& file) const {
    const std::vector<Mark> all = Marks();
    for (int heroClass = kFirstHeroClass; heroClass <= kLastHeroClass; ++heroClass) {
        TFilterTemplate marks(db_);
        marks.Race = heroClass;
        for (const Mark& mark : all)
            if (mark.HeroClass == heroClass) marks.AddCondition(mark.MasteryIndex, mark.Id, mark.State);
        const std::string section = MarksSection(heroClass);
        file.EraseSection(section);
        if (!marks.Conditions.empty()) marks.SaveToIni(file, section);
    }
}

void ClassFilters::RestoreMarks(const IniFile& file) {
    if (!db_) return;
    for (int heroClass = kFirstHeroClass; heroClass <= kLastHeroClass; ++heroClass) {
        TFilterTemplate marks(db_);
        marks.LoadFromIni(file, MarksSection(heroClass));
        for (const TFilterRow& mark : marks.Conditions)
            SetState(heroClass, mark.Entry->ID, mark.LevelIndex, mark.State);
    }
}

std::string ClassFilters::Summary(int heroClass) const {
    std::string wanted, unwanted;
    auto addLine = [](std::string& lines, const std::string& line) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    };
    for (const TFilterRow& row : Rows(heroClass)) {
        if (row.State == MustHave) addLine(wanted, "+ " + row.Entry->NameAt(row.LevelIndex));
        if (row.State == MustNotHave) addLine(unwanted, "- " + row.Entry->NameAt(row.LevelIndex));
    }
    if (wanted.empty() || unwanted.empty()) return wanted + unwanted;
    return wanted + "\n\n" + unwanted;
}

}  // namespace tarvisk
