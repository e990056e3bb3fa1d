// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's calendar as far as the program knows it: the current week and the coming ones,
// each with the day it begins on and the week type the game has chosen for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ScanRecords.h"

namespace tarvisk {

class IniFile;
class TRefArray;
struct TWeekRefItem;

// The week type code written for a week whose type is not known (only a loaded file can hold
// one). It is never looked up, so such a week reads back as a week without a type.
constexpr int32_t kNoWeekType = -1;

class TWeekItem {
public:
    explicit TWeekItem(const TRefArray& db) : db_(&db) {}

    int32_t Day = -1;                       // the game day the week begins on
    const TWeekRefItem* WeekRef = nullptr;  // the week's type; nothing when unknown

    const TRefArray& Db() const noexcept { return *db_; }
    // The week type of the code: nothing for kNoWeekType or a code the database does not know.
    void SetWeekType(int32_t code);
    // kNoWeekType when the week has no type.
    int32_t WeekTypeCode() const noexcept;

    // Whether the game day falls within this week (the same week of the same month); never for an
    // unknown day, nor for a week whose day is not known.
    bool Holds(int32_t gameDay) const noexcept;

    // "<week-only date>: <name> - <description>"; empty for a week without a type.
    std::string WeekLine() const;

private:
    const TRefArray* db_;
};

class TWeekArray {
public:
    explicit TWeekArray(const TRefArray& db) : db_(&db) {}

    int Count() const noexcept { return static_cast<int>(weeks_.size()); }
    TWeekItem& operator[](int i) { return *weeks_.at(i); }
    const TWeekItem& operator[](int i) const { return *weeks_.at(i); }
    TWeekItem& Add();

    // The game's week table in order, without the entries whose week type is unknown (the unused
    // zero entries at the table's end among them).
    void FromRecords(const scan::TWeekArr& records);

    // Section "Week", keys "0", "1", ... up to the first missing key; each value "day,type".
    // Every key read gives a week, also one whose value is empty or whose type is unknown.
    void LoadFromIni(const IniFile& file);
    // Erases "Week", then writes one key per week; a week without a type writes type -1.
    void SaveToIni(IniFile& file) const;
    // Erases "Week": what saving an empty list does.
    static void EraseSection(IniFile& file);

    // Each week's line followed by CR LF.
    std::string WeeksReport() const;

private:
    const TRefArray* db_;
    std::vector<std::unique_ptr<TWeekItem>> weeks_;
};

}  // namespace tarvisk
