#pragma once
// A MiniWorld loaded with the program's shipped interface texts and the entries' own texts, so
// that reports can be checked word for word. Language 1 (English) is chosen.

#include <filesystem>
#include <memory>

#include "MiniWorld.h"
#include "TempDir.h"
#include "foundation/Constants.h"
#include "foundation/Folders.h"
#include "foundation/Languages.h"
#include "refdata/RefArray.h"

namespace tarvisk::test {

class TextWorld {
public:
    explicit TextWorld(const MiniWorld& world) : world_(world) {
        savedFolders_ = Folders();
        savedLanguages_ = Languages();
        ProgramFolders folders = FoldersBeside(dir_.Path());
        world.WriteTo(folders.Data);
        std::filesystem::copy(TARVISK_LANG_DIR, folders.LangRoot, std::filesystem::copy_options::recursive);
        world.WriteTexts(folders.LangRoot);
        SetFolders(folders);
        LanguageSet& languages = Languages();
        ReadLangIni(languages, folders.LangRoot);
        ReadInterfaceTexts(languages, folders.LangRoot);
        languages.LangId = 1;
        db_ = std::make_unique<TRefArray>();
        db_->Load();
    }
    ~TextWorld() {
        db_.reset();
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
        ResetCodesToDefaults();
    }

    const TRefArray& Db() const { return *db_; }
    int Code(const std::string& name) const { return world_.Code(name); }
    const TempDir& Dir() const { return dir_; }

private:
    MiniWorld world_;
    TempDir dir_;
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
    std::unique_ptr<TRefArray> db_;
};

}  // namespace tarvisk::test
