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
    std::string Name;                    // catalogue name, e.g. "HERO_SKILL_A"
    std::string Type = "SKILLTYPE_SKILL";
    int Class = 0;                       // hero class 1..8; 0 = none
    std::string Basic;                   // the base skill's name, for perks
    // Prerequisites: hero class and the names it requires.
    std::vector<std::pair<int, std::vector<std::string>>> Requirements;
};

struct MiniClass {
    std::array<int, 4> Attributes{25, 25, 25, 25};         // Defence, Offence, Knowledge, Spellpower
    std::vector<std::pair<std::string, int>> SkillWeights;  // skill name, weight
};

struct MiniWorld {
    // Position 0 (code 0, "HERO_SKILL_NONE") is written automatically; entry i gets code i + 1.
    std::vector<MiniEntry> Entries;
    std::map<int, MiniClass> Classes;  // class code 1..8

    MiniWorld& Skill(const std::string& name, int heroClass = 0);
    MiniWorld& Perk(const std::string& name, const std::string& basic, const std::string& type = "SKILLTYPE_STANDART_PERK",
                    int heroClass = 0);
    MiniWorld& Require(int heroClass, std::vector<std::string> names);  // on the last entry

    int Code(const std::string& name) const;  // -1 when unknown
    void WriteTo(const std::filesystem::path& dataFolder) const;
};

}  // namespace tarvisk::test
