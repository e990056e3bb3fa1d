// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own INI files that the program reads at every start and rewrites when something
// changes ("Tarvisk.ini", "Search.ini"). A damaged one (binary, UTF-16, too large to be one) is
// neither read nor rewritten as it stands: reading it gives an empty file and says why, so the
// defaults are used and the file stays untouched; the first write keeps it under another name
// before a new file takes its place, so nothing the user had is lost.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"

namespace tarvisk {

// A settings or template file larger than this is refused: the program's own fill a few KiB.
constexpr std::uintmax_t kMaxUserIniFileSize = 1024 * 1024;

struct UserIni {
    IniFile File;       // empty when the file is missing or refused
    ErrorNote Refusal;  // why the file was refused (naming it); no text when it was read or missing
};

// Reads the file of the kind ("settings file"); a missing file is an empty one.
UserIni ReadUserIni(const std::filesystem::path& path, std::string_view kind);

// The file as a rewrite starts from. A refused file is renamed first to "<name>.damaged"
// (replacing an older one of that name) and the rewrite starts empty. An InputError naming the
// file when it cannot be renamed.
IniFile UserIniForWrite(const std::filesystem::path& path, std::string_view kind);

// "<name>.damaged" beside the file: where a refused file is kept.
std::filesystem::path DamagedCopyOf(const std::filesystem::path& path);

}  // namespace tarvisk
