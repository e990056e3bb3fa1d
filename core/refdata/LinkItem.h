// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One skill or perk of the skill graph, as "Skills.xdb" describes it.
// The generator and the search read only the integer fields; texts and pictures are for display.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/refdata/PictItem.h"
#include "core/refdata/TextItem.h"

namespace tarvisk {

class TRefArray;

// One skill or perk that a prerequisite asks for.
struct TDepeItem {
    int32_t Skill = -1;
};

// The prerequisites of an entry for one hero class: every listed skill or perk must be taken.
struct TRequItem {
    int32_t HeroClass = -1;
    std::vector<TDepeItem> Skills;
};

class TLinkItem {
public:
    explicit TLinkItem(const TRefArray* owner) : Owner(owner) {}

    int32_t ID = -1;
    int32_t SkillType = -1;
    int32_t HeroClass = -1;               // the one class a class skill, class perk or ultimate belongs to
    std::vector<int32_t> Classes;         // classes with a non-zero offer weight, in the order met
    int32_t BasicSkillID = -1;            // for a perk: the skill it belongs to
    std::vector<TPictItem> Pictures;      // by level index
    std::vector<TTextItem> Names;         // by level index
    std::vector<TTextItem> Descriptions;  // by level index
    std::vector<TRequItem> Requirements;  // in file order
    std::vector<uint8_t> Probs;           // offer weight by class 0..8; empty until one is stored
    const TRefArray* Owner = nullptr;

    // The offer weight of the skill for the class; 0 when none was stored.
    int ClassProb(int heroClass) const {
        return Probs.empty() || heroClass < 0 || heroClass >= static_cast<int>(Probs.size()) ? 0 : Probs[heroClass];
    }
    void SetClassProb(int heroClass, int probability);
    void AddClass(int heroClass);

    // Texts and pictures by level index (mastery - 1 for a skill, 0 for a perk).
    std::string NameAt(int levelIndex) const;         // placeholder text beyond the names
    std::string DescriptionAt(int levelIndex) const;  // empty beyond the descriptions
    int32_t PictureIndex(int levelIndex) const;       // NoSkillImage beyond the pictures
    // The bitmap file of the picture, for a view that draws it itself; nothing beyond the
    // pictures or when the file is missing.
    std::optional<std::filesystem::path> PictureFile(int levelIndex) const;
};

}  // namespace tarvisk
