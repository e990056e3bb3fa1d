// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tiny reference data folder written from a compact description: the type catalogue, the
// skill graph and the class tables, just enough for the hero model, generator and search tests.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvisk::test {

struct MiniEntry {
    std::string Name;  // catalogue name, e.g. "HERO_SKILL_A"
    std::string Type = "SKILLTYPE_SKILL";
    int Class = 0;      // hero class 1..8; 0 = none
    std::string Basic;  // the base skill's name, for perks
    // Prerequisites: hero class and the names it requires.
    std::vector<std::pair<int, std::vector<std::string>>> Requirements;
};

struct MiniClass {
    std::array<int, 4> Attributes{25, 25, 25, 25};          // Defence, Offence, Knowledge, Spellpower
    std::vector<std::pair<std::string, int>> SkillWeights;  // skill name, weight
};

// A spell as the town and hero views see it: level, school and its name in every language.
struct MiniSpell {
    int Level = 1;
    bool Adventure = false;
    std::string Name;
};

// A week type's two texts.
struct MiniWeek {
    std::string Name;
    std::string Description;
};

struct MiniWorld {
    // Position 0 (code 0, "HERO_SKILL_NONE") is written automatically; entry i gets code i + 1.
    std::vector<MiniEntry> Entries;
    std::map<int, MiniClass> Classes;  // class code 1..8
    // The "SkillType" table in catalogue order: each type's code is its position.
    std::vector<std::string> SkillTypes = {"SKILLTYPE_SKILL", "SKILLTYPE_STANDART_PERK", "SKILLTYPE_SPECIAL_PERK",
                                           "SKILLTYPE_CLASS_PERK", "SKILLTYPE_UINQUE_PERK"};
    // Spells, town types and week types by their code; catalogue names "SPELL_<code>",
    // "TOWN_<code>" and "WEEK_<code>". Their texts go below the language folders (WriteTexts).
    std::map<int, MiniSpell> Spells;
    std::map<int, std::string> TownTypes;
    std::map<int, MiniWeek> Weeks;

    MiniWorld& Skill(const std::string& name, int heroClass = 0);
    MiniWorld& Perk(const std::string& name, const std::string& basic,
                    const std::string& type = "SKILLTYPE_STANDART_PERK", int heroClass = 0);
    MiniWorld& Require(int heroClass, std::vector<std::string> names);  // on the last entry

    int Code(const std::string& name) const;  // -1 when unknown
    void WriteTo(const std::filesystem::path& dataFolder) const;
    // The texts of the skills and perks (each named by its catalogue name, at every mastery), the
    // spells, town types and weeks below each of the three language folders ("English",
    // "Russian", "German" below the root), the same text in each.
    void WriteTexts(const std::filesystem::path& langRoot) const;
};

}  // namespace tarvisk::test
