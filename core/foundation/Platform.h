// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few things the core asks of the operating system, in one place: replacing a file in one
// step, the folder of the running executable, the user's own folders for the program, the user's
// interface language, the command line in UTF-8 and standard output that passes bytes unchanged.
// PlatformPosix.cpp and PlatformWindows.cpp implement them; nothing else in the core calls the
// system directly (time comes from the standard library's steady clock, Clock.h). Nothing here
// runs during static initialisation. Every function is safe to call from any thread.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

// The longest name of one file or folder, and of a whole path, the system takes, in the units of
// a native path (POSIX: bytes; Windows: UTF-16 units, the path without the long-path prefix the
// standard library does not add). A file system may allow less; its refusal then says so.
#ifdef _WIN32
inline constexpr size_t kMaxNativeNameLength = 255;
inline constexpr size_t kMaxNativePathLength = 259;
#else
inline constexpr size_t kMaxNativeNameLength = 255;
inline constexpr size_t kMaxNativePathLength = 4095;
#endif

// Writes the bytes to a new temporary file beside the target, flushes it to the disk and renames
// it over the target in one step (POSIX rename, Windows MoveFileExW), so that the target is either
// the old file or the new one, never half of one. A new file gets the usual rights (POSIX: 0644),
// a replaced one keeps its own. POSIX: a symbolic link is followed to the file it names, which is
// replaced while the link stays; a target that exists and is not a regular file (a folder, a
// device, a pipe) is refused. On failure the target is untouched, the temporary file removed,
// and an InputError names the target and the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The folder of the running executable (POSIX: /proc/self/exe, Windows: GetModuleFileNameW); the
// current folder when the system cannot tell.
std::filesystem::path ExecutableFolder();

// The user's own folders for the program, where an installed program keeps what the user makes:
// the configuration folder (settings, filter templates) and the data folder (imported game data,
// logs). POSIX: $XDG_CONFIG_HOME/tarvisk and $XDG_DATA_HOME/tarvisk, by default ~/.config/tarvisk
// and ~/.local/share/tarvisk; Windows: %APPDATA%\Tarvisk and %LOCALAPPDATA%\Tarvisk. Neither is
// created here.
std::filesystem::path UserConfigFolder();
std::filesystem::path UserDataFolder();

// The Windows primary language identifier of the user's interface language (POSIX: from the
// locale environment LC_ALL, LC_MESSAGES, LANG; Windows: GetUserDefaultUILanguage). 0 when unknown.
int UserPrimaryLanguage();

// The program's command-line arguments in UTF-8, the program's name first. POSIX: argv as it is;
// Windows: the process's UTF-16 command line (argv there is in the ANSI code page, which loses
// every character it cannot hold).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// A file name given in UTF-8 (the command line, a setting) as a path, and a path in UTF-8 for a
// text. Every conversion between paths and text passes through these: on Windows a path made
// from a narrow string takes it byte by byte, not as UTF-8, and what a path's string() gives
// depends on the standard library (MSVC's is in the ANSI code page), so names with other than
// ASCII characters would be garbled or lost. scripts/check-format.sh refuses string() elsewhere.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
// The path in UTF-8 with "/" between its folders on every system, for paths compared as text.
inline std::string GenericUtf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}
// The path in UTF-8 between double quotes, as messages name a file or folder.
inline std::string QuotedPath(const std::filesystem::path& path) { return "\"" + Utf8FromPath(path) + "\""; }

// Standard output passes bytes as they are: the texts carry their own CR LF line ends, which
// Windows would otherwise turn into CR CR LF. Nothing to do on POSIX.
void UseBinaryStandardOutput();

}  // namespace tarvisk
