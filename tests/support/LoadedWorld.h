// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MiniWorld written into a temporary program folder and loaded as the program loads its data,
// with the level-up rules computed from it and heroes bound to them. Folders and languages are put
// back afterwards.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/hero/HeroItem.h"
#include "core/hero/ReferenceData.h"
#include "tests/support/MiniWorld.h"
#include "tests/support/TempDir.h"

namespace tarvisk::test {

class LoadedWorld {
public:
    enum class Texts {
        None,     // no text files at all: every name is empty
        Shipped,  // the program's own interface texts and the entries' texts; language 1 chosen
    };

    explicit LoadedWorld(const MiniWorld& world, Texts texts = Texts::None)
        : world_(world), savedFolders_(Folders()), savedLanguages_(Languages()) {
        ProgramFolders folders = FoldersBeside(dir_.Path());
        world.WriteTo(folders.Data);
        if (texts == Texts::Shipped) {
            std::filesystem::copy(TARVISK_LANG_DIR, folders.LangRoot, std::filesystem::copy_options::recursive);
            world.WriteTexts(folders.LangRoot);
        }
        SetFolders(folders);
        if (texts == Texts::Shipped) {
            LanguageSet& languages = Languages();
            ReadLangIni(languages, folders.LangRoot);
            ReadInterfaceTexts(languages, folders.LangRoot);
            languages.LangId = 1;
        }
        data_ = LoadReferenceData();
    }
    ~LoadedWorld() {
        data_.Rules.reset();  // the rules refer to the data
        data_.Db.reset();
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
    }
    LoadedWorld(const LoadedWorld&) = delete;
    LoadedWorld& operator=(const LoadedWorld&) = delete;

    const TRefArray& Db() const { return *data_.Db; }
    const LevelUpRules& Rules() const { return *data_.Rules; }
    int Code(const std::string& name) const { return world_.Code(name); }
    const TLinkItem& Entry(const std::string& name) const { return *data_.Db->Skill(Code(name)); }
    const TempDir& Dir() const { return dir_; }

    // A hero named "Tester" of the class at the level, holding the named skills and perks (in
    // order, each once), with what it may be offered next brought up to date.
    std::unique_ptr<THeroItem> Hero(int heroClass, int level = 1, uint32_t rndStart = 0,
                                    const std::vector<std::string>& held = {}) const {
        auto hero = std::make_unique<THeroItem>(data_.Rules.get());
        hero->Nick = "Tester";
        hero->HeroClass = heroClass;
        hero->HeroLevel = level;
        hero->RndStart = rndStart;
        for (const auto& name : held) hero->AddSkillOrPerk(Code(name));
        hero->UpdateUnlockedPerks();
        return hero;
    }
    // The named skill or perk added `times` times.
    void Give(THeroItem& hero, const std::string& name, int times = 1) const {
        for (int i = 0; i < times; ++i) hero.AddSkillOrPerk(Code(name));
    }

private:
    MiniWorld world_;
    TempDir dir_;
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
    ReferenceData data_;
};

}  // namespace tarvisk::test
