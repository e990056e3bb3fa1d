#include "foundation/Folders.h"

#include <system_error>

namespace tarvisk {

namespace {
// Set once at start-up; until then the folders lie beside the current folder. Made on first use,
// not during static initialisation.
ProgramFolders& ProcessFolders() {
    static ProgramFolders folders = FoldersBeside(std::filesystem::current_path());
    return folders;
}
}  // namespace

ProgramFolders FoldersBeside(const std::filesystem::path& programFolder) {
    return {programFolder, programFolder / "Common", programFolder / "Local"};
}

const ProgramFolders& Folders() { return ProcessFolders(); }

void SetFolders(const ProgramFolders& folders) { ProcessFolders() = folders; }

}  // namespace tarvisk
