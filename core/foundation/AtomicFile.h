#pragma once
// Whole-file writes that never leave half a file behind.

#include <filesystem>
#include <string_view>

namespace tarvisk {

// Writes the bytes to a temporary file beside the target, flushes it and renames it over the
// target. On failure the target is untouched and an InputError names the file and the reason.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file; an InputError when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace tarvisk
