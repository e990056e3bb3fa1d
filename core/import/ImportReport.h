// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a game-data import did: what it wrote, everything it skipped and why, and how it ended.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/foundation/Errors.h"

namespace tarvisk {

enum class SkipKind {
    UnsafePath,          // an archive entry or a reference that would leave its folder
    DamagedArchive,      // an archive that cannot be opened
    UnreadableFile,      // an entry whose data cannot be read (damaged, too large)
    MissingDatabase,     // the catalogue or a database is in no archive
    MissingFile,         // a file the data refers to is in no archive
    BadXml,              // a database or linked file that is not well-formed XML (written all the same)
    BadPicture,          // a texture description or an image that cannot be turned into a bitmap
    MissingProgramFile,  // one of the program's own pictures or language files is missing
    NameClash,           // a file and a folder of the same name (letter case ignored)
    NameTooLong,         // a name or path longer than the file system takes
    OverLimit,           // larger than any of the game's files of its kind, or past the output's budget
};

// A short word for the kind, for reports ("unsafe path", "damaged archive", ...).
const char* SkipKindName(SkipKind kind);

struct ImportSkip {
    SkipKind Kind;
    std::string Subject;  // what was skipped: "data.pak: ../x.txt", "Skills.xdb: /Textures/X.(Texture).xdb"
    std::string Reason;
};

enum class ImportOutcome {
    Completed,  // the new folders are in place
    Cancelled,  // stopped on request; the old folders are as they were
    Failed,     // nothing usable or a write failed; the old folders are as they were
};

// The formats an image of the game can come in.
enum class ImageFormat { Rgb, Dxt1, Dxt3, Dxt5, Bitmap };
constexpr int kImageFormatCount = 5;
const char* ImageFormatName(ImageFormat format);

// Where one of the ten data files came from.
struct DatabaseSource {
    std::string Name;    // "Skills.xdb"
    std::string Origin;  // "data.pak: GameMechanics/RefTables/Skills.xdb"; empty when missing
    int Candidates = 0;  // entries of that file name in the archives
};

struct ImportReport {
    ImportOutcome Outcome = ImportOutcome::Failed;
    std::string Failure;        // why the import failed; empty otherwise
    ErrorDetail FailureDetail;  // the same for the window's words (kind Other when it has none)
    // The folder the import stopped at because it did not make it (ImportOptions::ReplaceAnyFolder
    // replaces it); empty otherwise.
    std::filesystem::path NotOurs;

    int Archives = 0;      // archives opened
    int64_t Entries = 0;   // distinct game paths indexed
    int64_t Replaced = 0;  // entries that a newer one of the same path replaced
    int Databases = 0;     // the catalogue and databases written (of ten)
    int LinkedFiles = 0;   // person, spell, creature and visual files written
    int Texts = 0;
    int Pictures = 0;
    std::array<int, kImageFormatCount> PicturesByFormat{};
    int ProgramFiles = 0;         // the program's own pictures and language files copied
    int DecoderThreadsAsked = 0;  // threads meant to decode the pictures
    int DecoderThreads = 0;       // of those, the ones the system started (at least the importing thread)

    std::vector<DatabaseSource> Sources;
    int TextLanguage = 0;  // 1..3: the language folder the texts went to
    bool TextLanguageRecognised = false;
    std::filesystem::path DataFolder;      // the data folder written (or that would have been)
    std::filesystem::path LanguageFolder;  // the language folder written

    std::vector<ImportSkip> Skips;

    int SkipCount(SkipKind kind) const;
    // The report as lines of text: the outcome, the counts, the sources and every skip.
    std::vector<std::string> Lines() const;
};

}  // namespace tarvisk
