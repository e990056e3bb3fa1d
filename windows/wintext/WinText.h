// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 inside the program, UTF-16 at the Win32 calls; text lines from a pipe.

#include <functional>
#include <string>
#include <string_view>

namespace tarvisk::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The folder of this process's executable, with a trailing backslash.
std::wstring ExecutableFolder();

// Reads `input` (a handle to a pipe or file) line by line until it ends, handing each line
// without its line end (LF or CR LF) to `onLine`. A line longer than 4096 bytes is dropped.
void ReadLines(void* input, const std::function<void(std::string_view line)>& onLine);

}  // namespace tarvisk::win
