#include "foundation/Folders.h"

#include <system_error>

namespace tarvisk {

namespace {
ProgramFolders gFolders = FoldersBeside(std::filesystem::current_path());
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

ProgramFolders FoldersBeside(const std::filesystem::path& programFolder) {
    return {programFolder, programFolder / "Common", programFolder / "Local"};
}

const ProgramFolders& Folders() { return gFolders; }

void SetFolders(const ProgramFolders& folders) { gFolders = folders; }

}  // namespace tarvisk
