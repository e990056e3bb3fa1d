// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "plugin/windows/WindowsParts.h"

namespace tarvisk::plugin {

namespace {

constexpr DWORD ReadableProtection = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                                     PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
constexpr DWORD ExecutableProtection =
    PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// The region of pages with the same state and protection that holds `at`.
bool QueryRegion(std::uintptr_t at, MEMORY_BASIC_INFORMATION& region) {
    return VirtualQuery(reinterpret_cast<LPCVOID>(at), &region, sizeof region) != 0 && region.State == MEM_COMMIT &&
           (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

}  // namespace

std::optional<ProcessMemory::Region> ProcessMemory::ReadableRegion(std::uint64_t at) const {
    for (const Region& region : known_)
        if (at >= region.start && at < region.end) return region;
    MEMORY_BASIC_INFORMATION info{};
    if (!QueryRegion(static_cast<std::uintptr_t>(at), info) || (info.Protect & ReadableProtection) == 0)
        return std::nullopt;
    const auto start = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
    const Region region{start, std::uint64_t{start} + info.RegionSize};
    known_[nextKnown_++ % known_.size()] = region;
    return region;
}

// Each range is checked region by region before it is copied, so no read ever touches a page
// that is not committed and readable, nor a guard page (touching one would take the guard off the
// game's stack). The query answers in the process itself; the system's process-memory read would
// be as safe but costs a round trip to the Wine server on every read, far too slow for a scan.
bool ProcessMemory::Read(GameAddr at, void* out, std::size_t size) const {
    std::uint64_t next = at;
    const std::uint64_t end = next + size;
    if (end > (std::uint64_t{1} << 32)) return false;
    while (next < end) {
        const std::optional<Region> region = ReadableRegion(next);
        if (!region) return false;
        next = region->end;
    }
    std::memcpy(out, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at)), size);
    return true;
}

bool ProcessMemory::IsExecutable(GameAddr at) const {
    MEMORY_BASIC_INFORMATION region{};
    return QueryRegion(at, region) && (region.Protect & ExecutableProtection) != 0;
}

}  // namespace tarvisk::plugin
