// SPDX-License-Identifier: GPL-3.0-or-later
// SetHook puts the request (the plugin's path) into a small named shared-memory block, installs
// a call-window-procedure hook on the game window's thread and sends the window a message of its
// own. Before the window handles that message, the system runs the hook on the window's thread,
// inside the game process (loading this library there to do so); the hook reads the request,
// loads the plugin and writes the outcome back into the block. The send returns only after
// that, so when SetHook returns the plugin's start-up has run on the game window's thread.
//
// The game's window procedure then receives the message too; it is a registered message no game
// knows, which window procedures pass on unhandled.

#define TARVISK_HOOK_BUILD
#include "windows/loader/Hook.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "windows/wintext/WinText.h"

namespace {

HINSTANCE ThisModule = nullptr;
LONG RequestSerial = 0;

constexpr DWORD LoadTimeoutMs = 10000;
constexpr std::size_t MaxPathBytes = 32767 * 3;  // the longest Windows path, in UTF-8
constexpr DWORD RequestMarker = 0x6B6F6F48;      // "Hook"

enum RequestState : LONG { Pending = 0, Loaded = 1, NotLoaded = 2 };

// The shared block: this header, then the path's bytes and a terminating zero.
struct LoadRequest {
    DWORD Marker;
    volatile LONG State;
    DWORD Error;      // GetLastError of a failed load
    DWORD PathBytes;  // without the terminating zero
    char Path[1];
};

UINT LoadMessage() {
    static const UINT message = RegisterWindowMessageW(L"Tarvisk.Hook.LoadPlugin");
    return message;
}

// The block's name carries the requesting process and a serial, both sent with the message.
std::wstring RequestName(DWORD processId, DWORD serial) {
    return L"Tarvisk.Hook." + std::to_wstring(processId) + L"." + std::to_wstring(serial);
}

// ---- in the game, on the game window's thread ----

void LoadRequestedPlugin(DWORD processId, DWORD serial) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, RequestName(processId, serial).c_str());
    if (!mapping) return;
    if (auto* request = static_cast<LoadRequest*>(MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0))) {
        MEMORY_BASIC_INFORMATION region{};
        VirtualQuery(request, &region, sizeof region);
        const bool wellFormed = region.RegionSize >= offsetof(LoadRequest, Path) && request->Marker == RequestMarker &&
                                request->State == Pending &&
                                request->PathBytes < region.RegionSize - offsetof(LoadRequest, Path);
        if (wellFormed) {
            const std::wstring path = tarvisk::win::Widen(std::string_view(request->Path, request->PathBytes));
            const HMODULE plugin = LoadLibraryW(path.c_str());
            request->Error = plugin ? 0 : GetLastError();
            request->State = plugin ? Loaded : NotLoaded;
        }
        UnmapViewOfFile(request);
    }
    CloseHandle(mapping);
}

LRESULT CALLBACK LoaderHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == LoadMessage())
            LoadRequestedPlugin(static_cast<DWORD>(message->wParam), static_cast<DWORD>(message->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// ---- in the link ----

// A hook of this library runs only in a process of its own bitness.
bool SameBitness(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return true;  // cannot tell; the load then fails by its time-out
    BOOL gameWow64 = FALSE;
    BOOL ownWow64 = FALSE;
    const bool known = IsWow64Process(process, &gameWow64) && IsWow64Process(GetCurrentProcess(), &ownWow64);
    CloseHandle(process);
    return !known || gameWow64 == ownWow64;
}

// Sends the load message with the hook in place; the outcome, or the reason it has none.
DWORD RunRequest(HWND gameWindow, DWORD thread, DWORD serial, const LoadRequest& request) {
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, LoaderHook, ThisModule, thread);
    if (!hook) return GetLastError();
    DWORD_PTR result = 0;
    const bool answered = SendMessageTimeoutW(gameWindow, LoadMessage(), GetCurrentProcessId(), serial, SMTO_NORMAL,
                                              LoadTimeoutMs, &result) != 0;
    UnhookWindowsHookEx(hook);
    if (request.State == Loaded) return ERROR_SUCCESS;
    if (request.State == NotLoaded) return request.Error ? request.Error : ERROR_DLL_INIT_FAILED;
    return answered ? ERROR_HOOK_NOT_INSTALLED : ERROR_TIMEOUT;
}

}  // namespace

BOOL SetHook(HWND gameWindow, const char* pluginPath) {
    DWORD processId = 0;
    const DWORD thread = gameWindow ? GetWindowThreadProcessId(gameWindow, &processId) : 0;
    const std::size_t pathBytes = pluginPath ? std::strlen(pluginPath) : 0;
    if (thread == 0 || pathBytes == 0 || pathBytes > MaxPathBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!SameBitness(processId)) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return FALSE;
    }

    const DWORD serial = static_cast<DWORD>(InterlockedIncrement(&RequestSerial));
    const DWORD size = static_cast<DWORD>(offsetof(LoadRequest, Path) + pathBytes + 1);
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size,
                                        RequestName(GetCurrentProcessId(), serial).c_str());
    if (!mapping) return FALSE;
    DWORD outcome = ERROR_ALREADY_EXISTS;  // a block of that name that is not ours is not used
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        auto* request = static_cast<LoadRequest*>(MapViewOfFile(mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, size));
        if (request) {
            request->Marker = RequestMarker;
            request->State = Pending;
            request->Error = 0;
            request->PathBytes = static_cast<DWORD>(pathBytes);
            std::memcpy(request->Path, pluginPath, pathBytes + 1);
            outcome = RunRequest(gameWindow, thread, serial, *request);
            UnmapViewOfFile(request);
        } else {
            outcome = GetLastError();
        }
    }
    CloseHandle(mapping);
    SetLastError(outcome);
    return outcome == ERROR_SUCCESS;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ThisModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
