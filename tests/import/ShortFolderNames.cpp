// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/import/ShortFolderNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::atomic<size_t> gMaxNameBytes{0};  // 0: the system's own limit

}  // namespace

// The program's own definition wins over the C library's for every caller in the process (the
// standard library's create_directory included). The folder is made by the system call itself,
// as the C library would make it.
extern "C" int mkdir(const char* path, mode_t mode) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const size_t limit = gMaxNameBytes;
    if (limit != 0 && std::strlen(name) > limit) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}

namespace tarvisk::test {

ShortFolderNames::ShortFolderNames(size_t maxNameBytes) { gMaxNameBytes = maxNameBytes; }

ShortFolderNames::~ShortFolderNames() { gMaxNameBytes = 0; }

}  // namespace tarvisk::test
