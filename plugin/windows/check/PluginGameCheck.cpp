// The 64-bit plugin in a stand-in game under Wine: a (message-only) window of the game's class on
// the main thread that loads Plugin.dll there, game-like heroes, towns, a day counter and a week context
// in its own memory below 4 GiB, the signatures in its image, and a site table through which its
// loop passes the sites; on a second thread, a window that plays the program: it sends the
// requests, opens and decodes the published blocks, acknowledges them and checks the records.
//
//   tarvisk_plugin_game_check [--missing hero|town|date|week]
//
// --missing leaves that place's signature out: the plugin must answer its failure code once.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "plugin/windows/TestSites.h"
#include "plugin/windows/WindowsParts.h"
#include "protocol/ScanBlocks.h"
#include "protocol/ScanState.h"
#include "support/GameArena.h"
#include "support/GameFixture.h"

extern "C" {
__declspec(dllexport) TarviskTestSiteTable TarviskTestSites = {sizeof(TarviskTestSiteTable), {}, {}, {}, 0, nullptr};
}

namespace tarvisk::plugin::test {

namespace {

using scan::BlockKind;
using scan::ScanCode;

int g_failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
        ++g_failures;
}

GameAddr Addr(const void* pointer)
{
    return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The fixture's routines as a 64-bit test game has them (see TestSites.h).
std::uint32_t TownType(std::uintptr_t town)
{
    return *reinterpret_cast<const std::uint32_t*>(town + TownRaceField);
}

std::uint32_t TownName(std::uintptr_t part, std::uintptr_t cell)
{
    *reinterpret_cast<std::uint32_t*>(cell) = *reinterpret_cast<const std::uint32_t*>(part + NamePartTextField);
    return 0;
}

std::uint32_t WeekAnswer(std::uintptr_t object, std::uintptr_t answer, std::uintptr_t count)
{
    auto* words = reinterpret_cast<std::uint32_t*>(answer);
    const auto* list = reinterpret_cast<const std::uint32_t*>(object);
    words[0] = list[0];
    words[1] = list[1];
    *reinterpret_cast<std::uint32_t*>(object + WeekCountAskedField) = static_cast<std::uint32_t>(count);
    return 0;
}

// The game's four signatures, each byte inverted: the search looks through this program's whole
// image, which must hold them only where they are planted. (Kept apart from the plugin's own
// table on purpose.)
struct Signature {
    const char* kind;
    std::vector<std::uint8_t> inverted;
    GameAddr offsetInMatch;
};

const Signature Signatures[] = {
    {"hero",
     {0x42, 0xFF, 0xFF, 0xFF, 0x7F, 0x74, 0xA9, 0xA3, 0x74, 0xF3, 0x45, 0xC4, 0x34, 0x8B, 0xEA, 0x74, 0xBE, 0xFB,
      0x74, 0xAF, 0xFB, 0x7A, 0x93, 0xF5, 0xF7, 0x72, 0xBB, 0xF5, 0xFB, 0x8A, 0xFA, 0x74, 0xFE, 0x00, 0xAF, 0xC7},
     0},
    {"town", {0x74, 0xF9, 0x95, 0xFE, 0x95, 0xF1, 0x74, 0x31, 0x00, 0xAF, 0xE3, 0x7B, 0x3F, 0x8B, 0xEA, 0x72, 0x70,
              0x73, 0x01, 0x00, 0x00},
     15},
    {"date", {0x74, 0x0E, 0x74, 0xB1, 0xE7, 0x74, 0xFE, 0x00, 0x6F, 0x57, 0xFF, 0xFF, 0xFF}, 7},
    {"week", {0x7C, 0x13, 0xD7, 0x7C, 0x83, 0xDB, 0xD3, 0xFF, 0xAA, 0x74, 0x16, 0x76, 0x93, 0xDB, 0xFB}, 0},
};

// The game's memory: part of this program's own, which loads low (see CMakeLists.txt).
constexpr std::size_t GameSize = 2 << 20;
alignas(4096) std::uint8_t g_game[GameSize];

class OwnArena : public GameArena {
public:
    GameAddr Alloc(std::size_t size) override
    {
        const GameAddr at = Addr(g_game + used_);
        used_ += (size + 15) / 16 * 16;
        return used_ <= GameSize ? at : 0;
    }
    void Write(GameAddr at, const void* bytes, std::size_t size) override
    {
        std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(at)), bytes, size);
    }
    const GameMemory& Memory() const override { return memory_; }
    GameCalls& Calls() override { return calls_; }
    GameAddr Dangling() const override { return 0x1000; }
    GameAddr ModuleBase() const override { return Addr(GetModuleHandleW(nullptr)); }
    GameAddr PlaceInModule(std::span<const std::uint8_t> bytes) override { return Place(bytes); }
    GameAddr TownTypeRoutine() const override { return Addr(reinterpret_cast<void*>(&TownType)); }
    GameAddr TownNameRoutine() const override { return Addr(reinterpret_cast<void*>(&TownName)); }
    GameAddr WeekRoutine() const override { return weekPlace_; }

    GameAddr weekPlace_ = 0;

private:
    ProcessMemory memory_;
    ProcessCalls calls_;
    std::size_t used_ = 0;
};

// What the game holds, and what the program should receive.
struct Game {
    GameAddr heroList = 0, townList = 0, dayCounter = 0, weekContext = 0;
    struct {
        GameAddr hero = 0, town = 0, date = 0;
    } sites;
    scan::THeroArr heroes;
    scan::TTownArr towns;
    std::int32_t day = 0;
    scan::TWeekArr weeks;
};

Game BuildGame(OwnArena& arena, const std::string& missing)
{
    GameFixture fixture(arena);
    Game game;
    GameAddr places[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Signature& signature = Signatures[i];
        if (missing == signature.kind)
            continue;
        std::vector<std::uint8_t> bytes = signature.inverted;
        for (std::uint8_t& byte : bytes)
            byte = static_cast<std::uint8_t>(~byte);
        places[i] = arena.PlaceInModule(bytes) + signature.offsetInMatch;
    }
    game.sites.hero = places[0];
    game.sites.town = places[1];
    game.sites.date = places[2];
    arena.weekPlace_ = places[3];
    // The week routine's signature lies in code, as in the game.
    DWORD protection = 0;
    if (places[3] != 0)
        VirtualProtect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(places[3])), 16, PAGE_EXECUTE_READWRITE,
                       &protection);

    scan::THero hero;
    hero.Nick = "Ornella";
    hero.RndSeed = 0x1234567;
    hero.HeroClass = 2;
    hero.HeroLevel = 12;
    hero.Attr = {3, 4, 1, 2};
    hero.Skills = {{2, 5}, {0, 77}};
    hero.Inven = {{11, 0, 0, 0}, {12, 40, 3, 5}};
    hero.Doll = {{13, 0, 0, 0}};
    hero.Army = {{30, 101}};
    hero.Machine = {2};
    hero.Spells = {8, 9};
    hero.Learn = {1};
    const GameAddr h = fixture.Hero(hero);
    game.heroList = fixture.List({fixture.HeroEntry(h), 0});
    game.heroes = {At(hero, h), scan::THero{}};

    const scan::TTown town{0, 9, "Lighthold", {1, 2}, {3}, {}, {4}};
    const GameAddr t = fixture.Town(town);
    game.townList = fixture.List({t});
    game.towns = {At(town, t)};

    game.day = 10;
    game.dayCounter = fixture.DayCounter(game.day);
    game.weekContext = fixture.WeekContext(5, {6, 7});
    game.weeks.resize(100);
    if (missing != "week")
        game.weeks[0] = {5, 10}, game.weeks[1] = {6, 14}, game.weeks[2] = {7, 21};
    return game;
}

// ---- the program's side, on its own thread ----

HWND g_gameWindow = nullptr;
HWND g_programWindow = nullptr;
scan::ScanState g_received;
std::vector<ScanCode> g_codes;

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != scan::WM_SCAN)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto code = scan::ToScanCode(static_cast<std::int64_t>(wParam));
    if (!code)
        return 0;
    g_codes.push_back(*code);
    const BlockKind kind = scan::KindOfCode(*code);
    if (*code != scan::ReadyCode(kind))
        return 0;
    const std::string name(scan::BlockName(kind));
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    const void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, static_cast<SIZE_T>(lParam)) : nullptr;
    if (view) {
        try {
            g_received.Take(kind, {static_cast<const std::uint8_t*>(view), static_cast<std::size_t>(lParam)});
        } catch (const std::exception& error) {
            Check(false, std::string("decoding ") + error.what());
        }
        UnmapViewOfFile(view);
    }
    if (mapping)
        CloseHandle(mapping);
    SendMessageW(g_gameWindow, scan::WM_SCAN, static_cast<WPARAM>(scan::TakenCode(kind)),
                 reinterpret_cast<LPARAM>(window));
    // With the block acknowledged, the plugin has released it before this handler returns.
    HANDLE left = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    Check(left == nullptr, name + " released after its acknowledgement");
    if (left)
        CloseHandle(left);
    return 0;
}

// Sends the requests, then handles what the plugin answers until `expected` codes have come.
void RunProgram(HWND gameWindow, std::size_t expected)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProgramProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TarviskPluginCheckProgram";
    RegisterClassW(&windowClass);
    g_programWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      windowClass.hInstance, nullptr);
    for (const ScanCode request : {ScanCode::REQ_HERO, ScanCode::REQ_TOWN, ScanCode::REQ_DATE})
        SendMessageW(gameWindow, scan::WM_SCAN, static_cast<WPARAM>(request),
                     reinterpret_cast<LPARAM>(g_programWindow));
    const DWORD until = GetTickCount() + 10000;
    MSG message;
    while (GetTickCount() < until && g_codes.size() < expected) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    PostMessageW(gameWindow, WM_CLOSE, 0, 0);
}

// ---- the game's side, on the main thread ----

Game* g_game_state = nullptr;
constexpr UINT_PTR LoopTimer = 1;

void PassSites()
{
    const Game& game = *g_game_state;
    if (TarviskTestSites.hero.enter)
        TarviskTestSites.hero.enter(game.heroList - 0x5C, 0);
    if (TarviskTestSites.town.enter)
        TarviskTestSites.town.enter(game.townList + 0x174, 0);
    if (TarviskTestSites.date.enter)
        TarviskTestSites.date.enter(game.dayCounter, game.weekContext);
}

LRESULT CALLBACK GameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        PassSites();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

// The codes the program should receive. Ready codes come in the order the kinds were requested
// (the weeks right after the date); a failure code comes once, inside the send of its request
// (the week's inside the date scan, right before the week block).
struct Codes {
    std::vector<ScanCode> ready, failed;
    bool operator==(const Codes&) const = default;
};

Codes ExpectedCodes(const std::string& missing)
{
    Codes codes;
    for (const auto& [kind, ready, failed] : {std::tuple{"hero", ScanCode::HERO_READY, ScanCode::HERO_FAILED},
                                              std::tuple{"town", ScanCode::TOWN_READY, ScanCode::TOWN_FAILED},
                                              std::tuple{"date", ScanCode::DATE_READY, ScanCode::DATE_FAILED}}) {
        if (missing == kind)
            codes.failed.push_back(failed);
        else
            codes.ready.push_back(ready);
    }
    if (missing == "week")
        codes.failed.push_back(ScanCode::WEEK_FAILED);
    if (missing != "date")
        codes.ready.push_back(ScanCode::WEEK_READY);
    return codes;
}

Codes ReceivedCodes(std::string& listed)
{
    Codes codes;
    for (const ScanCode code : g_codes) {
        listed += ' ';
        listed += std::to_string(static_cast<int>(code));
        const bool ready = code == scan::ReadyCode(scan::KindOfCode(code));
        (ready ? codes.ready : codes.failed).push_back(code);
    }
    return codes;
}

HWND StartGameWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = GameProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"H5";
    RegisterClassW(&windowClass);
    // Message-only windows: the check needs no display.
    return CreateWindowExW(0, L"H5", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
}

}  // namespace

}  // namespace tarvisk::plugin::test

int main(int argc, char** argv)
{
    using namespace tarvisk::plugin::test;
    using tarvisk::plugin::GameAddr;
    using tarvisk::scan::ScanCode;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string missing = argc == 3 && std::string(argv[1]) == "--missing" ? argv[2] : "";

    OwnArena arena;
    Game game = BuildGame(arena, missing);
    g_game_state = &game;
    TarviskTestSites.weekPlace = arena.WeekRoutine();
    TarviskTestSites.weekRoutine = &WeekAnswer;

    g_gameWindow = StartGameWindow();
    Check(g_gameWindow != nullptr, "the game window");
    const HMODULE plugin = LoadLibraryW((ProgramFolder() + L"Plugin.dll").c_str());
    Check(plugin != nullptr, "Plugin.dll loads on the game window's thread");
    if (plugin == nullptr)
        return 1;
    Check(!FreeLibrary(plugin) || GetModuleHandleW(L"Plugin.dll") != nullptr, "the plugin stays loaded");
    SetTimer(g_gameWindow, LoopTimer, 10, nullptr);

    const Codes expected = ExpectedCodes(missing);
    std::thread program(RunProgram, g_gameWindow, expected.ready.size() + expected.failed.size());
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    program.join();

    const auto siteOf = [](const TarviskTestRedirect& redirect) { return static_cast<GameAddr>(redirect.site); };
    Check(siteOf(TarviskTestSites.hero) == game.sites.hero && siteOf(TarviskTestSites.town) == game.sites.town &&
              siteOf(TarviskTestSites.date) == game.sites.date,
          "the sites redirected are the places of the signatures");
    std::string listed;
    Check(ReceivedCodes(listed) == expected, "the codes the program received:" + listed);
    Check(missing == "hero" || g_received.Heroes() == game.heroes, "heroes");
    Check(missing == "town" || g_received.Towns() == game.towns, "towns");
    Check(missing == "date" || g_received.GameDay() == game.day, "game day");
    Check(missing == "date" || g_received.Weeks() == game.weeks, "weeks");
    Check(GetFileAttributesW((ProgramFolder() + L"Logs").c_str()) == INVALID_FILE_ATTRIBUTES,
          "no log folder with the log switch off");
    std::printf("%s\n", g_failures == 0 ? "plugin game check: ok" : "plugin game check: FAILED");
    return g_failures == 0 ? 0 : 1;
}
