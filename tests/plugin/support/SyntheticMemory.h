// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A synthetic 32-bit address space for the host tests: pages of 4 KiB that are mapped (readable,
// perhaps executable) or not, as the game's own process would have them.

#include <array>
#include <cstdint>
#include <map>

#include "plugin/logic/GameMemory.h"

namespace tarvisk::plugin::test {

class SyntheticMemory : public GameMemory {
public:
    static constexpr GameAddr PageSize = 4096;

    // Maps the pages that cover [at, at + size), zeroed; pages already mapped keep their bytes.
    void Map(GameAddr at, std::size_t size, bool executable = false);
    void Unmap(GameAddr at, std::size_t size);
    // Writes into mapped pages (a test error otherwise).
    void Write(GameAddr at, const void* bytes, std::size_t size);

    bool Read(GameAddr at, void* out, std::size_t size) const override;
    bool IsExecutable(GameAddr at) const override;

    // Number of Read calls so far.
    std::size_t Reads() const { return reads_; }

private:
    struct Page {
        std::array<std::uint8_t, PageSize> bytes{};
        bool executable = false;
    };
    std::map<std::uint64_t, Page> pages_;  // by page number
    mutable std::size_t reads_ = 0;
};

}  // namespace tarvisk::plugin::test
