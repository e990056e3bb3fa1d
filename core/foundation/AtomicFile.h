// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole files read and written; a write never leaves half a file behind.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/foundation/Errors.h"
#include "core/foundation/Platform.h"

namespace tarvisk {

// The detail of an error about one file: its kind, the file and the system's reason.
ErrorDetail FileDetail(ErrorKind kind, const std::filesystem::path& path, std::error_code reason = {});

// The whole content of a file; an InputError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// The whole content of a file the user named as a `kind` of file ("hero list file"). An
// InputError names the file and says what is wrong: it does not exist, it is a folder or
// another thing that is not a regular file, it holds more than maxBytes, or it cannot be read.
std::string ReadInputFile(const std::filesystem::path& path, std::string_view kind, std::uintmax_t maxBytes);

// Refuses bytes that cannot be an INI-style text file of the kind: an InputError naming the
// file when they are empty (unless allowed), UTF-16 text, or binary data.
void CheckIniText(std::string_view bytes, const std::filesystem::path& path, std::string_view kind, bool allowEmpty);

}  // namespace tarvisk
