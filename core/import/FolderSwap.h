// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting a finished folder in the place of an old one.

#include <filesystem>

namespace tarvisk {

// Puts the folder `incoming` in the place of `target`; afterwards `incoming`'s path holds the
// old folder (nothing when there was none). Where the system can, the two trade places in one
// step, so the target is never missing; otherwise the old folder moves aside first and moves
// back when the new one cannot take its place. An InputError when the system refuses; the
// target is then as it was.
void SwapFolderIn(const std::filesystem::path& incoming, const std::filesystem::path& target);

}  // namespace tarvisk
