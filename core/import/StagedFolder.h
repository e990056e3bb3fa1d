// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new folders an import fills before they take the place of the old ones. Every file lands
// below the folder's root at a checked path; names that differ only in letter case are one file
// or folder (the first spelling is kept), as the game and Windows see them. Safe to use from
// several threads at once.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "import/SafePath.h"

namespace tarvisk {

class StagedFolder {
public:
    // Creates the folder (and its parents).
    explicit StagedFolder(std::filesystem::path root);

    enum class WriteResult {
        Written,
        AlreadyThere,  // a file of the same path was written before; this one is dropped
        Conflict,      // the path, or one of its folders, is taken by a folder or file of that name
    };
    // Writes a new file at the usable path. An InputError when the system refuses the write.
    WriteResult Write(const SafePath& path, std::string_view bytes);
    // Copies an existing file to the path (same results as Write).
    WriteResult Copy(const std::filesystem::path& from, const SafePath& path);

    const std::filesystem::path& Root() const noexcept { return root_; }

private:
    // The native path for a new file, its folders created; empty when taken or in conflict.
    std::filesystem::path Reserve(const SafePath& path, WriteResult& result);

    std::filesystem::path root_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::filesystem::path> folders_;  // folded key -> path below the root
    std::unordered_set<std::string> files_;                           // folded keys
};

}  // namespace tarvisk
