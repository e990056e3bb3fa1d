// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the scanners need of the game beyond its memory: running its member routines, and its
// 8-bit text encoding. A platform seam like GameMemory: the 32-bit plugin calls with the game's
// convention (object in ECX, stack arguments pushed last to first, the routine removes them, every
// general register saved around the call), the 64-bit test build calls a test game's plain
// functions, and the host tests call fakes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin/logic/GameMemory.h"

namespace tarvisk::plugin {

class GameCalls {
public:
    virtual ~GameCalls() = default;
    // Runs the routine at `routine` (already checked to be executable) for the object `self` with
    // `args` on the stack; what it returns in EAX. Arguments may be addresses in the plugin's own
    // memory, hence pointer-sized.
    virtual std::uint32_t CallMember(GameAddr routine, GameAddr self, std::span<const std::uintptr_t> args) = 0;
    // A text in the game's 8-bit code page, as UTF-8.
    virtual std::string GameTextToUtf8(std::string_view text) const = 0;
};

}  // namespace tarvisk::plugin

namespace tarvisk::plugin {

// The routine in the function table of `object` at byte offset `slot` (the table's address is the
// object's first word).
GameAddr MemberRoutine(GameReader& reader, GameAddr object, GameAddr slot);

// Calls `routine` for `self` only while `reader` stands and `routine` is code; otherwise the reader
// fails and nothing is called (0).
std::uint32_t CallChecked(GameReader& reader, GameCalls& calls, GameAddr routine, GameAddr self,
                          std::span<const std::uintptr_t> args = {});

}  // namespace tarvisk::plugin
