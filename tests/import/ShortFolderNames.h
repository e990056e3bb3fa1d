// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file system that takes shorter folder names than the system, for as long as the object lives:
// folders whose name is longer than the limit are refused with ENAMETOOLONG, as such a file system
// (an encrypted home folder, a network share) refuses them. This test program's mkdir stands in
// for the C library's and passes everything else on; nothing but folder creation is affected.

#include <cstddef>

namespace tarvisk::test {

class ShortFolderNames {
public:
    explicit ShortFolderNames(size_t maxNameBytes);
    ~ShortFolderNames();
    ShortFolderNames(const ShortFolderNames&) = delete;
    ShortFolderNames& operator=(const ShortFolderNames&) = delete;
};

}  // namespace tarvisk::test
