// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Log files beside the program (or among the user's data when installed), and the fatal-error path.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvisk {

// "Logs" in the user data folder (the program folder but for an installed program), created (with its parents) on the way to writing or deleting a log.
std::filesystem::path LogFolder();

// A log file that has reached this size is renamed with kPreviousLogSuffix appended (replacing
// the previous one) before the next line goes into a new file.
constexpr std::uintmax_t kMaxLogFileSize = 1024 * 1024;
constexpr std::string_view kPreviousLogSuffix = ".old";

// Appends the text and a CR LF line end to the log file, creating it when needed. Safe from any
// thread: lines never mix. An InputError when the file cannot be written.
void AppendLogLine(std::string_view fileName, std::string_view text);

// Deletes the log file if it exists.
void DeleteLogFile(std::string_view fileName);

// The sink of the generator's trace: it discards everything and never creates "Debug.log".
inline void DebugLog(std::string_view) noexcept {}
inline void ClearDebugLog() noexcept {}

// Records the text in "Alert.log" and raises FatalError with it. Whoever catches it at the top
// (the window, the command-line tool) shows the text and ends the process with a failure status.
[[noreturn]] void Fatal(const std::string& text);

}  // namespace tarvisk
