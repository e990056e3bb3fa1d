// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plugin's side of the link to the program, as a platform seam: the named shared-memory
// blocks the results travel in, and the blocking WM_SCAN send.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/ScanMessage.h"

namespace tarvisk::plugin {

// A window of the program, as the lParam of a request carries it.
using WindowId = std::uintptr_t;

class ScanChannel {
public:
    virtual ~ScanChannel() = default;
    // Creates the kind's named block of exactly `size` bytes and maps a view of it: the view, or an
    // empty span when either step failed (a block created but not mapped is held until released).
    virtual std::span<std::uint8_t> CreateBlock(scan::BlockKind kind, std::size_t size) = 0;
    // Unmaps and closes what is held of the kind, if anything.
    virtual void ReleaseBlock(scan::BlockKind kind) = 0;
    // Sends WM_SCAN with `code` and `lParam` to `window` and returns once it was handled.
    virtual void Send(WindowId window, scan::ScanCode code, std::intptr_t lParam) = 0;
};

}  // namespace tarvisk::plugin
