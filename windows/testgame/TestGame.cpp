// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-testgame: plays the game's part in the end-to-end tests of the scan link. It opens a
// window of the game's class, keeps the game's version text where the game keeps it (when that
// address lies in its own memory), holds the heroes, towns, game day and weeks of TestRecords.h
// as the game does (TestGameWorld.h), and runs a game loop that passes the sites of
// TestGameSites.h.
//
//   tarvisk-testgame [--class NAME] [--version TEXT] [--missing-site hero|town|date|week]...
//                    [--loop-ms N]
//
// --class    the window class (default "H5"); --version  the version text ("3.1"; "none" leaves
// the address empty); --missing-site  a place the game does not have; --loop-ms  the game loop's
// period (10). The environment variable TARVISK_TEST_GAME_HEROES=N gives it N heroes of a
// realistic size instead of the three test heroes.
//
// Standard output: "ready <process id>" once the window is up and on top of the others. Standard
// input: "modules" prints "modules" and the loaded modules' file names, separated by "|"; "quit"
// or the end of the input closes the game.

#include <windows.h>
#include <tlhelp32.h>

#include <cstdlib>
#include <cwchar>
#include <set>
#include <string>
#include <thread>

#include "protocol/GameVersion.h"
#include "windows/testgame/TestGameSites.h"
#include "windows/testgame/TestGameWorld.h"
#include "windows/wintext/WinText.h"

extern "C" {
__declspec(dllexport) TestGameSites TestGameSiteTable = {
    sizeof(TestGameSites), {1, nullptr, nullptr, {}}, {1, nullptr, nullptr, {}}, {1, nullptr, nullptr, {}}, 0, nullptr};
}

namespace {

constexpr UINT_PTR LoopTimer = 1;
constexpr UINT WM_PRINT_MODULES = WM_APP + 1;

// The executable is linked to load at 0xD00000 (see CMakeLists.txt) so that this block, in its
// zero-initialised data, covers the address where the game keeps its version text.
constexpr std::size_t GameMemoryBytes = 2u << 20;
alignas(16) unsigned char GameMemory[GameMemoryBytes];

struct Options {
    std::wstring ClassName = L"H5";
    std::string Version{tarvisk::scan::KnownGameVersionText};
    std::set<std::string> MissingSites;
    UINT LoopMs = 10;
};

tarvisk::testgame::TestGameWorld World;

// The version text in UTF-16 at the game's address; nothing when that address is not ours.
void PlaceVersionText(const std::string& version) {
    const auto first = reinterpret_cast<std::uintptr_t>(GameMemory);
    const std::uintptr_t at = tarvisk::scan::GameVersionAddress;
    const std::size_t bytes = (version.size() + 1) * tarvisk::scan::GameVersionCharBytes;
    if (version == "none" || at < first || at + bytes > first + GameMemoryBytes) return;
    auto* text = reinterpret_cast<wchar_t*>(at);
    for (std::size_t i = 0; i < version.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(version[i]));
    text[version.size()] = L'\0';
}

bool ParseOptions(int argc, wchar_t** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        const std::wstring value = argv[i + 1];
        if (name == L"--class") options.ClassName = value;
        else if (name == L"--version") options.Version = tarvisk::win::Narrow(value);
        else if (name == L"--missing-site" &&
                 (value == L"hero" || value == L"town" || value == L"date" || value == L"week"))
            options.MissingSites.insert(tarvisk::win::Narrow(value));
        else if (name == L"--loop-ms") options.LoopMs = static_cast<UINT>(std::wcstoul(value.c_str(), nullptr, 10));
        else return false;
    }
    return argc % 2 == 1 && options.LoopMs > 0;
}

void PrintLine(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void PrintModules() {
    std::string line = "modules";
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0);
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    char separator = ' ';
    for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
        line += separator;
        line += tarvisk::win::Narrow(module.szModule);
        separator = '|';
    }
    CloseHandle(snapshot);
    PrintLine(line);
}

// A site the game does not have stays without a signature (the plugin) and without Present (the
// test plugin).
void LeaveOutSites(const std::set<std::string>& missing) {
    TestGameSiteTable.Hero.Present = !missing.count("hero");
    TestGameSiteTable.Town.Present = !missing.count("town");
    TestGameSiteTable.Date.Present = !missing.count("date");
}

void PassSite(const TestGameSite& site) {
    if (site.Present && site.Redirect) site.Redirect(site.Context);
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == LoopTimer) {
                tarvisk::testgame::SetSiteRegisters(World, TestGameSiteTable);
                PassSite(TestGameSiteTable.Hero);
                PassSite(TestGameSiteTable.Town);
                PassSite(TestGameSiteTable.Date);
            }
            return 0;
        case WM_PRINT_MODULES: PrintModules(); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void ReadCommands(HWND window) {
    tarvisk::win::ReadLines(GetStdHandle(STD_INPUT_HANDLE), [window](std::string_view line) {
        if (line == "modules") PostMessageW(window, WM_PRINT_MODULES, 0, 0);
        else if (line == "quit") PostMessageW(window, WM_CLOSE, 0, 0);
    });
    PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputws(L"usage: tarvisk-testgame [--class NAME] [--version TEXT] [--missing-site hero|town|date|week]... "
                    L"[--loop-ms N]\n",
                    stderr);
        return 2;
    }
    PlaceVersionText(options.Version);
    LeaveOutSites(options.MissingSites);
    try {
        const char* heroes = std::getenv("TARVISK_TEST_GAME_HEROES");
        World = tarvisk::testgame::BuildTestGameWorld(heroes ? std::atoi(heroes) : 0, options.MissingSites,
                                                      TestGameSiteTable);
    } catch (const std::exception& error) {
        PrintLine(std::string("no world: ") + error.what());
        return 1;
    }

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = options.ClassName.c_str();
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, options.ClassName.c_str(), L"Tarvisk test game", WS_OVERLAPPEDWINDOW, 0, 0, 320,
                                  200, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetTimer(window, LoopTimer, options.LoopMs, nullptr);

    std::thread([window] { ReadCommands(window); }).detach();
    PrintLine("ready " + std::to_string(GetCurrentProcessId()));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
