// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Filter rows: the condition record that the skill pickers, the filter templates and the search
// share. A row says, for a skill at one mastery or for a perk, whether the hero must end up with
// it, must not have it, or does not matter.

#include <cstdint>
#include <vector>

namespace tarvisk {

class TLinkItem;

// The three marks of a row.
enum FilterState : uint8_t {
    MustNotHave = 0,
    MustHave = 1,
    NoCondition = 2,
};

struct TFilterRow {
    int32_t LevelIndex = 0;            // mastery index: 0..2 for a skill (mastery 1..3), 0 otherwise
    const TLinkItem* Entry = nullptr;  // the skill or perk; owned by the reference database
    uint8_t State = NoCondition;       // the state confirmed last: what the search uses
    // The state being edited, which becomes State when confirmed (search/ClassFilters.h);
    // templates read and write this one. It equals State whenever rows are (re)built.
    uint8_t Pending = NoCondition;
};

using TMemArray = std::vector<TFilterRow>;

// Two rows that say the opposite of each other: the same entry at the same mastery index, one
// wanted and the other unwanted. A row without a condition contradicts nothing.
inline bool Contradicts(const TFilterRow& a, const TFilterRow& b) noexcept {
    return a.Entry && a.Entry == b.Entry && a.LevelIndex == b.LevelIndex && a.State != NoCondition &&
           b.State != NoCondition && a.State != b.State;
}

}  // namespace tarvisk
