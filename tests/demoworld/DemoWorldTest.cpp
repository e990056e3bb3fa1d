// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the generated demo world for what the program relies on: the order of the checked code
// tables, the skill database matching the catalogue by position, and every file that a database
// refers to being where the program will look for it. The references are resolved here on their
// own, not with the generator's code, so a slip in either shows.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = TARVISK_DEMO_WORLD_DIR;
const fs::path kCommon = kRoot / "Common";
const char* const kLanguages[] = {"English", "Russian", "German"};

// The path below base, each name matched without regard to case as the game's files need.
bool ExistsNoCase(const fs::path& base, const std::string& backslashPath, fs::path* found = nullptr) {
    fs::path at = base;
    for (const std::string& part : tarvisk::SplitTrim(backslashPath, '\\')) {
        if (part.empty()) continue;
        if (fs::exists(at / part)) {
            at /= part;
            continue;
        }
        bool matched = false;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(at, ec))
            if (tarvisk::EqualsNoCase(tarvisk::Utf8FromPath(entry.path().filename()), part)) {
                at = entry.path();
                matched = true;
                break;
            }
        if (!matched) return false;
    }
    if (found) *found = at;
    return fs::is_regular_file(at);
}

std::string Backslashed(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// A texture reference the way the program turns it into a bitmap path below Common.
std::string PictureFile(const std::string& ref) {
    const size_t hash = ref.find('#');
    if (hash == std::string::npos) return ref;
    std::string name = ref.substr(0, hash);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find_first_of("\\:", dot) != std::string::npos) name += ".bmp";
    else if (name.substr(dot) != ".bmp") name = name.substr(0, name.find(name.substr(dot))) + ".bmp";
    return Backslashed(name);
}

std::string TextFile(const std::string& ref) { return Backslashed(ref.substr(0, ref.find('#'))); }

std::string FolderOf(const std::string& backslashPath) {
    const size_t slash = backslashPath.rfind('\\');
    return slash == std::string::npos ? "" : backslashPath.substr(0, slash);
}

std::string Relative(const std::string& folder, const std::string& file) {
    return file.find_first_of("\\:") == std::string::npos ? folder + "\\" + file : file;
}

pugi::xml_document Parse(const fs::path& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_file(path.c_str());
    EXPECT_TRUE(result) << path << ": " << result.description();
    return doc;
}

// A linked file of the game tree, by its path with backslashes below Common.
pugi::xml_document ParseLinked(const std::string& backslashPath) {
    fs::path found;
    if (!ExistsNoCase(kCommon, backslashPath, &found)) return pugi::xml_document{};
    return Parse(found);
}

std::map<std::string, std::vector<std::pair<std::string, int>>> ReadCatalogue() {
    std::map<std::string, std::vector<std::pair<std::string, int>>> tables;
    const pugi::xml_document doc = Parse(kCommon / "types.xml");
    for (pugi::xml_node item : doc.document_element().child("SharedClasses").children("Item"))
        for (pugi::xml_node entry : item.child("Entries").children("Item"))
            tables[item.child_value("TypeName")].emplace_back(entry.child_value("Name"),
                                                              entry.child("Value").text().as_int(-1));
    return tables;
}

int CodeOf(const std::vector<std::pair<std::string, int>>& table, const std::string& name) {
    for (const auto& [n, code] : table)
        if (n == name) return code;
    return -1;
}

// Collects missing files with the reference that led to them.
class FileCheck {
public:
    void Picture(const std::string& backslashPath, const std::string& from) {
        ++checked_;
        if (!ExistsNoCase(kCommon, backslashPath)) missing_.push_back(from + " -> Common" + backslashPath);
    }
    void Text(const std::string& backslashPath, const std::string& from) {
        for (const char* language : kLanguages) {
            ++checked_;
            fs::path found;
            if (!ExistsNoCase(kRoot / "Local" / language, backslashPath, &found)) {
                missing_.push_back(from + " -> Local\\" + language + backslashPath);
                continue;
            }
            std::ifstream file(found, std::ios::binary);
            char bom[2] = {};
            file.read(bom, 2);
            if (bom[0] != '\xFF' || bom[1] != '\xFE')
                missing_.push_back(tarvisk::Utf8FromPath(found) + " has no UTF-16 byte-order mark");
        }
    }
    void Xml(const std::string& backslashPath, const std::string& from) {
        ++checked_;
        if (!ExistsNoCase(kCommon, backslashPath)) missing_.push_back(from + " -> Common" + backslashPath);
    }
    void Expect() const {
        EXPECT_GT(checked_, 1000);
        EXPECT_TRUE(missing_.empty()) << missing_.size() << " missing, first: " << missing_.front();
    }

private:
    int checked_ = 0;
    std::vector<std::string> missing_;
};

TEST(DemoWorld, CheckedTablesHoldTheirPositionsAndTheSkillFileFollowsTheCatalogue) {
    auto tables = ReadCatalogue();
    EXPECT_EQ(tables.size(), 12u);
    for (const char* name : {"HeroClass", "SkillType", "SkillID"}) {
        const auto& table = tables[name];
        ASSERT_FALSE(table.empty()) << name;
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_EQ(table[i].second, static_cast<int>(i)) << name << " " << table[i].first;
    }
    EXPECT_EQ(tables["HeroClass"].size(), 9u);
    const std::vector<std::string> types = {"SKILLTYPE_SKILL", "SKILLTYPE_STANDART_PERK", "SKILLTYPE_SPECIAL_PERK",
                                            "SKILLTYPE_CLASS_PERK", "SKILLTYPE_UINQUE_PERK"};
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(tables["SkillType"].at(i).first, types[i]);
    EXPECT_GT(CodeOf(tables["WarMachineType"], "WAR_MACHINE_CATAPULT"), 0);
    for (int town = 1; town <= 10; ++town)
        EXPECT_TRUE(std::any_of(tables["TownType"].begin(), tables["TownType"].end(),
                                [town](const auto& e) { return e.second == town; }));

    const auto& skillIds = tables["SkillID"];
    const pugi::xml_document skills = Parse(kCommon / "Skills.xdb");
    std::vector<std::string> unknown;
    std::map<std::string, std::string> typeOf;
    int position = 0;
    for (pugi::xml_node item : skills.document_element().child("objects").children("Item")) {
        const std::string id = item.child_value("ID");
        const int code = CodeOf(skillIds, id);
        if (code < 0) unknown.push_back(id + " at " + std::to_string(position));
        else EXPECT_EQ(code, position) << id;
        typeOf[id] = item.child("obj").child_value("SkillType");
        ++position;
    }
    EXPECT_EQ(position, static_cast<int>(skillIds.size()));
    EXPECT_GT(position, 150);
    ASSERT_EQ(unknown.size(), 1u) << "exactly one deliberately unknown identifier";
    for (const char* perk : {"HERO_SKILL_MASTER_OF_SECRETS", "HERO_SKILL_INSIGHTS", "HERO_SKILL_ACADEMY_AWARD",
                             "HERO_SKILL_STUDENT_AWARD", "HERO_SKILL_CASTER_CERTIFICATE", "HERO_SKILL_LORD_OF_UNDEAD",
                             "HERO_SKILL_SECRETS_OF_DESTRUCTION", "HERO_SKILL_SEAL_OF_PROTECTION"})
        EXPECT_NE(typeOf[perk].find("_PERK"), std::string::npos) << perk;
    EXPECT_EQ(typeOf["HERO_SKILL_LEARNING"], "SKILLTYPE_SKILL");
    EXPECT_EQ(typeOf["HERO_SKILL_BARBARIAN_LEARNING"], "SKILLTYPE_SKILL");
    EXPECT_EQ(
        std::count_if(typeOf.begin(), typeOf.end(), [](const auto& e) { return e.second == "SKILLTYPE_UINQUE_PERK"; }),
        8);
}

TEST(DemoWorld, EveryReferencedFileIsWhereTheProgramLooks) {
    FileCheck check;
    auto objects = [](const pugi::xml_document& doc, const char* list = "objects") {
        return doc.document_element().child(list).children("Item");
    };

    const pugi::xml_document skills = Parse(kCommon / "Skills.xdb");
    for (pugi::xml_node item : objects(skills)) {
        const std::string id = item.child_value("ID");
        pugi::xml_node obj = item.child("obj");
        const bool isSkill = std::string(obj.child_value("SkillType")) == "SKILLTYPE_SKILL";
        int k = 0;
        for (pugi::xml_node picture : obj.child("Texture").children("Item")) {
            ++k;
            if ((isSkill ? k <= 4 : k == 2) && picture.attribute("href"))
                check.Picture(PictureFile(picture.attribute("href").value()), id);
        }
        for (const char* list : {"NameFileRef", "DescriptionFileRef"})
            for (pugi::xml_node text : obj.child(list).children("Item"))
                check.Text(TextFile(text.attribute("href").value()), id);
    }

    const pugi::xml_document persons = Parse(kCommon / "Persons.xdb");
    for (pugi::xml_node link : objects(persons, "links")) {
        const std::string file = TextFile(link.attribute("href").value());
        check.Xml(file, "Persons.xdb");
        const pugi::xml_document person = ParseLinked(file);
        pugi::xml_node root = person.document_element();
        check.Picture(Relative(FolderOf(file), PictureFile(root.child("FaceTexture").attribute("href").value())), file);
        check.Text(
            Relative(FolderOf(file), TextFile(root.child("Editable").child("NameFileRef").attribute("href").value())),
            file);
    }

    const pugi::xml_document spells = Parse(kCommon / "UndividedSpells.xdb");
    for (pugi::xml_node item : objects(spells)) {
        const std::string file = TextFile(item.child("Obj").attribute("href").value());
        check.Xml(file, item.child_value("ID"));
        const pugi::xml_document spell = ParseLinked(file);
        pugi::xml_node root = spell.document_element();
        check.Picture(Relative(FolderOf(file), PictureFile(root.child("Texture").attribute("href").value())), file);
        for (const char* text : {"NameFileRef", "LongDescriptionFileRef"})
            check.Text(Relative(FolderOf(file), TextFile(root.child(text).attribute("href").value())), file);
    }

    const pugi::xml_document artifacts = Parse(kCommon / "Artifacts.xdb");
    for (pugi::xml_node item : objects(artifacts)) {
        pugi::xml_node obj = item.child("obj");
        check.Picture(PictureFile(obj.child("Icon").attribute("href").value()), item.child_value("ID"));
        for (const char* text : {"NameFileRef", "DescriptionFileRef"})
            check.Text(TextFile(obj.child(text).attribute("href").value()), item.child_value("ID"));
    }

    auto visual = [&check](const std::string& file, bool onlyLargeIcon) {
        check.Xml(file, "visual");
        const pugi::xml_document doc = ParseLinked(file);
        pugi::xml_node root = doc.document_element();
        std::string icon;
        for (const char* size : {"Icon32", "Icon64", "Icon128"})
            if (icon.empty() && (!onlyLargeIcon || std::string(size) == "Icon128") &&
                root.child(size).attribute("href"))
                icon = root.child(size).attribute("href").value();
        EXPECT_FALSE(icon.empty()) << file;
        check.Picture(PictureFile(icon), file);
        for (const char* text : {"CreatureNameFileRef", "DescriptionFileRef"})
            check.Text(TextFile(root.child(text).attribute("href").value()), file);
    };
    const pugi::xml_document creatures = Parse(kCommon / "Creatures.xdb");
    for (pugi::xml_node item : objects(creatures)) {
        const std::string file = TextFile(item.child("Obj").attribute("href").value());
        check.Xml(file, item.child_value("ID"));
        const pugi::xml_document creature = ParseLinked(file);
        visual(TextFile(creature.document_element().child("Visual").attribute("href").value()), false);
    }
    const pugi::xml_document machines = Parse(kCommon / "WarMachines.xdb");
    for (pugi::xml_node item : objects(machines))
        visual(TextFile(item.child("Obj").child("WarMachine").child("Visual").attribute("href").value()), true);

    const pugi::xml_document towns = Parse(kCommon / "TownTypesInfo.xdb");
    for (pugi::xml_node item : objects(towns))
        check.Text(TextFile(item.child("obj").child("textType").attribute("href").value()), "town");
    const pugi::xml_document weeks = Parse(kCommon / "MoonWeeks.xdb");
    for (pugi::xml_node item : objects(weeks))
        for (const char* text : {"NameFileRef", "DescrFileRef"})
            if (item.child("obj").child(text))
                check.Text(TextFile(item.child("obj").child(text).attribute("href").value()), "week");

    for (const char* fixed :
         {"\\Misc\\NoSkill.bmp", "\\Misc\\Unknown_hero_small.bmp", "\\Misc\\SkillPlace.bmp",
          "\\Misc\\Towns\\Heaven.bmp", "\\Misc\\Towns\\Preserve.bmp", "\\Misc\\Towns\\Academy.bmp",
          "\\Misc\\Towns\\Dungeon.bmp", "\\Misc\\Towns\\Necromancy.bmp", "\\Misc\\Towns\\Inferno.bmp",
          "\\Misc\\Towns\\Fortress.bmp", "\\Misc\\Towns\\Stronghold.bmp"})
        check.Picture(fixed, "fixed picture");
    check.Expect();
}

// The image list of the program holds skill pictures at 32x32, so the two fixed pictures that
// join it at their own size must be exactly that size.
TEST(DemoWorld, FixedPicturesHaveTheSizesTheImageListsNeed) {
    auto size = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        unsigned char header[26] = {};
        file.read(reinterpret_cast<char*>(header), sizeof header);
        EXPECT_EQ(header[0], 'B') << path;
        auto le32 = [&header](int at) {
            return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | header[at + 3] << 24;
        };
        return std::pair<int, int>(le32(18), le32(22));
    };
    EXPECT_EQ(size(kCommon / "Misc" / "NoSkill.bmp"), std::make_pair(32, 32));
    EXPECT_EQ(size(kCommon / "Misc" / "Unknown_hero_small.bmp"), std::make_pair(32, 32));
    EXPECT_EQ(size(kCommon / "Misc" / "Towns" / "Stronghold.bmp"), std::make_pair(48, 48));
}

TEST(DemoWorld, DemoHeroListsNameOnlyKnownSkillsAndCoverEveryClass) {
    const pugi::xml_document skills = Parse(kCommon / "Skills.xdb");
    const auto count = std::distance(skills.document_element().child("objects").children("Item").begin(),
                                     skills.document_element().child("objects").children("Item").end());
    for (const char* list : {"Demo.h5z", "Level1.h5z"}) {
        tarvisk::IniFile ini(kRoot / "Demo" / list);
        std::set<int> classes;
        for (int n = 0; ini.SectionExists("Hero" + std::to_string(n)); ++n) {
            const std::string section = "Hero" + std::to_string(n);
            classes.insert(ini.ReadInteger(section, "HeroClass", 0));
            EXPECT_EQ(ini.ReadString(section, "RndStart", "").size(), 8u);
            EXPECT_EQ(tarvisk::ParseIntList(ini.ReadString(section, "Skills", "")).size(), 30u);
            // An unknown perk here would end the program when the list is loaded.
            for (int32_t id : tarvisk::ParseIntList(ini.ReadString(section, "UnLockPerk", "")))
                EXPECT_TRUE(id > 0 && id < count) << list << " " << section << " " << id;
        }
        EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << list;
    }
    tarvisk::IniFile demo(kRoot / "Demo" / "Demo.h5z");
    EXPECT_GE(demo.ReadInteger("General", "GameDay", -1), 0);
    EXPECT_TRUE(demo.KeyExists("Week", "7"));
    std::set<int> races;
    for (int n = 0; demo.SectionExists("Town" + std::to_string(n)); ++n)
        races.insert(demo.ReadInteger("Town" + std::to_string(n), "Race", 0));
    for (int race : {5, 9, 10}) EXPECT_TRUE(races.count(race)) << race;
}

}  // namespace
