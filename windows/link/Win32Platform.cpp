// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/Win32Platform.h"

#include "protocol/ScanMessage.h"
#include "windows/loader/Hook.h"
#include "windows/wintext/WinText.h"

namespace tarvisk::link {

namespace {

// A game that does not handle a request or an acknowledgement within this time is taken to
// hang; the link goes on instead of hanging with it.
constexpr UINT SendTimeoutMs = 30000;
// The Z-order walk stops here even if windows keep moving while it runs.
constexpr int MaxWindows = 100000;
constexpr int ClassNameChars = 100;  // 99 characters and the terminator

HWND AsHandle(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

}  // namespace

std::vector<WindowId> Win32Platform::TopLevelWindows() {
    std::vector<WindowId> windows;
    HWND window = GetTopWindow(nullptr);
    for (int i = 0; window && i < MaxWindows; ++i, window = GetWindow(window, GW_HWNDNEXT))
        windows.push_back(reinterpret_cast<std::uintptr_t>(window));
    return windows;
}

std::string Win32Platform::ClassName(WindowId window) {
    wchar_t name[ClassNameChars];
    const int length = GetClassNameW(AsHandle(window), name, ClassNameChars);
    return win::Narrow(std::wstring_view(name, length > 0 ? static_cast<std::size_t>(length) : 0));
}

std::uint32_t Win32Platform::ProcessOf(WindowId window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(AsHandle(window), &processId);
    return processId;
}

std::optional<std::uint8_t> Win32Platform::ReadProcessByte(std::uint32_t processId, std::uint64_t address) {
    if (processId == 0) return std::nullopt;
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, processId);
    if (!process) return std::nullopt;
    std::uint8_t byte = 0;
    SIZE_T read = 0;
    const bool ok =
        ReadProcessMemory(process, reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)), &byte, 1, &read) &&
        read == 1;
    CloseHandle(process);
    if (!ok) return std::nullopt;
    return byte;
}

bool Win32Platform::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(win::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::SetHook(WindowId gameWindow, const std::string& pluginPath) {
    return ::SetHook(AsHandle(gameWindow), pluginPath.c_str()) != FALSE;
}

bool Win32Platform::SendScan(WindowId window, scan::ScanCode code) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(AsHandle(window), scan::WM_SCAN, static_cast<WPARAM>(code),
                               reinterpret_cast<LPARAM>(ownWindow_), SMTO_NORMAL, SendTimeoutMs, &result) != 0;
}

std::optional<std::vector<std::uint8_t>> Win32Platform::ReadBlock(std::string_view name, std::size_t size) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, win::Widen(name).c_str());
    if (!mapping) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    // A view of size 0 would map the whole block; an empty block is read as empty instead.
    if (size == 0) {
        bytes.emplace();
    } else if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size)) {
        const auto* first = static_cast<const std::uint8_t*>(view);
        bytes.emplace(first, first + size);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return bytes;
}

}  // namespace tarvisk::link
