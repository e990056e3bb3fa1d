#pragma once
// The few things the core asks of the operating system, in one place: replacing a file in one
// step, the folder of the running executable, the user's interface language and standard output
// that passes bytes unchanged. PlatformPosix.cpp
// and PlatformWindows.cpp implement them; nothing else in the core calls the system directly
// (time comes from the standard library's steady clock, Clock.h). Nothing here runs during
// static initialisation. Every function is safe to call from any thread.

#include <filesystem>
#include <string_view>

namespace tarvisk {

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

// The Windows primary language identifier of the user's interface language (POSIX: from the
// locale environment LC_ALL, LC_MESSAGES, LANG; Windows: GetUserDefaultUILanguage). 0 when unknown.
int UserPrimaryLanguage();

// Standard output passes bytes as they are: the texts carry their own CR LF line ends, which
// Windows would otherwise turn into CR CR LF. Nothing to do on POSIX.
void UseBinaryStandardOutput();

}  // namespace tarvisk
