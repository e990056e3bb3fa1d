// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's archives as one tree: every entry of the installation's zip archives by its game
// path, letter case ignored. When a path occurs more than once, the entry with the most recent
// modification time is the game's file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/import/ImportReport.h"
#include "core/import/SafePath.h"

namespace tarvisk {

struct ArchiveEntry {
    uint32_t Archive = 0;  // position of the archive in the index
    uint64_t Index = 0;    // position of the entry in its archive
    int64_t Time = 0;      // modification time (seconds)
    uint64_t Size = 0;     // uncompressed size
    std::string Path;      // the game path as the archive writes it, steps joined by "/"
};

// Entries larger than this are not files the reference data needs.
constexpr uint64_t kMaxEntryBytes = 256u * 1024 * 1024;

// Not safe to use from several threads at once: the zip library reads archives one at a time.
class ArchiveIndex {
public:
    ArchiveIndex();
    ~ArchiveIndex();
    ArchiveIndex(const ArchiveIndex&) = delete;
    ArchiveIndex& operator=(const ArchiveIndex&) = delete;

    // Opens the archive and indexes its entries. An entry takes the place of an indexed one of
    // the same path when it is newer; at equal times the later one (a later archive, or later in
    // the same archive) wins. Entries with unsafe names are listed in skips and left out; an
    // archive that cannot be opened is listed and adds nothing (false).
    bool Add(const std::filesystem::path& archive, std::vector<ImportSkip>& skips);

    const ArchiveEntry* Find(const SafePath& path) const;
    // Every entry whose file name is the name (letter case ignored), in path order.
    std::vector<const ArchiveEntry*> WithFileName(std::string_view name) const;

    // The entry's bytes; nothing, and the reason, when they cannot be read.
    std::optional<std::string> Read(const ArchiveEntry& entry, std::string& problem) const;

    // "data.pak: GameMechanics/Skills.xdb", for messages.
    std::string Describe(const ArchiveEntry& entry) const;
    std::string ArchiveName(uint32_t archive) const;

    size_t ArchiveCount() const noexcept { return archives_.size(); }
    size_t EntryCount() const noexcept { return entries_.size(); }
    int64_t ReplacedCount() const noexcept { return replaced_; }

private:
    struct Archive;
    std::vector<std::unique_ptr<Archive>> archives_;
    std::unordered_map<std::string, ArchiveEntry> entries_;  // by SafePath::Key
    int64_t replaced_ = 0;
};

}  // namespace tarvisk
