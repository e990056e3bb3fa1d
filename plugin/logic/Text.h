// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text helpers of the plugin: the game's UTF-16 names as UTF-8 (what the scan records carry), and
// addresses as the logs write them.

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvisk::plugin {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// 8 upper-case hexadecimal digits.
std::string Hex8(std::uint32_t value);

}  // namespace tarvisk::plugin
