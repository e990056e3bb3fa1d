// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/towns/WeekItem.h"

#include "core/foundation/IniFile.h"
#include "core/foundation/Text.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

constexpr const char* kWeekSection = "Week";

}  // namespace

void TWeekItem::SetWeekType(int32_t code) { WeekRef = code == kNoWeekType ? nullptr : db_->WeekType(code); }

int32_t TWeekItem::WeekTypeCode() const noexcept { return WeekRef ? WeekRef->ID : kNoWeekType; }

bool TWeekItem::Holds(int32_t gameDay) const noexcept {
    return Day >= 0 && gameDay >= 0 && Day / kDaysInWeek == gameDay / kDaysInWeek;
}

std::string TWeekItem::WeekLine() const {
    if (!WeekRef) return {};
    return GameDateText(Day, true, true) + ": " + TRefArray::WeekName(*WeekRef) + " - " +
           TRefArray::WeekDescription(*WeekRef);
}

TWeekItem& TWeekArray::Add() {
    weeks_.push_back(std::make_unique<TWeekItem>(*db_));
    return *weeks_.back();
}

void TWeekArray::FromRecords(const scan::TWeekArr& records) {
    for (const scan::TWeekEntry& entry : records) {
        const TWeekRefItem* type = db_->WeekType(entry.WeekType);
        if (!type) continue;
        TWeekItem& week = Add();
        week.Day = entry.Day;
        week.WeekRef = type;
    }
}

void TWeekArray::LoadFromIni(const IniFile& file) {
    if (!file.SectionExists(kWeekSection)) return;
    for (int n = 0; file.KeyExists(kWeekSection, std::to_string(n)); ++n) {
        TWeekItem& week = Add();
        std::vector<int32_t> values = ParseIntList(file.ReadString(kWeekSection, std::to_string(n), ""));
        if (values.empty()) continue;
        week.Day = values[0];
        // A day without a type code is damaged data: the week keeps its day and no type.
        week.SetWeekType(values.size() > 1 ? values[1] : kNoWeekType);
    }
}

void TWeekArray::EraseSection(IniFile& file) { file.EraseSection(kWeekSection); }

void TWeekArray::SaveToIni(IniFile& file) const {
    EraseSection(file);
    for (int i = 0; i < Count(); ++i) {
        const TWeekItem& week = (*this)[i];
        file.WriteString(kWeekSection, std::to_string(i),
                         std::to_string(week.Day) + "," + std::to_string(week.WeekTypeCode()));
    }
}

std::string TWeekArray::WeeksReport() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) text += (*this)[i].WeekLine() + "\r\n";
    return text;
}

}  // namespace tarvisk
