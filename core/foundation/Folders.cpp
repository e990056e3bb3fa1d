// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Folders.h"

#include <fstream>
#include <system_error>

#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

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
    return {programFolder, programFolder / "Common", programFolder / "Local", programFolder, programFolder};
}

ProgramFolders InstalledFolders(const std::filesystem::path& sharedDataFolder, const UserFolders& user) {
    ProgramFolders folders = FoldersBeside(sharedDataFolder);
    folders.Config = user.Config;
    folders.UserData = user.Data;
    std::error_code ec;
    if (std::filesystem::is_directory(user.Data / "Common", ec) &&
        std::filesystem::is_directory(user.Data / "Local", ec)) {
        folders.Data = user.Data / "Common";
        folders.LangRoot = user.Data / "Local";
    }
    return folders;
}

std::filesystem::path InstalledSharedDataFolder(const std::filesystem::path& executableFolder) {
    const std::string_view fromBin = TARVISK_SHARED_DATA_FROM_BIN;
    if (fromBin.empty()) return {};
    return (executableFolder / fromBin).lexically_normal();
}

ProgramFolders FoldersOfExecutable(const std::filesystem::path& executableFolder, const UserFolders& user) {
    std::error_code ec;
    const auto shared = InstalledSharedDataFolder(executableFolder);
    if (!shared.empty() && std::filesystem::is_directory(shared, ec)) return InstalledFolders(shared, user);
    ProgramFolders folders = FoldersBeside(executableFolder);
    if (!IsWritableFolder(executableFolder)) {
        folders.Config = user.Config;
        folders.UserData = user.Data;
    }
    return folders;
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

std::filesystem::path UserFile(const ProgramFolders& folders, std::string_view name) {
    return folders.Config / PathFromUtf8(name);
}

std::filesystem::path UserFileToRead(const ProgramFolders& folders, std::string_view name) {
    std::error_code ec;
    auto own = UserFile(folders, name);
    if (folders.Config == folders.Program || std::filesystem::exists(own, ec)) return own;
    return folders.Program / PathFromUtf8(name);
}

namespace {

bool SameName(const std::filesystem::path& a, const std::filesystem::path& b) {
#ifdef _WIN32
    return EqualsNoCase(Utf8FromPath(a), Utf8FromPath(b));
#else
    return a == b;
#endif
}

}  // namespace

bool IsSameOrInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code ec;
    const std::filesystem::path in = std::filesystem::weakly_canonical(std::filesystem::absolute(inner, ec), ec);
    const std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(outer, ec), ec);
    if (out.empty()) return false;
    auto i = in.begin();
    for (auto o = out.begin(); o != out.end(); ++o, ++i) {
        if (o->empty()) continue;  // the empty step a trailing separator leaves
        if (i == in.end() || !SameName(*i, *o)) return false;
    }
    return true;
}

}  // namespace tarvisk
