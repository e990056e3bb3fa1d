#pragma once
// The program's folders: fixed once at start-up from the executable's folder.

#include <filesystem>

namespace tarvisk {

struct ProgramFolders {
    std::filesystem::path Program;  // the executable's folder: settings, templates, logs
    std::filesystem::path Data;     // Program / "Common": the game's reference data
    std::filesystem::path LangRoot; // Program / "Local": one folder per language
};

// Program, data and language folders laid out beside the given program folder.
ProgramFolders FoldersBeside(const std::filesystem::path& programFolder);

// The process-wide folders. Start-up sets them once; the command-line tool may point the data
// and language folders elsewhere.
const ProgramFolders& Folders();
void SetFolders(const ProgramFolders& folders);

inline const std::filesystem::path& ProgramFolder() { return Folders().Program; }
inline const std::filesystem::path& DataFolder() { return Folders().Data; }
inline const std::filesystem::path& LangRoot() { return Folders().LangRoot; }

}  // namespace tarvisk
