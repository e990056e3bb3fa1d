#pragma once
// Whole files read and written; a write never leaves half a file behind.

#include <filesystem>
#include <string>

#include "foundation/Platform.h"

namespace tarvisk {

// The whole content of a file; an InputError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace tarvisk
