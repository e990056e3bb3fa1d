// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folders: fixed once at start-up from the executable's folder. Two layouts: the
// program folder beside the executable (a build folder, an unpacked archive), and an installed
// program, whose own files lie in its shared data folder (share/tarvisk beside bin) and whose
// user's files lie in the user's own folders.

#include <filesystem>
#include <string_view>

namespace tarvisk {

struct ProgramFolders {
    std::filesystem::path Program;   // the executable's folder: settings, templates, logs
    std::filesystem::path Data;      // Program / "Common": the game's reference data
    std::filesystem::path LangRoot;  // Program / "Local": one folder per language
    // Where the user's files (settings, filter templates) are written: the program folder, or
    // the user's configuration folder when the program folder is not writable (an installed
    // program).
    std::filesystem::path Config;
    // Where the user's imported game data and the logs go: the program folder, or the user's data
    // folder for an installed program.
    std::filesystem::path UserData;
};

// The user's own folders for the program (Platform.h names them).
struct UserFolders {
    std::filesystem::path Config;
    std::filesystem::path Data;
};

// Program, data and language folders laid out beside the given program folder; the user's files
// are kept in the program folder.
ProgramFolders FoldersBeside(const std::filesystem::path& programFolder);

// An installed program: the shipped files (demo world, language files) in its shared data folder,
// the user's files in the user's folders. Game data the user has imported into the user's data
// folder (its "Common" and "Local") takes the place of the shipped demo world.
ProgramFolders InstalledFolders(const std::filesystem::path& sharedDataFolder, const UserFolders& user);

// The folders of the program whose executable lies in the folder. Installed when the shared data
// folder lies at its installed place relative to the executable's folder (share/tarvisk beside
// bin); otherwise beside the executable, with the user's files in the user's folders when the
// program folder is not writable. Creates no folder.
ProgramFolders FoldersOfExecutable(const std::filesystem::path& executableFolder, const UserFolders& user);

// The shared data folder of an installed program whose executable lies in the folder; empty for a
// layout that installs nothing apart (Windows).
std::filesystem::path InstalledSharedDataFolder(const std::filesystem::path& executableFolder);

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

// Whether `inner` is `outer` or a folder below it, both as they stand on the disk (links
// followed; letter case ignored on Windows).
bool IsSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace tarvisk
