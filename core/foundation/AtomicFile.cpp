// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/foundation/Errors.h"

namespace tarvisk {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError("Cannot read \"" + path.string() + "\"");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

[[noreturn]] void NotAKindOfFile(const std::filesystem::path& path, std::string_view kind, const std::string& reason) {
    throw InputError("\"" + path.string() + "\" is not a " + std::string(kind) + ": " + reason);
}

}  // namespace

std::string ReadInputFile(const std::filesystem::path& path, std::string_view kind, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw InputError("The " + std::string(kind) + " \"" + path.string() + "\" does not exist");
    if (std::filesystem::is_directory(status)) NotAKindOfFile(path, kind, "it is a folder");
    if (!std::filesystem::is_regular_file(status)) NotAKindOfFile(path, kind, "it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes)
        NotAKindOfFile(path, kind,
                       "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                           " such a file may hold");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError("The " + std::string(kind) + " \"" + path.string() + "\" cannot be read");
    // One byte more than expected is asked for: a file that grew meanwhile is still refused.
    const std::uintmax_t expected = error ? maxBytes : std::min(size, maxBytes);
    std::string bytes(static_cast<size_t>(expected + 1), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw InputError("The " + std::string(kind) + " \"" + path.string() + "\" cannot be read");
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes)
        NotAKindOfFile(path, kind,
                       "it holds more than the " + std::to_string(maxBytes) + " bytes such a file may hold");
    return bytes;
}

void CheckIniText(std::string_view bytes, const std::filesystem::path& path, std::string_view kind, bool allowEmpty) {
    if (bytes.empty()) {
        if (!allowEmpty) NotAKindOfFile(path, kind, "it is empty");
        return;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        NotAKindOfFile(path, kind, "it is UTF-16 text (the program reads UTF-8 and the Cyrillic code page)");
    if (bytes.find('\0') != std::string_view::npos) NotAKindOfFile(path, kind, "it holds binary data");
}

}  // namespace tarvisk
