// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/machine/AtomicJump.h"
#include "plugin/windows/WindowsParts.h"

namespace tarvisk::plugin {

bool ProcessCodeWriter::WriteJump(std::uint64_t at, const JumpBytes& jump) {
    // The store covers eight bytes: the jump and the three bytes after it, written back unchanged.
    constexpr SIZE_T StoreSize = 8;
    void* code = reinterpret_cast<void*>(static_cast<std::uintptr_t>(at));
    DWORD protection = 0;
    if (!VirtualProtect(code, StoreSize, PAGE_EXECUTE_READWRITE, &protection)) return false;
    StoreJumpAtomically(static_cast<std::uint8_t*>(code), jump);
    VirtualProtect(code, StoreSize, protection, &protection);
    FlushInstructionCache(GetCurrentProcess(), code, StoreSize);
    return true;
}

}  // namespace tarvisk::plugin
