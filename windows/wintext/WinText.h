#pragma once
// UTF-8 inside the program, UTF-16 at the Win32 calls.

#include <string>
#include <string_view>

namespace tarvisk::win {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The folder of this process's executable, with a trailing backslash.
std::wstring ExecutableFolder();

}  // namespace tarvisk::win
