// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's output folder and the folders in it the import replaces as a whole ("Common" and
// "Local/<language>"). A folder the program made carries its marker file; an import replaces
// only such folders, unless told to replace whatever is there, so that an output folder chosen by
// mistake (the game's own, a folder of the player's files) loses nothing.

#include <filesystem>
#include <optional>
#include <string>

#include "core/foundation/Errors.h"

namespace tarvisk {

// The marker's name and content: a first line and a version only this program writes, then a
// note to whoever looks into the folder. A file of that name with anything else in it (a note, an
// empty file, a huge file) is the player's, and so is the folder that holds it.
inline constexpr const char* kImportMarkerFileName = "Tarvisk-import.txt";
inline constexpr const char* kImportMarkerText =
    "Tarvisk import marker\r\n"
    "Version: 2\r\n"
    "This folder was made by Tarvisk. The next import of the game's data replaces it as a whole.\r\n";

// Whether the file is a marker this program wrote: this version's, a later one's (its first line
// and any version), or the note alone that the first versions wrote. Anything that is not a
// regular file, or larger than a marker can be, is not; at most that much of it is read.
bool IsImportMarker(const std::filesystem::path& file);

// Why the import must not replace what stands at `target` with a folder of its own; nothing when
// it may: nothing is there, or a folder that carries the marker, or anything when `replaceAnyway`.
std::optional<ErrorNote> WhyNotReplace(const std::filesystem::path& target, bool replaceAnyway);

// Why the import must not write into `folder` (a folder it creates files in, such as "Local"):
// it is a symbolic link or not a folder. Nothing when it may (also when nothing is there yet).
std::optional<ErrorNote> WhyNotWriteInto(const std::filesystem::path& folder);

}  // namespace tarvisk
