#pragma once
// The program's folders: fixed once at start-up from the executable's folder.

#include <filesystem>
#include <string_view>

namespace tarvisk {

struct ProgramFolders {
    std::filesystem::path Program;  // the executable's folder: settings, templates, logs
    std::filesystem::path Data;     // Program / "Common": the game's reference data
    std::filesystem::path LangRoot; // Program / "Local": one folder per language
    // Where the user's files (settings, filter templates) are written: the program folder, or
    // the user's configuration folder when the program folder is not writable (an installed
    // program).
    std::filesystem::path Config;
};

// Program, data and language folders laid out beside the given program folder; the user's files
// are kept in the program folder.
ProgramFolders FoldersBeside(const std::filesystem::path& programFolder);

// Whether a file can be created in the folder (tried, not guessed from permission bits).
bool IsWritableFolder(const std::filesystem::path& folder);

// The process-wide folders. Start-up sets them once; the command-line tool may point the data
// and language folders elsewhere.
const ProgramFolders& Folders();
void SetFolders(const ProgramFolders& folders);

inline const std::filesystem::path& ProgramFolder() { return Folders().Program; }
inline const std::filesystem::path& DataFolder() { return Folders().Data; }
inline const std::filesystem::path& LangRoot() { return Folders().LangRoot; }

// A user's file by name: where it is written (the configuration folder), and where it is read:
// the configuration folder's copy when there is one, else the program folder's (the copy an
// installation ships).
std::filesystem::path UserFile(const ProgramFolders& folders, std::string_view name);
std::filesystem::path UserFileToRead(const ProgramFolders& folders, std::string_view name);

}  // namespace tarvisk
