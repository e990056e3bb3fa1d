#pragma once
// The demo world generated beside the executables, loaded as the program loads it: its folders,
// its three languages (language 1 chosen), the reference data and the level-up rules. Folders and
// languages are put back afterwards. Tests that use it define TARVISK_DEMO_WORLD_DIR.

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/Constants.h"
#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"
#include "hero/HeroArray.h"
#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"

namespace tarvisk::test {

class DemoWorld {
public:
    DemoWorld() : savedFolders_(Folders()), savedLanguages_(Languages()) {
        SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
        LanguageSet& languages = Languages();
        ReadLangIni(languages, LangRoot());
        ReadInterfaceTexts(languages, LangRoot());
        languages.LangId = 1;
        db_ = std::make_unique<TRefArray>();
        db_->Load();
        rules_ = std::make_unique<LevelUpRules>(*db_);
    }
    ~DemoWorld() {
        rules_.reset();
        db_.reset();
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
    }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    TRefArray& Db() const { return *db_; }
    const LevelUpRules& Rules() const { return *rules_; }

    // The heroes of Demo/<file> ("Demo.h5z", "Level1.h5z") as the window has them after loading.
    std::unique_ptr<THeroArray> Heroes(const std::string& file) const {
        auto heroes = std::make_unique<THeroArray>(rules_.get());
        heroes->LoadFromIni(IniFile(ProgramFolder() / "Demo" / file));
        heroes->UpdateAllUnlockedPerks();
        return heroes;
    }

private:
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
    std::unique_ptr<TRefArray> db_;
    std::unique_ptr<LevelUpRules> rules_;
};

}  // namespace tarvisk::test
