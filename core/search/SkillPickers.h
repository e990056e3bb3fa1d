// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two skill pickers show: the target list of the search (one row per skill mastery and
// per perk of a hero class, none-items first) and the filter rows of a class. Both come from the
// skill graph with the same selection and order; the window only draws the rows.

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/MemArray.h"

namespace tarvisk {

class TRefArray;

// The order of picker rows: entries whose ID is none first, then by the name at level index 0,
// ignoring the case of A..Z only. Negative, zero or positive like a three-way comparison.
int CompareSkillEntries(const TLinkItem& a, const TLinkItem& b);

// The entries a picker offers for a class, split into skills (type "skill") and everything else,
// each group sorted by CompareSkillEntries (equal names keep database order). An entry takes part
// when its ID is not none, it is available for the class, and it is not a special perk without
// requirements; the target list also takes every entry whose ID is none. Every entry taken gets
// its pictures loaded.
struct SkillGroups {
    std::vector<const TLinkItem*> Skills;
    std::vector<const TLinkItem*> Perks;
};
SkillGroups SelectSkillEntries(const TRefArray& db, int heroClass, bool withNoneEntries);

// One row of the target list.
struct SkillChoice {
    int32_t LevelIndex = 0;
    const TLinkItem* Entry = nullptr;

    std::string Caption() const;  // the entry's name at the level index, current language
    int32_t ImageIndex() const;   // its picture at the level index; NoSkillImage without one
};

// The target list of the search panel without its widget: the rows and the selected one.
class SkillChoiceList {
public:
    // Refills the rows for the class: three per skill (level indexes 0..2), one per perk or
    // none-item; skills first. With keep, the selected skill and level stay selected even though
    // captions and order may have changed (a language switch); otherwise the first row is.
    void FillSkillCombo(const TRefArray& db, int heroClass, bool keep);

    struct Target {
        int32_t Id = -1;
        int32_t LevelIndex = 0;
    };
    // The selected row's entry code and level index; -1 and 0 without a selection.
    Target ReadSkillChoice() const;
    // Selects the first row; then, for a code that is not none, the first row with that code and
    // level index (when there is one).
    void SelectSkillChoice(int32_t code, int32_t levelIndex);

    const std::vector<SkillChoice>& Rows() const noexcept { return rows_; }
    int Selected() const noexcept { return selected_; }  // -1: nothing selected
    void Select(int row) noexcept { selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

private:
    std::vector<SkillChoice> rows_;
    int selected_ = -1;
};

// How the rebuilt filter rows split into the two panels: the skill rows come first, the perk
// rows follow; each panel's tag is its number of entries.
struct FilterPanels {
    int SkillEntries = 0;
    int PerkEntries = 0;
    int SkillRows = 0;  // rows 0..SkillRows-1 belong to the skill panel
};

// Replaces the filter rows of a dialog by the rows of the class (three per skill, one per perk),
// each keeping the state of the first old row with the same entry and level index, neutral when
// there was none. Rows of entries the class does not have are dropped.
FilterPanels BuildFilterRows(const TRefArray& db, int heroClass, TMemArray& rows);

}  // namespace tarvisk
