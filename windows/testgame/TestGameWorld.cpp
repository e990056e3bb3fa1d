// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/testgame/TestGameWorld.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/plugin/support/GameFixture.h"
#include "windows/testplugin/TestRecords.h"

namespace tarvisk::testgame {

namespace {

using plugin::GameAddr;

// The game's four signatures, each byte inverted: the plugin searches the whole image, which must
// hold them only where they are planted. (Kept apart from the plugin's own table on purpose.)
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
    {"town",
     {0x74, 0xF9, 0x95, 0xFE, 0x95, 0xF1, 0x74, 0x31, 0x00, 0xAF, 0xE3,
      0x7B, 0x3F, 0x8B, 0xEA, 0x72, 0x70, 0x73, 0x01, 0x00, 0x00},
     15},
    {"date", {0x74, 0x0E, 0x74, 0xB1, 0xE7, 0x74, 0xFE, 0x00, 0x6F, 0x57, 0xFF, 0xFF, 0xFF}, 7},
    {"week", {0x7C, 0x13, 0xD7, 0x7C, 0x83, 0xDB, 0xD3, 0xFF, 0xAA, 0x74, 0x16, 0x76, 0x93, 0xDB, 0xFB}, 0},
};

// The game's routines, as a 64-bit test game has them (see TestGameSites.h and GameFixture.h).
std::uint32_t TownType(std::uintptr_t town) {
    return *reinterpret_cast<const std::uint32_t*>(town + plugin::test::TownRaceField);
}

std::uint32_t TownName(std::uintptr_t part, std::uintptr_t cell) {
    *reinterpret_cast<std::uint32_t*>(cell) =
        *reinterpret_cast<const std::uint32_t*>(part + plugin::test::NamePartTextField);
    return 0;
}

std::uint32_t ListWeeks(std::uintptr_t object, std::uintptr_t answer, std::uintptr_t count) {
    auto* words = reinterpret_cast<std::uint32_t*>(answer);
    const auto* list = reinterpret_cast<const std::uint32_t*>(object);
    words[0] = list[0];
    words[1] = list[1];
    *reinterpret_cast<std::uint32_t*>(object + plugin::test::WeekCountAskedField) = static_cast<std::uint32_t>(count);
    return 0;
}

GameAddr Addr(const void* pointer) { return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(pointer)); }

// The game reads its own memory; nothing to guard.
class OwnMemory : public plugin::GameMemory {
public:
    bool Read(GameAddr at, void* out, std::size_t size) const override {
        std::memcpy(out, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at)), size);
        return true;
    }
    bool IsExecutable(GameAddr) const override { return true; }
};

// The game calls nothing through the fixture.
class NoCalls : public plugin::GameCalls {
public:
    std::uint32_t CallMember(GameAddr, GameAddr, std::span<const std::uintptr_t>) override {
        throw std::logic_error("the test game calls no routine through its fixture");
    }
    std::string GameTextToUtf8(std::string_view text) const override { return std::string(text); }
};

// The game's heap: part of the executable's own data, so the signatures placed in it lie in the
// image the plugin searches (the executable loads at 0xD00000, see CMakeLists.txt).
constexpr std::size_t HeapBytes = 4u << 20;
alignas(4096) std::uint8_t Heap[HeapBytes];

class WorldArena : public plugin::test::OwnBufferArena {
public:
    WorldArena() : OwnBufferArena(Heap, HeapBytes) {}

    // Commits the 64 KiB pieces of address space that hold [at, at + size).
    void Claim(GameAddr at, std::size_t size) override {
        constexpr std::uintptr_t Piece = 0x10000;
        for (std::uintptr_t piece = at / Piece * Piece; piece < std::uintptr_t{at} + size; piece += Piece) {
            MEMORY_BASIC_INFORMATION region{};
            VirtualQuery(reinterpret_cast<void*>(piece), &region, sizeof region);
            if (region.State == MEM_FREE &&
                !VirtualAlloc(reinterpret_cast<void*>(piece), Piece, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
                throw std::runtime_error("the test game cannot hold an object at " + std::to_string(at));
        }
        std::memset(reinterpret_cast<void*>(static_cast<std::uintptr_t>(at)), 0, size);
    }

    const plugin::GameMemory& Memory() const override { return memory_; }
    plugin::GameCalls& Calls() override { return calls_; }
    GameAddr Dangling() const override { return 0x1000; }
    GameAddr ModuleBase() const override { return Addr(GetModuleHandleW(nullptr)); }
    GameAddr PlaceInModule(std::span<const std::uint8_t> bytes) override { return Place(bytes); }
    GameAddr TownTypeRoutine() const override { return Addr(reinterpret_cast<void*>(&TownType)); }
    GameAddr TownNameRoutine() const override { return Addr(reinterpret_cast<void*>(&TownName)); }
    GameAddr WeekRoutine() const override { return weekPlace; }

    GameAddr weekPlace = 0;

private:
    OwnMemory memory_;
    NoCalls calls_;
};

// Plants the signatures of every place but the missing ones; where each place lies (0: none).
std::vector<GameAddr> PlantSignatures(WorldArena& arena, const std::set<std::string>& missing) {
    std::vector<GameAddr> places;
    for (const Signature& signature : Signatures) {
        if (missing.count(signature.kind)) {
            places.push_back(0);
            continue;
        }
        std::vector<std::uint8_t> bytes = signature.inverted;
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(~byte);
        places.push_back(arena.PlaceInModule(bytes) + signature.offsetInMatch);
    }
    return places;
}

}  // namespace

TestGameWorld BuildTestGameWorld(int heroCount, const std::set<std::string>& missing, TestGameSites& sites) {
    static WorldArena arena;
    plugin::test::GameFixture fixture(arena);
    TestGameWorld world;

    const std::vector<GameAddr> places = PlantSignatures(arena, missing);
    arena.weekPlace = places[3];
    if (arena.weekPlace != 0) {
        // The week routine's place is code, as in the game.
        DWORD protection = 0;
        VirtualProtect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(arena.weekPlace)), 16,
                       PAGE_EXECUTE_READWRITE, &protection);
        sites.WeekPlace = arena.weekPlace;
        sites.WeekRoutine = &ListWeeks;
    }

    std::vector<std::uint32_t> heroEntries;
    for (const scan::THero& hero : testplugin::TestHeroes(heroCount))
        heroEntries.push_back(fixture.HeroEntry(fixture.Hero(hero, static_cast<GameAddr>(hero.Addr))));
    world.HeroList = fixture.List(heroEntries);

    std::vector<std::uint32_t> towns;
    for (const scan::TTown& town : testplugin::TestTowns())
        towns.push_back(fixture.Town(town, std::nullopt, static_cast<GameAddr>(town.Addr)));
    world.TownList = fixture.List(towns);

    world.DayCounter = fixture.DayCounter(testplugin::TestGameDay);
    const scan::TWeekArr weeks = testplugin::TestWeeks();
    std::vector<std::int32_t> coming;
    for (std::size_t k = 1; k < weeks.size() && weeks[k].Day != 0; ++k) coming.push_back(weeks[k].WeekType);
    world.WeekContext = fixture.WeekContext(weeks[0].WeekType, coming);
    return world;
}

void SetSiteRegisters(const TestGameWorld& world, TestGameSites& sites) {
    // The game's instructions: the hero list lies at ESI + 5C, the town list at EDI - 174.
    sites.Hero.Registers[0] = world.HeroList - 0x5C;
    sites.Town.Registers[0] = world.TownList + 0x174;
    sites.Date.Registers[0] = world.DayCounter;
    sites.Date.Registers[1] = world.WeekContext;
}

}  // namespace tarvisk::testgame
