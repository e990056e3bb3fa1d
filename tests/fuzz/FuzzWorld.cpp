// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzWorld.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/hero/HeroItem.h"
#include "core/search/HeroSearch.h"
#include "tests/support/MiniWorld.h"

namespace tarvisk::fuzz {

namespace {

test::MiniWorld World() {
    test::MiniWorld w;
    w.Skill("HERO_SKILL_A").Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_PA2", "HERO_SKILL_A", "SKILLTYPE_SPECIAL_PERK").Require(1, {"HERO_SKILL_PA"});
    w.Skill("HERO_SKILL_B").Perk("HERO_SKILL_PB", "HERO_SKILL_B");
    w.Skill("HERO_SKILL_LEARNING").Perk("HERO_SKILL_PL", "HERO_SKILL_LEARNING");
    w.Skill("HERO_SKILL_K", 1).Perk("HERO_SKILL_PK", "HERO_SKILL_K", "SKILLTYPE_CLASS_PERK", 1);
    w.Perk("HERO_SKILL_ULT", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 1);
    w.Classes[1] = {{10, 30, 20, 40}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 20}, {"HERO_SKILL_LEARNING", 5}}};
    w.Classes[2] = {{25, 25, 25, 25}, {{"HERO_SKILL_B", 10}}};
    return w;
}

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(ProgramFolder(), ec);
}

}  // namespace

const std::filesystem::path& ProgramFolder() {
    // Never destroyed: the removal at exit still needs it.
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvisk-fuzz-XXXXXX").native();  // for mkdtemp
        if (!::mkdtemp(pattern.data())) std::abort();
        auto made = new std::filesystem::path(pattern);
        SetFolders(FoldersBeside(*made));
        return made;
    }();
    static const bool removedAtExit = std::atexit(RemoveFolder) == 0;
    (void)removedAtExit;
    return *folder;
}

void WriteWorldData() { World().WriteTo(FoldersBeside(ProgramFolder()).Data); }

std::filesystem::path WriteInput(std::string_view name, const uint8_t* data, size_t size) {
    const std::filesystem::path path = ProgramFolder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

int32_t TargetPerk() { return World().Code("HERO_SKILL_PA2"); }

void GrowAndSearch(THeroItem& hero, const TRefArray& db) {
    try {
        hero.GenerateAndExpand();
        for (THeroItem* child = hero.FirstChild(); child; child = child->NextSibling()) child->GenerateAndExpand();
    } catch (const TarviskError&) {
        return;
    }
    try {
        THeroSearch search(db);
        search.Setup(hero, 0, TargetPerk(), hero.HeroLevel, 2);
        search.Run();
    } catch (const TarviskError&) {
    }
}

}  // namespace tarvisk::fuzz
