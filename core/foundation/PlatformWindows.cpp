// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on Windows (built with mingw-w64).
#include "core/foundation/Platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"

namespace tarvisk {

namespace {

// The system's words for an error code, in UTF-8.
std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) return "error " + std::to_string(code);
    std::wstring wide(text, length);
    ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) wide.pop_back();
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, DWORD code) {
    const std::u8string name = path.u8string();
    throw InputError(
        "Cannot write \"" + std::string(name.begin(), name.end()) + "\": " + SystemMessage(code),
        FileDetail(ErrorKind::FileNotWritten, path, std::error_code(static_cast<int>(code), std::system_category())));
}

// A name beside the target that no other save uses at the same time.
std::wstring TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.wstring() + L".tmp-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

// Writes everything, flushed to the disk, into a new file; the system's error code otherwise.
DWORD WriteNewFile(const std::wstring& name, std::string_view bytes) {
    HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
    DWORD error = ERROR_SUCCESS;
    while (!bytes.empty() && error == ERROR_SUCCESS) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) error = ::GetLastError();
        bytes.remove_prefix(written);
    }
    if (error == ERROR_SUCCESS && !::FlushFileBuffers(file)) error = ::GetLastError();
    if (!::CloseHandle(file) && error == ERROR_SUCCESS) error = ::GetLastError();
    return error;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::wstring temp = TemporaryName(path);
    DWORD error = WriteNewFile(temp, bytes);
    if (error == ERROR_SUCCESS &&
        !::MoveFileExW(temp.c_str(), path.wstring().c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error != ERROR_SUCCESS) {
        ::DeleteFileW(temp.c_str());
        ThrowWriteError(path, error);
    }
}

std::filesystem::path ExecutableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::filesystem::current_path();
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);  // the name was cut: try with more room
    }
}

namespace {

// A folder of the user's profile named by an environment variable (%APPDATA%, %LOCALAPPDATA%),
// with the program's own folder below it; beside the executable when the variable is not set.
std::filesystem::path ProfileFolder(const wchar_t* variable) {
    const wchar_t* value = ::_wgetenv(variable);
    return (value && *value ? std::filesystem::path(value) : ExecutableFolder()) / L"Tarvisk";
}

}  // namespace

std::filesystem::path UserConfigFolder() { return ProfileFolder(L"APPDATA"); }

std::filesystem::path UserDataFolder() { return ProfileFolder(L"LOCALAPPDATA"); }

int UserPrimaryLanguage() { return PRIMARYLANGID(::GetUserDefaultUILanguage()); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromPath(std::filesystem::path(wide[i])));
    ::LocalFree(wide);
    return arguments;
}

void UseBinaryStandardOutput() {
    std::fflush(stdout);
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

}  // namespace tarvisk
