// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin library: start-up when the game loads it, the WM_SCAN hook on the loading thread
// (the game window's), and the entries the redirected sites lead to. Nothing is exported.

#include <windows.h>

#include <memory>
#include <string>

#include "plugin/logic/ScanPlugin.h"
#include "plugin/windows/WindowsParts.h"

#if defined(__i386__)
#include "plugin/machine/Stubs.h"
#else
#include "plugin/windows/TestSiteRedirector.h"
#endif

namespace tarvisk::plugin {

namespace {

// The build-time log switch, off in the delivered build.
constexpr bool LoggingOn = TARVISK_PLUGIN_LOGGING != 0;

std::wstring HostFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

GameAddr ModuleBase() { return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr))); }

#if !defined(__i386__)
void EnterHero(void* site);
void EnterTown(void* site);
void EnterDate(void* site);
#endif

// Everything the plugin keeps for the life of the game process.
struct Plugin {
    Plugin() : logFiles(HostFolder()), log(&logFiles, LoggingOn), scan({memory, calls, channel, redirector, log}) {}

    ProcessMemory memory;
    ProcessCalls calls;
    SharedMemoryChannel channel;
    LogFolder logFiles;
    PluginLog log;
#if defined(__i386__)
    ProcessCodeWriter codeWriter;
    JumpRedirector redirector{codeWriter, MachineStubs()};
#else
    TestSiteRedirector redirector{FindTestSites(), {&EnterHero, &EnterTown, &EnterDate}};
#endif
    ScanPlugin scan;
    HHOOK hook = nullptr;
};

Plugin* g_plugin = nullptr;

// Nothing may leave the plugin into the game's code.
template <typename Action>
void Guarded(Action action) noexcept {
    try {
        if (g_plugin != nullptr) action(g_plugin->scan);
    } catch (...) {
    }
}

#if !defined(__i386__)
// The 64-bit test build's stand-ins for the stubs: what each catches from the registers the test
// game hands over (see TestGameSites.h).
std::uint64_t Register(void* site, int index) { return static_cast<const TestGameSite*>(site)->Registers[index]; }

void EnterHero(void* site) {
    Guarded([&](ScanPlugin& scan) { scan.OnHeroSite(static_cast<GameAddr>(Register(site, 0) + 0x5C)); });
}

void EnterTown(void* site) {
    Guarded([&](ScanPlugin& scan) { scan.OnTownSite(static_cast<GameAddr>(Register(site, 0) - 0x174)); });
}

void EnterDate(void* site) {
    Guarded([&](ScanPlugin& scan) {
        scan.OnDateSite(static_cast<GameAddr>(Register(site, 0)), static_cast<GameAddr>(Register(site, 1)));
    });
}
#endif

LRESULT CALLBACK ScanHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == scan::WM_SCAN)
            Guarded([&](ScanPlugin& scan) {
                scan.OnScanMessage(static_cast<std::int64_t>(message->wParam), message->lParam);
            });
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Start-up on the loading thread: the version test and a fresh state, then the hook on this
// thread. Once the hook is in, the library pins itself: redirected game code may jump into it at
// any time, so it must never be unloaded.
bool StartUp(HINSTANCE instance) {
    try {
        auto plugin = std::make_unique<Plugin>();
        plugin->scan.Start(ModuleBase());
#if !defined(__i386__)
        if (TestGameSites* sites = FindTestSites()) plugin->calls.AnswerWeekPlace(sites->WeekPlace, sites->WeekRoutine);
#endif
        g_plugin = plugin.get();
        plugin->hook = SetWindowsHookExW(WH_CALLWNDPROC, &ScanHook, instance, GetCurrentThreadId());
        if (plugin->hook == nullptr) {
            g_plugin = nullptr;
            return false;
        }
        plugin.release();
    } catch (...) {
        g_plugin = nullptr;
        return false;
    }
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&ScanHook), &self);
    return true;
}

}  // namespace

}  // namespace tarvisk::plugin

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    DisableThreadLibraryCalls(instance);
    return tarvisk::plugin::StartUp(instance) ? TRUE : FALSE;
}

#if defined(__i386__)
// The entries of the 32-bit stubs.
extern "C" void tarvisk_hero_site(std::uint32_t heroList) {
    tarvisk::plugin::Guarded([&](tarvisk::plugin::ScanPlugin& scan) { scan.OnHeroSite(heroList); });
}

extern "C" void tarvisk_town_site(std::uint32_t townList) {
    tarvisk::plugin::Guarded([&](tarvisk::plugin::ScanPlugin& scan) { scan.OnTownSite(townList); });
}

extern "C" void tarvisk_date_site(std::uint32_t dayCounter, std::uint32_t weekContext) {
    tarvisk::plugin::Guarded([&](tarvisk::plugin::ScanPlugin& scan) { scan.OnDateSite(dayCounter, weekContext); });
}
#endif
