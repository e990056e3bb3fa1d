// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plugin/support/SyntheticMemory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tarvisk::plugin::test {

namespace {

constexpr std::uint64_t AddressSpaceEnd = std::uint64_t{1} << 32;

// Calls `visit(page number, offset in page, bytes in this page, offset in the caller's buffer)`
// for each page piece of [at, at + size); false when the range leaves 32 bits.
template <typename Visit>
bool ForEachPiece(GameAddr at, std::size_t size, Visit visit) {
    if (at + std::uint64_t{size} > AddressSpaceEnd) return false;
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t address = std::uint64_t{at} + done;
        const std::size_t offset = address % SyntheticMemory::PageSize;
        const std::size_t piece = std::min(size - done, SyntheticMemory::PageSize - offset);
        if (!visit(address / SyntheticMemory::PageSize, offset, piece, done)) return false;
        done += piece;
    }
    return true;
}

}  // namespace

void SyntheticMemory::Map(GameAddr at, std::size_t size, bool executable) {
    ForEachPiece(at, size, [&](std::uint64_t page, std::size_t, std::size_t, std::size_t) {
        pages_[page].executable = executable;
        return true;
    });
}

void SyntheticMemory::Unmap(GameAddr at, std::size_t size) {
    ForEachPiece(at, size, [&](std::uint64_t page, std::size_t, std::size_t, std::size_t) {
        pages_.erase(page);
        return true;
    });
}

void SyntheticMemory::Write(GameAddr at, const void* bytes, std::size_t size) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    const bool written =
        ForEachPiece(at, size, [&](std::uint64_t page, std::size_t offset, std::size_t piece, std::size_t done) {
            const auto found = pages_.find(page);
            if (found == pages_.end()) return false;
            std::memcpy(found->second.bytes.data() + offset, from + done, piece);
            return true;
        });
    if (!written) throw std::logic_error("test writes to unmapped synthetic memory");
}

bool SyntheticMemory::Read(GameAddr at, void* out, std::size_t size) const {
    ++reads_;
    auto* to = static_cast<std::uint8_t*>(out);
    return ForEachPiece(at, size, [&](std::uint64_t page, std::size_t offset, std::size_t piece, std::size_t done) {
        const auto found = pages_.find(page);
        if (found == pages_.end()) return false;
        std::memcpy(to + done, found->second.bytes.data() + offset, piece);
        return true;
    });
}

bool SyntheticMemory::IsExecutable(GameAddr at) const {
    const auto found = pages_.find(at / PageSize);
    return found != pages_.end() && found->second.executable;
}

}  // namespace tarvisk::plugin::test
