// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on POSIX systems (Linux).
#include "core/foundation/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Languages.h"

namespace tarvisk {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int err) {
    throw InputError("Cannot write \"" + path.string() + "\": " + std::strerror(err),
                     FileDetail(ErrorKind::FileNotWritten, path, std::error_code(err, std::generic_category())));
}

// Writes everything or reports errno.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The file a write replaces: the target of a symbolic link, followed link by link, so that the
// link stays a link and its target gets the new content.
std::filesystem::path ReplacedFile(const std::filesystem::path& path) {
    constexpr int kMaxLinks = 40;  // as the system itself follows at most
    std::filesystem::path file = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return file;
        const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
        if (ec) ThrowWriteError(path, ec.value());
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    ThrowWriteError(path, ELOOP);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path file = ReplacedFile(path);
    // An existing file keeps its rights; a folder, device or pipe is never replaced by a file.
    mode_t mode = 0644;
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode))
            throw InputError(
                "Cannot write \"" + path.string() + "\": it is not a regular file (a folder, device or pipe)",
                FileDetail(S_ISDIR(existing.st_mode) ? ErrorKind::FileIsFolder : ErrorKind::FileNotRegular, path));
        mode = existing.st_mode & 07777;
    }

    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) ThrowWriteError(path, errno);

    // mkstemp creates the file readable by the owner only.
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        ThrowWriteError(path, err);
    }
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

namespace {

// An XDG base folder: the variable's value when it is an absolute path, else the default below
// the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* homeDefault) {
    const char* value = std::getenv(variable);
    if (value && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/") / homeDefault;
}

}  // namespace

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") / "tarvisk"; }

std::filesystem::path UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") / "tarvisk"; }

int UserPrimaryLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return PrimaryLanguageOfLocale(value);
    }
    return 0;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardOutput() {}

}  // namespace tarvisk
