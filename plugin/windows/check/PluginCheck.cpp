// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows halves of the plugin's seams, run under Wine by the test script (64-bit): the
// guarded reads of the own process at the edges of readable memory, code detection, and a scan
// block created, filled, read back through its name and released.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/windows/WindowsParts.h"
#include "protocol/ScanBlocks.h"

using namespace tarvisk::plugin;

namespace {

int g_failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok) ++g_failures;
}

GameAddr Addr(const void* pointer) { return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(pointer)); }

// Pages below 4 GiB, as the game's are: readable, guard, no access, reserved only.
std::uint8_t* LowPages(std::size_t count) {
    for (std::uintptr_t at = 0x10000000; at < 0x70000000; at += 0x100000)
        if (void* pages = VirtualAlloc(reinterpret_cast<void*>(at), count * 4096, MEM_RESERVE, PAGE_NOACCESS))
            return static_cast<std::uint8_t*>(pages);
    return nullptr;
}

void CheckReads() {
    const ProcessMemory memory;
    std::uint8_t* pages = LowPages(5);
    if (pages == nullptr) {
        Check(false, "pages below 4 GiB");
        return;
    }
    const std::size_t page = 4096;
    VirtualAlloc(pages, 2 * page, MEM_COMMIT, PAGE_READWRITE);                      // 0, 1 readable
    VirtualAlloc(pages + 2 * page, page, MEM_COMMIT, PAGE_READWRITE | PAGE_GUARD);  // 2 guard
    VirtualAlloc(pages + 3 * page, page, MEM_COMMIT, PAGE_NOACCESS);                // 3 no access; 4 reserved
    std::memcpy(pages + page - 2, "\x11\x22\x33\x44", 4);
    DWORD old = 0;
    VirtualProtect(pages + page, page, PAGE_READONLY, &old);  // 1 read-only: another region

    std::uint8_t bytes[4] = {};
    Check(memory.Read(Addr(pages + page - 2), bytes, 4) && bytes[3] == 0x44, "a read across two regions");
    Check(!memory.Read(Addr(pages + 2 * page - 2), bytes, 4), "a read into a guard page fails");
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(pages + 2 * page, &region, sizeof region);
    Check((region.Protect & PAGE_GUARD) != 0, "the guard page keeps its guard");
    Check(!memory.Read(Addr(pages + 3 * page), bytes, 1), "a no-access page fails");
    Check(!memory.Read(Addr(pages + 4 * page), bytes, 1), "a reserved page fails");
    Check(!memory.Read(0, bytes, 1), "the null page fails");
    Check(!memory.Read(0xFFFFFFFE, bytes, 4), "a range past 4 GiB fails");
    Check(!memory.IsExecutable(Addr(pages)), "data is not code");
}

// The check's own code (loaded low, as the game is).
void CheckCode() {
    const auto code = reinterpret_cast<std::uintptr_t>(&CheckCode);
    Check(std::uint64_t{code} >> 32 == 0 && ProcessMemory().IsExecutable(static_cast<GameAddr>(code)), "code is code");
}

void CheckBlock() {
    SharedMemoryChannel channel;
    tarvisk::scan::TWeekArr weeks(100);
    weeks[3] = {7, 21};
    const auto size = static_cast<std::size_t>(tarvisk::scan::WeekBlockSize(weeks));
    const std::span<std::uint8_t> view = channel.CreateBlock(tarvisk::scan::BlockKind::Week, size);
    Check(view.size() == size && tarvisk::scan::WriteWeekBlock(view, weeks), "a block is created and filled");

    HANDLE opened = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "WeekScanMap");
    const void* seen = opened ? MapViewOfFile(opened, FILE_MAP_ALL_ACCESS, 0, 0, size) : nullptr;
    Check(seen != nullptr && tarvisk::scan::DecodeWeekBlock({static_cast<const std::uint8_t*>(seen), size}) == weeks,
          "the block reads back by its name");
    if (seen) UnmapViewOfFile(seen);
    if (opened) CloseHandle(opened);

    channel.ReleaseBlock(tarvisk::scan::BlockKind::Week);
    HANDLE gone = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "WeekScanMap");
    Check(gone == nullptr, "a released block is gone");
    channel.ReleaseBlock(tarvisk::scan::BlockKind::Week);  // nothing held: nothing happens
}

}  // namespace

int main() {
    CheckReads();
    CheckCode();
    CheckBlock();
    std::printf("%s\n", g_failures == 0 ? "plugin check: ok" : "plugin check: FAILED");
    return g_failures == 0 ? 0 : 1;
}
