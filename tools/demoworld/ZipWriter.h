// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Zip archives as the game's ".pak" and ".h5u" files are: entries with their own modification
// times. Written with libzip.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace demoworld {

class ZipWriter {
public:
    // An entry by its name in the archive (any text: tests write unsafe names on purpose),
    // compressed unless stored is set.
    void Add(std::string name, std::string bytes, std::time_t modified, bool stored = false);
    bool Empty() const { return entries_.empty(); }

    // Writes the archive, replacing a file of that name. A runtime_error when it cannot.
    void WriteTo(const std::filesystem::path& file) const;

private:
    struct Entry {
        std::string Name;
        std::string Bytes;
        std::time_t Modified;
        bool Stored;
    };
    std::vector<Entry> entries_;
};

}  // namespace demoworld
