// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter of every hero class for one run of the program: for each class its rows (every skill
// at each mastery, every perk the class can get), each with the state the search uses and the
// state being edited; what a template does to them; the summary of what is wanted and unwanted;
// and what a choice of the development tree puts into them. The window's filter dialog shows and
// edits them, its popup menus ask them, and the command-line tool applies a template through
// them, so the window and the tool follow the same rules.
//
// A class outside 1..8 has no rows: operations on it change nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/search/MemArray.h"
#include "core/search/SkillPickers.h"

namespace tarvisk {

class IniFile;
class TFilterTemplate;
class TRefArray;

class ClassFilters {
public:
    // The reference data the rows refer to. Forget lets go of every row (the data goes).
    void Bind(const TRefArray& db) noexcept { db_ = &db; }
    void Forget() noexcept;

    // Rebuilds the class's rows (BuildFilterRows): every row keeps its confirmed state, and its
    // pending state becomes that. Nothing without bound data.
    FilterPanels BuildRows(int heroClass);
    const TMemArray& Rows(int heroClass) const noexcept;

    // ---- Editing: the pending states ----
    void SetPending(int heroClass, size_t row, uint8_t state) noexcept;
    // Every row neutral.
    void ClearPending(int heroClass) noexcept;
    // Every row the template's state for it (neutral where the template has none).
    void ApplyTemplate(int heroClass, const TFilterTemplate& filter);
    bool PendingAllNeutral(int heroClass) const noexcept;
    bool PendingMatches(int heroClass, const TFilterTemplate& filter) const;
    // The pending states become the confirmed ones (OK), or return to them (Cancel).
    void Confirm(int heroClass) noexcept;
    void Revert(int heroClass) noexcept;

    // ---- A choice of the development tree ----
    // Sets both states of the row of the id at the mastery index; a pair the class's rows lack
    // is appended (an id the data does not know is dropped).
    void SetState(int heroClass, int32_t id, int masteryIndex, uint8_t state);
    // Whether the class's rows confirm that state for the pair.
    bool HasState(int heroClass, int32_t id, int masteryIndex, uint8_t state) const noexcept;

    // ---- Kept between runs ----
    // A confirmed mark: the class, the entry at its mastery index, wanted or unwanted.
    struct Mark {
        int HeroClass = 0;
        int32_t Id = -1;
        int MasteryIndex = 0;
        uint8_t State = NoCondition;
        bool operator==(const Mark&) const = default;
    };
    // Every class's confirmed marks, class by class in row order.
    std::vector<Mark> Marks() const;
    // The confirmed marks of every class, written into the sections "Marks1".."Marks8" of the
    // file as a template is (a class without marks has no section), so that the next start finds
    // them again; the templates' own sections stay as they are.
    void SaveMarks(IniFile& file) const;
    // The marks kept in the file become every class's confirmed states, as if chosen in the tree;
    // what the bound data does not know is left out. Nothing without bound data.
    void RestoreMarks(const IniFile& file);

    // The confirmed marks in the current language: a "+ name" line for each wanted row, then,
    // after an empty line, a "- name" line for each unwanted one, in row order.
    std::string Summary(int heroClass) const;

private:
    TMemArray* RowsOf(int heroClass) noexcept;

    const TRefArray* db_ = nullptr;
    std::array<TMemArray, kClassTableSize> filters_;
};

}  // namespace tarvisk
