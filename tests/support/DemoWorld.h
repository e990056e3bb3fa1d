// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo world generated beside the executables, loaded as the program loads it: its folders,
// its three languages (language 1 chosen), the reference data and the level-up rules. Folders and
// languages are put back afterwards. Tests that use it define TARVISK_DEMO_WORLD_DIR.

#include <filesystem>
#include <memory>
#include <string>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/hero/HeroArray.h"
#include "core/hero/ReferenceData.h"

namespace tarvisk::test {

class DemoWorld {
public:
    DemoWorld() : savedFolders_(Folders()), savedLanguages_(Languages()) {
        SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
        LanguageSet& languages = Languages();
        ReadLangIni(languages, LangRoot());
        ReadInterfaceTexts(languages, LangRoot());
        languages.LangId = 1;
        data_ = LoadReferenceData();
    }
    ~DemoWorld() {
        data_.Rules.reset();  // the rules refer to the data
        data_.Db.reset();
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
    }
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    TRefArray& Db() const { return *data_.Db; }
    const LevelUpRules& Rules() const { return *data_.Rules; }

    // The heroes of Demo/<file> ("Demo.h5z", "Level1.h5z") as the window has them after loading,
    // with the world's rules or with others over its data (a trace sink, say).
    std::unique_ptr<THeroArray> Heroes(const std::string& file) const { return Heroes(file, *data_.Rules); }
    std::unique_ptr<THeroArray> Heroes(const std::string& file, const LevelUpRules& rules) const {
        auto heroes = std::make_unique<THeroArray>(&rules);
        heroes->LoadFromIni(IniFile(ProgramFolder() / "Demo" / file));
        heroes->UpdateAllUnlockedPerks();
        return heroes;
    }

private:
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
    ReferenceData data_;
};

}  // namespace tarvisk::test
