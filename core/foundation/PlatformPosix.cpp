// The platform layer on POSIX systems (Linux).
#include "foundation/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "foundation/Errors.h"
#include "foundation/Languages.h"

namespace tarvisk {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int err) {
    throw InputError("Cannot write \"" + path.string() + "\": " + std::strerror(err));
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

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp = path.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) ThrowWriteError(path, errno);

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // mkstemp creates the file readable by the owner only; a saved file gets the usual rights.
    if (ok) ::chmod(temp.c_str(), 0644);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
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
