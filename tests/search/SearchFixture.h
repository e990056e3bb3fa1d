#pragma once
// A MiniWorld loaded with its skill names in the three languages, and heroes bound to its rules.

#include <memory>
#include <string>

#include "MiniWorld.h"
#include "TempDir.h"
#include "foundation/Constants.h"
#include "foundation/Folders.h"
#include "foundation/Languages.h"
#include "hero/HeroItem.h"
#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"

namespace tarvisk::test {

class SearchWorld {
public:
    explicit SearchWorld(const MiniWorld& world) : world_(world), savedLanguages_(Languages()) {
        savedFolders_ = Folders();
        world.WriteTo(dir_ / "Common");
        world.WriteTexts(dir_ / "Local");
        SetFolders(FoldersBeside(dir_.Path()));
        LanguageSet& languages = Languages();
        languages.Params[1] = {"English", "English", 9};
        languages.Params[2] = {"Russian", "Russian", 25};
        languages.Params[3] = {"German", "German", 7};
        languages.LangId = 1;
        db_ = std::make_unique<TRefArray>();
        db_->Load();
        rules_ = std::make_unique<LevelUpRules>(*db_);
    }
    ~SearchWorld() {
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
        ResetCodesToDefaults();
    }

    const TRefArray& Db() const { return *db_; }
    int Code(const std::string& name) const { return world_.Code(name); }
    const TLinkItem& Entry(const std::string& name) const { return *db_->Skill(Code(name)); }
    const std::filesystem::path& Folder() const { return dir_.Path(); }

    // A hero of the class at the level, with what it may be offered brought up to date.
    std::unique_ptr<THeroItem> Hero(int heroClass, int level = 1, uint32_t rndStart = 0,
                                    std::initializer_list<std::string> held = {}) const {
        auto hero = std::make_unique<THeroItem>(rules_.get());
        hero->Nick = "Tester";
        hero->HeroClass = heroClass;
        hero->HeroLevel = level;
        hero->RndStart = rndStart;
        for (const auto& name : held) hero->AddSkillOrPerk(Code(name));
        hero->UpdateUnlockedPerks();
        return hero;
    }

private:
    MiniWorld world_;
    TempDir dir_;
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
    std::unique_ptr<TRefArray> db_;
    std::unique_ptr<LevelUpRules> rules_;
};

}  // namespace tarvisk::test
