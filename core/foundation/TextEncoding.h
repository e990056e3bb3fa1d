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

// How the bytes of a text file are read. A file is read one way as a whole, decided by evidence:
// well-formed multi-byte UTF-8 sequences that outnumber the bytes that are not UTF-8 make it a
// UTF-8 file with a few damaged bytes (one stray byte must not turn every name of the file into
// mojibake); a file without them is an older program's Windows-1251 file, where the Cyrillic
// letters are single bytes that rarely form a UTF-8 sequence.
enum class TextFileEncoding { Utf8, Windows1251 };
TextFileEncoding DetectTextFileEncoding(std::string_view bytes);

// A piece of a text file as UTF-8 in the file's encoding; in a UTF-8 file each byte that is not
// UTF-8 becomes U+FFFD, and `replaced` (when given) is set when one was.
std::string DecodeText(std::string_view bytes, TextFileEncoding encoding, bool* replaced = nullptr);

// The bytes of a text file as UTF-8, in the encoding DetectTextFileEncoding finds.
std::string TextFileAsUtf8(std::string_view bytes);

}  // namespace tarvisk
