// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MiniWorld.h"

#include <fstream>
#include <sstream>

namespace tarvisk::test {

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string TypeTable(const std::string& typeName, const std::vector<std::string>& names) {
    std::ostringstream out;
    out << "<Item><TypeName>" << typeName << "</TypeName><Entries>";
    for (size_t i = 0; i < names.size(); ++i)
        out << "<Item><Name>" << names[i] << "</Name><Value>" << i << "</Value></Item>";
    out << "</Entries></Item>";
    return out.str();
}

// A table whose entries carry the given codes.
std::string CodedTypeTable(const std::string& typeName, const std::string& prefix, const std::vector<int>& codes) {
    std::ostringstream out;
    out << "<Item><TypeName>" << typeName << "</TypeName><Entries>";
    for (int code : codes) out << "<Item><Name>" << prefix << code << "</Name><Value>" << code << "</Value></Item>";
    out << "</Entries></Item>";
    return out.str();
}

template <class Map>
std::vector<int> CodesOf(const Map& map) {
    std::vector<int> codes;
    for (const auto& entry : map) codes.push_back(entry.first);
    return codes;
}

// The game's text files: UTF-16 little-endian with a byte-order mark (ASCII text only here).
void WriteGameText(const std::filesystem::path& file, const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    WriteText(file, bytes);
}

std::string ClassName(int c) { return c == 0 ? "HERO_CLASS_NONE" : "HERO_CLASS_" + std::to_string(c); }

}  // namespace

MiniWorld& MiniWorld::Skill(const std::string& name, int heroClass) {
    Entries.push_back({name, "SKILLTYPE_SKILL", heroClass, "", {}});
    return *this;
}

MiniWorld& MiniWorld::Perk(const std::string& name, const std::string& basic, const std::string& type, int heroClass) {
    Entries.push_back({name, type, heroClass, basic, {}});
    return *this;
}

MiniWorld& MiniWorld::Require(int heroClass, std::vector<std::string> names) {
    Entries.back().Requirements.emplace_back(heroClass, std::move(names));
    return *this;
}

int MiniWorld::Code(const std::string& name) const {
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].Name == name) return static_cast<int>(i) + 1;
    return -1;
}

void MiniWorld::WriteTo(const std::filesystem::path& data) const {
    std::vector<std::string> classes;
    for (int c = 0; c <= 8; ++c) classes.push_back(ClassName(c));
    std::vector<std::string> skills{"HERO_SKILL_NONE"};
    for (const auto& e : Entries) skills.push_back(e.Name);

    std::ostringstream types;
    types << "<Base><SharedClasses>" << TypeTable("HeroClass", classes) << TypeTable("SkillType", SkillTypes)
          << TypeTable("SkillID", skills) << CodedTypeTable("SpellID", "SPELL_", CodesOf(Spells))
          << CodedTypeTable("TownType", "TOWN_", CodesOf(TownTypes))
          << CodedTypeTable("MoonWeekID", "WEEK_", CodesOf(Weeks)) << "</SharedClasses></Base>";
    WriteText(data / "types.xml", types.str());

    std::ostringstream xdb;
    xdb << "<Table><objects><Item><ID>HERO_SKILL_NONE</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType></obj></Item>";
    for (const auto& e : Entries) {
        xdb << "<Item><ID>" << e.Name << "</ID><obj><SkillType>" << e.Type << "</SkillType>";
        if (e.Class != 0) xdb << "<HeroClass>" << ClassName(e.Class) << "</HeroClass>";
        if (!e.Basic.empty()) xdb << "<BasicSkillID>" << e.Basic << "</BasicSkillID>";
        xdb << "<SkillPrerequisites>";
        for (const auto& [c, names] : e.Requirements) {
            xdb << "<Item><Class>" << ClassName(c) << "</Class><dependenciesIDs>";
            for (const auto& n : names) xdb << "<Item>" << n << "</Item>";
            xdb << "</dependenciesIDs></Item>";
        }
        xdb << "</SkillPrerequisites><NameFileRef>";
        // A name per mastery for a skill, one for a perk; all the same text (see WriteTexts).
        for (int level = 0; level < (e.Type == "SKILLTYPE_SKILL" ? 3 : 1); ++level)
            xdb << "<Item href=\"/Text/Skills/" << e.Name << ".txt\"/>";
        xdb << "</NameFileRef></obj></Item>";
    }
    xdb << "</objects></Table>";
    WriteText(data / "Skills.xdb", xdb.str());

    std::ostringstream hc;
    hc << "<Table><objects>";
    for (const auto& [c, k] : Classes) {
        hc << "<Item><ID>" << ClassName(c) << "</ID><obj><SkillsProbs>";
        for (const auto& [name, weight] : k.SkillWeights)
            hc << "<Item><SkillID>" << name << "</SkillID><Prob>" << weight << "</Prob></Item>";
        hc << "</SkillsProbs><AttributeProbs><DefenceProb>" << k.Attributes[0] << "</DefenceProb><OffenceProb>"
           << k.Attributes[1] << "</OffenceProb><KnowledgeProb>" << k.Attributes[2]
           << "</KnowledgeProb><SpellpowerProb>" << k.Attributes[3]
           << "</SpellpowerProb></AttributeProbs></obj></Item>";
    }
    hc << "</objects></Table>";
    WriteText(data / "HeroClass.xdb", hc.str());

    std::ostringstream spells;
    spells << "<Table><objects>";
    for (const auto& [code, spell] : Spells) {
        std::string file = "Spells/S" + std::to_string(code);
        spells << "<Item><ID>SPELL_" << code << "</ID><Obj href=\"" << file << ".xdb#xpointer(/Spell)\"/></Item>";
        WriteText(data / (file + ".xdb"),
                  "<Spell><Level>" + std::to_string(spell.Level) + "</Level><MagicSchool>" +
                      (spell.Adventure ? "MAGIC_SCHOOL_ADVENTURE" : "MAGIC_SCHOOL_DESTRUCTIVE") +
                      "</MagicSchool><NameFileRef href=\"S" + std::to_string(code) + "Name.txt\"/></Spell>");
    }
    spells << "</objects></Table>";
    WriteText(data / "UndividedSpells.xdb", spells.str());

    std::ostringstream towns;
    towns << "<Table><objects>";
    for (const auto& entry : TownTypes)
        towns << "<Item><ID>TOWN_" << entry.first << "</ID><obj><textType href=\"/Text/Town" << entry.first
              << ".txt\"/></obj></Item>";
    towns << "</objects></Table>";
    WriteText(data / "TownTypesInfo.xdb", towns.str());

    std::ostringstream weeks;
    weeks << "<Table><objects>";
    for (const auto& entry : Weeks)
        weeks << "<Item><ID>WEEK_" << entry.first << "</ID><obj><NameFileRef href=\"/Text/Week" << entry.first
              << ".txt\"/><DescrFileRef href=\"/Text/Week" << entry.first << "Descr.txt\"/></obj></Item>";
    weeks << "</objects></Table>";
    WriteText(data / "MoonWeeks.xdb", weeks.str());
}

void MiniWorld::WriteTexts(const std::filesystem::path& langRoot) const {
    for (const char* language : {"English", "Russian", "German"}) {
        std::filesystem::path folder = langRoot / language;
        for (const auto& e : Entries) WriteGameText(folder / "Text" / "Skills" / (e.Name + ".txt"), e.Name);
        for (const auto& [code, spell] : Spells)
            WriteGameText(folder / "Spells" / ("S" + std::to_string(code) + "Name.txt"), spell.Name);
        for (const auto& [code, name] : TownTypes)
            WriteGameText(folder / "Text" / ("Town" + std::to_string(code) + ".txt"), name);
        for (const auto& [code, week] : Weeks) {
            WriteGameText(folder / "Text" / ("Week" + std::to_string(code) + ".txt"), week.Name);
            WriteGameText(folder / "Text" / ("Week" + std::to_string(code) + "Descr.txt"), week.Description);
        }
    }
}

}  // namespace tarvisk::test
