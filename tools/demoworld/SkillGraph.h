// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo world's skill graph and hero classes: every skill, perk and ultimate ability with its
// code, type, class, base skill and per-class prerequisites, and the per-class weights. Built in
// memory first, checked against the level-up rules (every class can reach its ultimate ability,
// no perk needs more perk places than a skill has), then written out by the file writers.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demoworld/Bitmap.h"
#include "tools/demoworld/World.h"

namespace demoworld {

constexpr int kClassCount = 8;
constexpr int kMaxMastery = 3;

enum class Kind { None, Skill, Standard, Special, ClassPerk, Ultimate };

// The catalogue name of the skill type ("SkillType" table); codes are the positions 0..4.
std::string_view SkillTypeName(Kind kind);
inline constexpr std::array<std::string_view, 5> kSkillTypeNames = {"SKILLTYPE_SKILL", "SKILLTYPE_STANDART_PERK",
                                                                    "SKILLTYPE_SPECIAL_PERK", "SKILLTYPE_CLASS_PERK",
                                                                    "SKILLTYPE_UINQUE_PERK"};

// One prerequisite: the hero class it applies to and the skills or perks it needs taken.
// heroClass -1 is written without a "Class" element.
struct Requirement {
    int heroClass = -1;
    std::vector<int> deps;
};

struct SkillEntry {
    int code = 0;
    std::string ident;      // the catalogue name of the code
    std::string fileIdent;  // the "ID" text of Skills.xdb: the same, except for the one unknown entry
    Kind kind = Kind::None;
    int heroClass = -1;
    int basic = -1;
    std::vector<Requirement> reqs;
    Tri name;
    std::string label;  // letters on the icon
    Rgb colour;
    std::string fileName;  // base name of the entry's picture and text files
};

struct HeroClassInfo {
    std::string ident;
    Tri name;
    std::string label;
    Rgb colour;
    int town = 0;                    // the faction's town type
    std::array<int, 4> attrProbs{};  // Defence, Offence, Knowledge, Spellpower
};

class SkillGraph {
public:
    SkillGraph();

    const std::vector<SkillEntry>& Entries() const { return entries_; }
    const SkillEntry& At(int code) const { return entries_.at(static_cast<size_t>(code)); }
    // The code of a catalogue name; an error for a name the graph does not have.
    int Code(std::string_view ident) const;

    // Index 1..8; index 0 is the "none" class.
    const std::array<HeroClassInfo, kClassCount + 1>& Classes() const { return classes_; }
    // Offer weight of a skill for a class (0..255); only skills have weights.
    int Weight(int heroClass, int skill) const;
    int ClassSkill(int heroClass) const { return classSkill_[static_cast<size_t>(heroClass)]; }
    int Ultimate(int heroClass) const { return ultimate_[static_cast<size_t>(heroClass)]; }
    // The perks (each followed by its skill) a class must have before its ultimate ability stays
    // offered, depth first, each once: what the program collects from the same data.
    std::vector<int> UltimateRequirements(int heroClass) const;

    // Whether a perk's prerequisites, for this class, are met by the taken perks.
    bool PrerequisitesMet(const SkillEntry& entry, int heroClass, const std::vector<int>& taken) const;

private:
    int Add(SkillEntry entry);
    void BuildSkills();
    void BuildPerks();
    void CheckReachability() const;
    void Collect(int code, int heroClass, std::vector<int>& list) const;

    std::vector<SkillEntry> entries_;
    std::array<HeroClassInfo, kClassCount + 1> classes_{};
    std::array<int, kClassCount + 1> classSkill_{};
    std::array<int, kClassCount + 1> ultimate_{};
    std::vector<std::array<int, kClassCount + 1>> weights_;  // by code
};

}  // namespace demoworld
