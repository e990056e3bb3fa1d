// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/Redirects.h"

namespace tarvisk::plugin {

JumpBytes MakeJump(std::uint64_t target, std::uint64_t at) {
    const auto displacement = static_cast<std::uint32_t>(target - at - 5);
    return {0xE9, static_cast<std::uint8_t>(displacement), static_cast<std::uint8_t>(displacement >> 8),
            static_cast<std::uint8_t>(displacement >> 16), static_cast<std::uint8_t>(displacement >> 24)};
}

std::size_t SiteInstructionLength(PlaceKind kind) {
    // MOV EBP, 80000000 at the hero site; LEA ECX, [EDI - 174] and CALL [EAX + A8] at the others.
    return kind == PlaceKind::Hero ? 5 : 6;
}

bool JumpRedirector::Install(PlaceKind kind, GameAddr site) {
    if (kind == PlaceKind::Week) return false;
    const Stub& stub = stubs_[static_cast<int>(kind)];
    const std::uint64_t behindSite = std::uint64_t{site} + SiteInstructionLength(kind);
    return writer_.WriteJump(stub.jumpBack, MakeJump(behindSite, stub.jumpBack)) &&
           writer_.WriteJump(site, MakeJump(stub.entry, site));
}

}  // namespace tarvisk::plugin
