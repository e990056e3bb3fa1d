// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text encodings of files written by older programs. The program holds and writes UTF-8;
// files written by the original program and its tools on a Russian Windows are in the ANSI code
// page for Cyrillic, Windows-1251.

#include <string>
#include <string_view>

namespace tarvisk {

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Windows-1251 bytes as UTF-8 (the one byte the code page leaves undefined becomes U+FFFD).
std::string Windows1251ToUtf8(std::string_view bytes);

// The bytes of a text file as UTF-8: kept as they are when they are UTF-8, read as Windows-1251
// otherwise.
std::string TextFileAsUtf8(std::string_view bytes);

}  // namespace tarvisk
