// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import's output folder and the folders in it the import replaces as a whole ("Common" and
// "Local/<language>"). A folder the program made carries its marker file; an import replaces
// only such folders, unless told to replace whatever is there, so that an output folder chosen by
// mistake (the game's own, a folder of the player's files) loses nothing.

#include <filesystem>
#include <optional>
#include <string>

namespace tarvisk {

// The marker's name and content: a note to whoever looks into the folder.
inline constexpr const char* kImportMarkerFileName = "Tarvisk-import.txt";
inline constexpr const char* kImportMarkerText =
    "This folder was made by Tarvisk. The next import of the game's data replaces it as a whole.\r\n";

// Why the import must not replace what stands at `target` with a folder of its own; nothing when
// it may: nothing is there, or a folder that carries the marker, or anything when `replaceAnyway`.
std::optional<std::string> WhyNotReplace(const std::filesystem::path& target, bool replaceAnyway);

// Why the import must not write into `folder` (a folder it creates files in, such as "Local"):
// it is a symbolic link or not a folder. Nothing when it may (also when nothing is there yet).
std::optional<std::string> WhyNotWriteInto(const std::filesystem::path& folder);

}  // namespace tarvisk
