// SPDX-License-Identifier: GPL-3.0-or-later
// The machine tests' arena: real memory of this 32-bit process, so game addresses are real
// pointers; the fixture's routines are real code with the game's calling convention, run through
// the plugin's machine-code member call.

#include <cstring>
#include <stdexcept>

#include "plugin/logic/Places.h"
#include "plugin/machine/MemberCall.h"
#include "tests/plugin/machine/MachineHarness.h"
#include "tests/plugin/support/GameArena.h"

extern "C" char __executable_start[];
extern "C" char etext[];

namespace tarvisk::plugin::test {

namespace {

constexpr std::size_t ArenaSize = 4 << 20;
alignas(4096) std::uint8_t g_arena[ArenaSize];

GameAddr AddressOf(const void* pointer) { return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(pointer)); }

// Reads this process's memory where the tests put game data (the arena) or code (the program's
// text); anything else counts as unreadable, as the plugin's reader would find it in the game.
class RealMemory : public GameMemory {
public:
    bool Read(GameAddr at, void* out, std::size_t size) const override {
        if (!Inside(at, size, AddressOf(g_arena), ArenaSize) && !Inside(at, size, TextStart(), TextSize()))
            return false;
        std::memcpy(out, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(at)), size);
        return true;
    }
    bool IsExecutable(GameAddr at) const override { return Inside(at, 1, TextStart(), TextSize()); }

private:
    static GameAddr TextStart() { return AddressOf(__executable_start); }
    static std::size_t TextSize() { return AddressOf(etext) - TextStart(); }
    static bool Inside(GameAddr at, std::size_t size, GameAddr start, std::size_t length) {
        return at >= start && std::uint64_t{at} - start + size <= length;
    }
};

class MachineCalls : public GameCalls {
public:
    std::uint32_t CallMember(GameAddr routine, GameAddr self, std::span<const std::uintptr_t> args) override {
        static_assert(sizeof(std::uintptr_t) == sizeof(std::uint32_t));
        return tarvisk_call_member(routine, self, reinterpret_cast<const std::uint32_t*>(args.data()),
                                   static_cast<std::uint32_t>(args.size()));
    }
    std::string GameTextToUtf8(std::string_view text) const override { return std::string(text); }
};

class RealArena : public OwnBufferArena {
public:
    RealArena() : OwnBufferArena(g_arena, ArenaSize) {
        if (BufferStart() + ArenaSize > ModuleBase() + SearchDistance)
            throw std::logic_error("the arena lies beyond the signature search's reach");
    }

    const GameMemory& Memory() const override { return memory_; }
    GameCalls& Calls() override { return calls_; }

    GameAddr Dangling() const override { return 0x00001000; }
    GameAddr ModuleBase() const override { return AddressOf(__executable_start); }
    GameAddr PlaceInModule(std::span<const std::uint8_t> bytes) override { return Place(bytes); }

    GameAddr TownTypeRoutine() const override { return AddressOf(reinterpret_cast<void*>(&TestTownType)); }
    GameAddr TownNameRoutine() const override { return AddressOf(reinterpret_cast<void*>(&TestTownName)); }
    GameAddr WeekRoutine() const override { return AddressOf(tarvisk_test_week_routine); }

private:
    RealMemory memory_;
    MachineCalls calls_;
};

}  // namespace

std::unique_ptr<GameArena> MakeArena() { return std::make_unique<RealArena>(); }

}  // namespace tarvisk::plugin::test
