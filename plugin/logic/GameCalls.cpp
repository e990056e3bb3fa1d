// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/GameCalls.h"

namespace tarvisk::plugin {

GameAddr MemberRoutine(GameReader& reader, GameAddr object, GameAddr slot) {
    return reader.U32(reader.U32(object) + slot);
}

std::uint32_t CallChecked(GameReader& reader, GameCalls& calls, GameAddr routine, GameAddr self,
                          std::span<const std::uintptr_t> args) {
    if (reader.Failed() || !reader.Executable(routine)) return 0;
    return calls.CallMember(routine, self, args);
}

}  // namespace tarvisk::plugin
