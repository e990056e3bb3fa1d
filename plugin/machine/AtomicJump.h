// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a 5-byte jump into code that another thread may be running, with one store.

#include "plugin/logic/Redirects.h"

namespace tarvisk::plugin {

// Writes `jump` at `at` with a single locked 8-byte compare-exchange over at..at+7 that keeps the
// three bytes after the jump as they are, so no thread can run a half-written instruction. The
// eight bytes must be writable.
void StoreJumpAtomically(std::uint8_t* at, const JumpBytes& jump);

}  // namespace tarvisk::plugin
