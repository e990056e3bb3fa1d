// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SkillPickers.h"

#include <algorithm>

#include "core/foundation/Constants.h"
#include "core/foundation/Text.h"
#include "core/hero/PerkRules.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

bool IsSkill(const TLinkItem& entry, const GameCodes& codes) { return entry.SkillType == codes.SkillType; }

// Skills get one row per mastery; perks, ultimates and none-items one.
int LevelCount(const TLinkItem& entry, const GameCodes& codes) {
    return IsSkill(entry, codes) && !IsNone(entry.ID) ? kMaxMastery : 1;
}

void SortGroup(std::vector<const TLinkItem*>& group) {
    std::stable_sort(group.begin(), group.end(),
                     [](const TLinkItem* a, const TLinkItem* b) { return CompareSkillEntries(*a, *b) < 0; });
}

}  // namespace

int CompareSkillEntries(const TLinkItem& a, const TLinkItem& b) {
    const bool aNone = IsNone(a.ID), bNone = IsNone(b.ID);
    if (aNone != bNone) return aNone ? -1 : 1;
    return CompareNoCase(a.NameAt(0), b.NameAt(0));
}

SkillGroups SelectSkillEntries(const TRefArray& db, int heroClass, bool withNoneEntries) {
    SkillGroups groups;
    for (const auto& item : db.SkillEntries()) {
        const TLinkItem& entry = *item;
        const bool takes = IsNone(entry.ID) ? withNoneEntries
                                            : db.IsAvailableFor(entry, heroClass) && !IsNeverOffered(entry, db.Codes());
        if (!takes) continue;
        db.LoadSkillPictures(entry);
        (IsSkill(entry, db.Codes()) ? groups.Skills : groups.Perks).push_back(&entry);
    }
    SortGroup(groups.Skills);
    SortGroup(groups.Perks);
    return groups;
}

std::string SkillChoice::Caption() const { return Entry ? Entry->NameAt(LevelIndex) : std::string{}; }

int32_t SkillChoice::ImageIndex() const { return Entry ? Entry->PictureIndex(LevelIndex) : -1; }

void SkillChoiceList::FillSkillCombo(const TRefArray& db, int heroClass, bool keep) {
    const Target kept = keep ? ReadSkillChoice() : Target{};
    rows_.clear();
    selected_ = -1;
    const SkillGroups groups = SelectSkillEntries(db, heroClass, true);
    for (const auto* group : {&groups.Skills, &groups.Perks})
        for (const TLinkItem* entry : *group)
            for (int i = 0; i < LevelCount(*entry, db.Codes()); ++i) rows_.push_back({i, entry});
    SelectSkillChoice(kept.Id, kept.LevelIndex);
}

SkillChoiceList::Target SkillChoiceList::ReadSkillChoice() const {
    if (selected_ < 0 || !rows_[selected_].Entry) return {};
    return {rows_[selected_].Entry->ID, rows_[selected_].LevelIndex};
}

void SkillChoiceList::SelectSkillChoice(int32_t code, int32_t levelIndex) {
    selected_ = rows_.empty() ? -1 : 0;
    if (IsNone(code)) return;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].Entry && rows_[i].Entry->ID == code && rows_[i].LevelIndex == levelIndex) {
            selected_ = static_cast<int>(i);
            return;
        }
    }
}

FilterPanels BuildFilterRows(const TRefArray& db, int heroClass, TMemArray& rows) {
    const SkillGroups groups = SelectSkillEntries(db, heroClass, false);
    auto oldState = [&rows](const TLinkItem* entry, int levelIndex) -> uint8_t {
        for (const TFilterRow& row : rows)
            if (row.Entry == entry && row.LevelIndex == levelIndex) return row.State;
        return NoCondition;
    };

    TMemArray fresh;
    for (const auto* group : {&groups.Skills, &groups.Perks})
        for (const TLinkItem* entry : *group)
            for (int i = 0; i < LevelCount(*entry, db.Codes()); ++i) {
                const uint8_t state = oldState(entry, i);
                fresh.push_back({i, entry, state, state});
            }

    FilterPanels panels;
    panels.SkillEntries = static_cast<int>(groups.Skills.size());
    panels.PerkEntries = static_cast<int>(groups.Perks.size());
    panels.SkillRows = panels.SkillEntries * kMaxMastery;
    rows = std::move(fresh);
    return panels;
}

}  // namespace tarvisk
