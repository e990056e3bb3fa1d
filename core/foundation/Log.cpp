// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Log.h"

#include <fstream>
#include <mutex>
#include <system_error>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Platform.h"

namespace tarvisk {

std::filesystem::path LogFolder() {
    auto folder = Folders().UserData / "Logs";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void AppendLogLine(std::string_view fileName, std::string_view text) {
    // Workers log too (a search, a load, the import): one line at a time, or a long line and its
    // line end could be torn apart by another's, and two of them could both replace the full log.
    static std::mutex appending;
    const std::lock_guard<std::mutex> lock(appending);
    auto path = LogFolder() / PathFromUtf8(fileName);
    // A full log becomes the previous one (replacing an older previous one): the two together
    // never hold much more than twice the limit.
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kMaxLogFileSize && !ec) {
        std::filesystem::path previous = path;
        previous += kPreviousLogSuffix;
        std::filesystem::rename(path, previous, ec);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out << text << "\r\n";
    out.flush();
    if (!out) throw InputError("Cannot write the log file " + QuotedPath(path));
}

void DeleteLogFile(std::string_view fileName) {
    std::error_code ec;
    std::filesystem::remove(LogFolder() / PathFromUtf8(fileName), ec);
}

void Fatal(const std::string& text) {
    // A log that cannot be written must not turn a fatal error into an ordinary one.
    try {
        AppendLogLine("Alert.log", text);
    } catch (const InputError&) {
    }
    throw FatalError(text);
}

}  // namespace tarvisk
