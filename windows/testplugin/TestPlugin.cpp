// SPDX-License-Identifier: GPL-3.0-or-later
// The test plugin: stands in for the in-game plugin in the scan link's end-to-end tests of faults
// the plugin itself never makes. It follows the plugin's protocol (start-up on the game window's
// thread, the message hook, arming on a request, publishing when the game passes a site,
// releasing on the acknowledgement) and publishes the records of TestRecords.h through the
// protocol's writer. It runs only inside the test game, whose site table (TestGameSites.h) stands
// for the places in the game's code.
//
// The environment of the game process tunes it:
//   TARVISK_TEST_PLUGIN_FAULT=
//     refuse-load      refuse to load (its start-up fails)
//     hero-truncated   every hero block after the first announces 5 bytes less than it holds
//     hero-oversized   every hero block after the first announces 64 KiB more than it holds

#include <windows.h>

#include <string>
#include <vector>

#include "protocol/ScanBlocks.h"
#include "protocol/ScanMessage.h"
#include "windows/testgame/TestGameSites.h"
#include "windows/testplugin/TestRecords.h"

namespace {

using tarvisk::scan::BlockKind;
using tarvisk::scan::ScanCode;

struct Block {
    HANDLE Mapping = nullptr;
    void* View = nullptr;
};

struct KindState {
    bool Done = false;
    bool FailureSent = false;
    int Publications = 0;
    Block Held;
};

HINSTANCE ThisModule = nullptr;
HHOOK Hook = nullptr;
TestGameSites* Sites = nullptr;
HWND ReplyWindow = nullptr;
KindState Kinds[4];
std::string Fault;

KindState& StateOf(BlockKind kind) { return Kinds[static_cast<int>(kind)]; }

std::string Environment(const char* name) {
    char value[64] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

void Send(ScanCode code, LPARAM lParam) {
    SendMessageW(ReplyWindow, tarvisk::scan::WM_SCAN, static_cast<WPARAM>(code), lParam);
}

void Release(BlockKind kind) {
    Block& held = StateOf(kind).Held;
    if (held.View) UnmapViewOfFile(held.View);
    if (held.Mapping) CloseHandle(held.Mapping);
    held = {};
}

// The size the ready message announces: the block's own, unless a fault is asked for.
LPARAM Announced(BlockKind kind, std::size_t size) {
    if (kind != BlockKind::Hero || StateOf(kind).Publications < 2) return static_cast<LPARAM>(size);
    if (Fault == "hero-truncated") return static_cast<LPARAM>(size) - 5;
    if (Fault == "hero-oversized") return static_cast<LPARAM>(size) + 0x10000;
    return static_cast<LPARAM>(size);
}

// Publishes one block, as the plugin does: done first, then the block with its exact size,
// then the ready code to the window of the last request.
void Publish(BlockKind kind, const std::vector<std::uint8_t>& stream) {
    KindState& state = StateOf(kind);
    state.Done = true;
    ++state.Publications;
    const std::wstring name(tarvisk::scan::BlockName(kind).begin(), tarvisk::scan::BlockName(kind).end());
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(stream.size()), name.c_str());
    if (!mapping) return;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, stream.size());
    state.Held = {mapping, view};  // an unacknowledged block of this kind is replaced, not released
    if (!view) return;
    std::copy(stream.begin(), stream.end(), static_cast<std::uint8_t*>(view));
    Send(tarvisk::scan::ReadyCode(kind), Announced(kind, stream.size()));
}

void HeroSite(void*) {
    if (!StateOf(BlockKind::Hero).Done)
        Publish(BlockKind::Hero, tarvisk::scan::EncodeHeroBlock(tarvisk::testplugin::TestHeroes()));
}

void TownSite(void*) {
    if (!StateOf(BlockKind::Town).Done)
        Publish(BlockKind::Town, tarvisk::scan::EncodeTownBlock(tarvisk::testplugin::TestTowns()));
}

// The date, and the weeks with it, as the plugin reads them together.
void DateSite(void*) {
    if (!StateOf(BlockKind::Date).Done)
        Publish(BlockKind::Date, tarvisk::scan::EncodeDateBlock(tarvisk::testplugin::TestGameDay));
    if (!StateOf(BlockKind::Week).Done)
        Publish(BlockKind::Week, tarvisk::scan::EncodeWeekBlock(tarvisk::testplugin::TestWeeks()));
}

// What installing a redirect is in the test game: setting the site's Redirect. A site the game
// does not have fails once per load, with the kind's failure code.
void Redirect(BlockKind kind, TestGameSite& site, void (*scan)(void*)) {
    KindState& state = StateOf(kind);
    if (site.Present) {
        site.Redirect = scan;
    } else if (!state.FailureSent) {
        state.FailureSent = true;
        Send(tarvisk::scan::FailedCode(kind), 0);
    }
}

void Arm(BlockKind kind, LPARAM replyWindow) {
    ReplyWindow = reinterpret_cast<HWND>(replyWindow);
    switch (kind) {
        case BlockKind::Hero: Redirect(kind, Sites->Hero, HeroSite); break;
        case BlockKind::Town: Redirect(kind, Sites->Town, TownSite); break;
        case BlockKind::Date:
            Redirect(kind, Sites->Date, DateSite);
            StateOf(BlockKind::Week).Done = false;
            break;
        case BlockKind::Week: break;
    }
    StateOf(kind).Done = false;
}

LRESULT CALLBACK ScanHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == tarvisk::scan::WM_SCAN) {
            if (const auto scanCode = tarvisk::scan::ToScanCode(static_cast<std::int64_t>(message->wParam))) {
                const BlockKind kind = tarvisk::scan::KindOfCode(*scanCode);
                if (*scanCode == tarvisk::scan::RequestCode(kind)) Arm(kind, message->lParam);
                else if (*scanCode == tarvisk::scan::TakenCode(kind)) Release(kind);
            }
        }
    }
    return CallNextHookEx(Hook, code, wParam, lParam);
}

bool StartUp() {
    if (Environment("TARVISK_TEST_PLUGIN_FAULT") == "refuse-load") return false;
    Sites = reinterpret_cast<TestGameSites*>(GetProcAddress(GetModuleHandleW(nullptr), TestGameSitesExport));
    if (!Sites || Sites->Size != sizeof(TestGameSites)) return false;  // not the test game
    Fault = Environment("TARVISK_TEST_PLUGIN_FAULT");
    Hook = SetWindowsHookExW(WH_CALLWNDPROC, ScanHook, ThisModule, GetCurrentThreadId());
    return Hook != nullptr;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    ThisModule = instance;
    DisableThreadLibraryCalls(instance);
    return StartUp() ? TRUE : FALSE;
}
