// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new folders an import fills before they take the place of the old ones. Every file lands
// below the folder's root at a checked path; names that differ only in letter case are one file
// or folder (the first spelling is kept), as the game and Windows see them. What the folders of
// one import write together is kept within an output budget. Safe to use from several threads
// at once.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/import/SafePath.h"

namespace tarvisk {

// The bytes the folders of one import may still write together.
class OutputBudget {
public:
    // `reason` says why the budget is what it is, for the files it refuses.
    OutputBudget(uint64_t bytes, std::string reason) : left_(bytes), reason_(std::move(reason)) {}

    // Takes the bytes from the budget; false (and nothing taken) when they are more than is left.
    bool Take(uint64_t bytes) noexcept;
    // Returns bytes taken for a file that was not written after all.
    void GiveBack(uint64_t bytes) noexcept;
    const std::string& Reason() const noexcept { return reason_; }

private:
    std::atomic<uint64_t> left_;
    std::string reason_;
};

class StagedFolder {
public:
    // Creates the folder (and its parents). The budget is shared with the import's other folders.
    StagedFolder(std::filesystem::path root, OutputBudget& budget);

    enum class WriteResult {
        Written,
        AlreadyThere,  // a file of the same path was written before; this one is dropped
        Conflict,      // the path, or one of its folders, is taken by a folder or file of that name
        NameTooLong,   // a name, or the whole path, is longer than the system or file system takes
        OverBudget,    // the file would take the import's output past its budget
    };
    // Writes a new file at the usable path. An InputError when the system refuses the write for
    // another reason (the disk, the rights).
    WriteResult Write(const SafePath& path, std::string_view bytes);
    // Copies an existing file to the path (same results as Write).
    WriteResult Copy(const std::filesystem::path& from, const SafePath& path);

    const std::filesystem::path& Root() const noexcept { return root_; }

private:
    // The native path for a new file of `size` bytes, its folders created, its bytes taken from
    // the budget; empty when taken, in conflict, too long or over the budget (the result says which).
    std::filesystem::path Reserve(const SafePath& path, uint64_t size, WriteResult& result);
    // A reserved file the file system refused after all (its name too long there): the path is
    // free again and its bytes are back in the budget.
    void Release(const SafePath& path, uint64_t size);
    bool FitsTheSystem(const SafePath& path) const;

    std::filesystem::path root_;
    OutputBudget* budget_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::filesystem::path> folders_;  // folded key -> path below the root
    std::unordered_set<std::string> files_;                           // folded keys
};

}  // namespace tarvisk
