// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/UserIniFile.h"

#include <system_error>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"

namespace tarvisk {

namespace {

bool Missing(const std::filesystem::path& path) {
    std::error_code error;
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::filesystem::path DamagedCopyOf(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    return copy;
}

UserIni ReadUserIni(const std::filesystem::path& path, std::string_view kind) {
    if (Missing(path)) return {IniFile(path, ""), {}};
    try {
        const std::string bytes = ReadInputFile(path, kind, kMaxUserIniFileSize);
        CheckIniText(bytes, path, kind, /*allowEmpty=*/true);
        return {IniFile(path, bytes), {}};
    } catch (const InputError& error) {
        return {IniFile(path, ""), error.Note()};
    }
}

IniFile UserIniForWrite(const std::filesystem::path& path, std::string_view kind) {
    UserIni read = ReadUserIni(path, kind);
    // Only a damaged regular file is moved aside; a folder or device there makes the save fail.
    std::error_code statusError;
    if (read.Refusal.Text.empty() ||
        !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, statusError)))
        return std::move(read.File);
    std::error_code error;
    std::filesystem::rename(path, DamagedCopyOf(path), error);
    if (error)
        throw InputError("\"" + Utf8FromPath(path) + "\" is damaged and cannot be kept as \"" +
                         Utf8FromPath(DamagedCopyOf(path)) + "\": " + error.message());
    return std::move(read.File);
}

}  // namespace tarvisk
