// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/Text.h"
#include "plugin/windows/WindowsParts.h"

#if defined(_M_IX86) || defined(__i386__)
#include "plugin/machine/MemberCall.h"
#endif

namespace tarvisk::plugin {

std::uint32_t ProcessCalls::CallMember(GameAddr routine, GameAddr self, std::span<const std::uintptr_t> args) {
#if defined(_M_IX86) || defined(__i386__)
    return tarvisk_call_member(routine, self, reinterpret_cast<const std::uint32_t*>(args.data()),
                               static_cast<std::uint32_t>(args.size()));
#else
    // The 64-bit test build: a test game's member routines are plain functions taking the object
    // and then the stack arguments in order (see windows/testgame/TestGameSites.h).
    const auto address = static_cast<std::uintptr_t>(routine);
    const std::uintptr_t object = self;
    if (weekRoutine_ != nullptr && routine == weekPlace_ && args.size() == 2)
        return weekRoutine_(object, args[0], args[1]);
    switch (args.size()) {
        case 0: return reinterpret_cast<std::uint32_t (*)(std::uintptr_t)>(address)(object);
        case 1: return reinterpret_cast<std::uint32_t (*)(std::uintptr_t, std::uintptr_t)>(address)(object, args[0]);
        default:
            return reinterpret_cast<std::uint32_t (*)(std::uintptr_t, std::uintptr_t, std::uintptr_t)>(address)(
                object, args[0], args[1]);
    }
#endif
}

std::string ProcessCalls::GameTextToUtf8(std::string_view text) const {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, reinterpret_cast<wchar_t*>(wide.data()), length);
    return Utf16ToUtf8(wide);
}

}  // namespace tarvisk::plugin
