// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "core/foundation/Platform.h"

namespace tarvisk {

std::string ReadWholeFile(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError("Cannot read " + QuotedPath(path),
                         FileDetail(ErrorKind::FileUnreadable, path, LastSystemError()));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

namespace {

[[noreturn]] void NotAKindOfFile(const std::filesystem::path& path, std::string_view kind, const std::string& reason,
                                 ErrorDetail detail) {
    throw InputError(QuotedPath(path) + " is not a " + std::string(kind) + ": " + reason, std::move(detail));
}

[[noreturn]] void CannotRead(const std::filesystem::path& path, std::string_view kind, std::error_code reason) {
    throw InputError("The " + std::string(kind) + " " + QuotedPath(path) + " cannot be read",
                     FileDetail(ErrorKind::FileUnreadable, path, reason));
}

ErrorDetail TooLarge(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    ErrorDetail detail = FileDetail(ErrorKind::FileTooLarge, path);
    detail.Limit = static_cast<int64_t>(maxBytes);
    return detail;
}

}  // namespace

ErrorDetail FileDetail(ErrorKind kind, const std::filesystem::path& path, std::error_code reason) {
    ErrorDetail detail;
    detail.Kind = kind;
    detail.File = Utf8FromPath(path);
    detail.Reason = reason;
    return detail;
}

std::string ReadInputFile(const std::filesystem::path& path, std::string_view kind, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        throw InputError("The " + std::string(kind) + " " + QuotedPath(path) + " does not exist",
                         FileDetail(ErrorKind::FileMissing, path));
    if (std::filesystem::is_directory(status))
        NotAKindOfFile(path, kind, "it is a folder", FileDetail(ErrorKind::FileIsFolder, path));
    if (!std::filesystem::is_regular_file(status))
        NotAKindOfFile(path, kind, "it is not a regular file", FileDetail(ErrorKind::FileNotRegular, path));
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes)
        NotAKindOfFile(path, kind,
                       "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                           " such a file may hold",
                       TooLarge(path, maxBytes));
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) CannotRead(path, kind, LastSystemError());
    // One byte more than expected is asked for: a file that grew meanwhile is still refused.
    const std::uintmax_t expected = error ? maxBytes : std::min(size, maxBytes);
    std::string bytes(static_cast<size_t>(expected + 1), '\0');
    errno = 0;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) CannotRead(path, kind, LastSystemError());
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes)
        NotAKindOfFile(path, kind, "it holds more than the " + std::to_string(maxBytes) + " bytes such a file may hold",
                       TooLarge(path, maxBytes));
    return bytes;
}

void CheckIniText(std::string_view bytes, const std::filesystem::path& path, std::string_view kind, bool allowEmpty) {
    if (bytes.empty()) {
        if (!allowEmpty) NotAKindOfFile(path, kind, "it is empty", FileDetail(ErrorKind::FileEmpty, path));
        return;
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        NotAKindOfFile(path, kind, "it is UTF-16 text (the program reads UTF-8 and the Cyrillic code page)",
                       FileDetail(ErrorKind::FileUtf16, path));
    if (bytes.find('\0') != std::string_view::npos)
        NotAKindOfFile(path, kind, "it holds binary data", FileDetail(ErrorKind::FileBinary, path));
}

}  // namespace tarvisk
