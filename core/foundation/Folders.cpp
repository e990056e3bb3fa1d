#include "foundation/Folders.h"

#include <fstream>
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
    return {programFolder, programFolder / "Common", programFolder / "Local", programFolder};
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const auto probe = folder / ".tarvisk-write-test";
    bool written = static_cast<bool>(std::ofstream(probe, std::ios::binary));
    std::filesystem::remove(probe, ec);
    return written;
}

const ProgramFolders& Folders() { return ProcessFolders(); }

void SetFolders(const ProgramFolders& folders) { ProcessFolders() = folders; }

std::filesystem::path UserFile(const ProgramFolders& folders, std::string_view name) { return folders.Config / name; }

std::filesystem::path UserFileToRead(const ProgramFolders& folders, std::string_view name) {
    std::error_code ec;
    auto own = UserFile(folders, name);
    if (folders.Config == folders.Program || std::filesystem::exists(own, ec)) return own;
    return folders.Program / name;
}

}  // namespace tarvisk
