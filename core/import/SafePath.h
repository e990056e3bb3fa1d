// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of the game's tree made safe to look up and to write. Archive entry names and the
// references of the game's data come from files we do not control; before anything is looked up
// or written they are split into plain names, none of which can climb out of a folder or name a
// drive, a stream or a device.

#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

struct SafePath {
    std::vector<std::string> Steps;  // plain names, outermost first
    std::string Problem;             // why the path was refused; empty when it is usable

    bool Usable() const noexcept { return Problem.empty() && !Steps.empty(); }
    // The steps joined by "/", ASCII letters in lower case: how the game compares its paths.
    std::string Key() const;
    // The steps joined by the separator, as written.
    std::string Joined(char separator = '/') const;
    // The last step; empty for an empty path.
    std::string_view FileName() const noexcept;
    // All steps but the last.
    SafePath Folder() const;
};

// An archive entry's name: relative, "/" (or "\") between folders. A leading separator (an
// absolute path), a ".." step, a drive, stream or device name are refused.
SafePath EntryPath(std::string_view name);

// A reference of the game's data as the loader keeps it: absolute in the game's tree
// ("\Text\X.txt", "/Text/X.txt") or relative to the folder the loader resolves it from. A
// leading separator is normal here; a ".." step, a drive, stream or device name are refused.
SafePath ReferencePath(std::string_view reference);

// A file name written inside a game file (a texture description's image), relative to the
// folder that file lies in, or absolute with a leading separator. ".." steps are resolved
// against the folder; one that would leave the game's tree is refused.
SafePath ResolveAgainst(const SafePath& folder, std::string_view href);

// The text with ASCII letters in lower case.
std::string FoldedAscii(std::string_view text);

}  // namespace tarvisk
