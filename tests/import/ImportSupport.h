// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the import tests share: a bitmap reader of their own (so a slip in the import's writer
// shows), a listing of a folder's files for "untouched" checks, and import options that take the
// program's own files from the generated demo world and the shipped language files.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/import/Bitmap.h"
#include "core/import/GameImport.h"

namespace tarvisk::test {

// A Windows bitmap of 24 bits, or of 32 bits with red, green, blue and alpha masks; rows
// bottom-up or top-down. Fails the test (and returns an empty image) for anything else.
RgbaImage ReadBmp(std::string_view bytes);

// Every file below the folder by its path relative to it ("/"-separated), with its bytes.
std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder);

// Options for an import from the game folder into the output folder: the language list shipped
// with the program, the program's pictures from the demo world, texts recognised.
ImportOptions ImportOptionsFor(const std::filesystem::path& game, const std::filesystem::path& out);

// Pixels as "x,y: r g b a" for failure messages; empty when the images are equal.
std::string FirstDifference(const RgbaImage& expected, const RgbaImage& actual);

}  // namespace tarvisk::test
