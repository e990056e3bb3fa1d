// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one game version whose addresses are known, and where the game keeps its version text.
// The link reads it from outside the game, the plugin from inside; both use these values.

#include <cstdint>
#include <string_view>

namespace tarvisk::scan {

// The game keeps its version text in UTF-16 here; the low bytes of its first three characters
// spell the version.
inline constexpr std::uint32_t GameVersionAddress = 0xE317D0;
inline constexpr int GameVersionLength = 3;
inline constexpr int GameVersionCharBytes = 2;

inline constexpr std::string_view KnownGameVersionText = "3.1";
inline constexpr std::int32_t KnownGameVersion = 10300;
inline constexpr std::int32_t UnknownGameVersion = -1;

// KnownGameVersion for the known text, UnknownGameVersion for anything else.
constexpr std::int32_t GameVersionCode(std::string_view text) {
    return text == KnownGameVersionText ? KnownGameVersion : UnknownGameVersion;
}

}  // namespace tarvisk::scan
