// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the program's data folder and one language folder from the player's own game
// installation: the game's zip archives ("data/*.pak", and with mods "UserMODs/*.h5u") are read
// as one tree in which the newest entry of a path wins; the catalogue, the nine databases and
// every file they refer to that the program reads are written at the places the loader looks,
// pictures decoded from DDS into bitmaps, texts into the folder of their language. The program's
// own pictures and language files come from the program.
//
// Everything is written into new folders beside the old ones, which take their place only when
// the import has finished: a failed or cancelled import leaves the old data as it was. Nothing is
// written outside the output folder; archive entries and references that would leave it are
// skipped and reported. The import touches no process-wide state, so it can run on a worker
// thread while the program uses the data it had.

#include <array>
#include <cstdint>
#include <filesystem>

#include "core/foundation/Languages.h"
#include "core/import/ImportReport.h"

namespace tarvisk {

struct ImportOptions {
    std::filesystem::path GameFolder;    // the game's installation (holds "data", maybe "UserMODs")
    std::filesystem::path OutputFolder;  // receives "Common" and "Local/<language>"
    bool WithMods = false;               // read "UserMODs/*.h5u" as well
    // Replace "Common" and "Local/<language>" whatever they are; otherwise only folders an import
    // made (they carry its marker) are replaced, and the import stops at any other.
    bool ReplaceAnyFolder = false;

    // The languages of "Lang.ini" (index 1..3): the texts go to the folder of the language whose
    // code is that of the texts.
    std::array<TLangParam, kLanguageCount + 1> Languages;
    int TextLanguage = 0;      // 1..3: put the texts into this language's folder, whatever they are
    int FallbackLanguage = 1;  // 1..3: where texts of a language the list does not have go

    // The program's own files: the pictures of its data folder ("Misc\...") and the files of its
    // language folders ("Interface.ini", "Flag.bmp").
    std::filesystem::path ProgramDataFolder;
    std::filesystem::path ProgramLangRoot;

    // Threads that decode pictures: 1 decodes on the importing thread, 0 takes one per processor;
    // at most a few per processor are used, and only as many as the system will start.
    unsigned Threads = 0;
};

enum class ImportStage { Archives, ProgramFiles, Databases, LinkedFiles, Texts, Pictures, Finishing };
constexpr int kImportStageCount = 7;
// "Reading archives", "Databases", ... for progress lines.
const char* ImportStageName(ImportStage stage);

// How a view follows and stops an import. Both are called on the importing thread, often; a
// window forwards them to its own thread and throttles.
class ImportObserver {
public:
    virtual ~ImportObserver() = default;
    // done of total items of the stage (total 0 while unknown).
    virtual void Progress(ImportStage stage, int64_t done, int64_t total) { (void)stage, (void)done, (void)total; }
    // True stops the import as soon as it can; the old folders stay as they were.
    virtual bool CancelRequested() { return false; }
};

// Runs the whole import. Never throws for what it reads; the report says how it ended.
ImportReport ImportGameData(const ImportOptions& options, ImportObserver* observer = nullptr);

}  // namespace tarvisk
