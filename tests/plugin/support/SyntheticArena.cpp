// SPDX-License-Identifier: GPL-3.0-or-later
// The host tests' arena: synthetic memory, and fake routines run by a fake GameCalls.

#include <functional>
#include <map>
#include <stdexcept>

#include "plugin/logic/Places.h"
#include "tests/plugin/support/GameArena.h"
#include "tests/plugin/support/GameFixture.h"
#include "tests/plugin/support/SyntheticMemory.h"

namespace tarvisk::plugin::test {

namespace {

constexpr GameAddr ModuleStart = 0x00400000;
constexpr std::size_t ModuleSize = 0x10000;
constexpr GameAddr HeapStart = 0x10000000;

class FakeCalls : public GameCalls {
public:
    using Routine = std::function<std::uint32_t(GameAddr self, std::span<const std::uintptr_t> args)>;

    void Add(GameAddr at, Routine routine) { routines_[at] = std::move(routine); }

    std::uint32_t CallMember(GameAddr routine, GameAddr self, std::span<const std::uintptr_t> args) override {
        const auto found = routines_.find(routine);
        if (found == routines_.end()) throw std::logic_error("the plugin called a routine the fixture does not have");
        return found->second(self, args);
    }

    std::string GameTextToUtf8(std::string_view text) const override { return std::string(text); }

private:
    std::map<GameAddr, Routine> routines_;
};

std::uint32_t* Cell(std::uintptr_t address) { return reinterpret_cast<std::uint32_t*>(address); }

class SyntheticArena : public GameArena {
public:
    SyntheticArena() {
        memory_.Map(ModuleStart, ModuleSize, true);
        const std::uint8_t ret[] = {0xC3};
        typeRoutine_ = PlaceInModule(ret);
        nameRoutine_ = PlaceInModule(ret);
        weekRoutine_ = PlaceInModule(PlaceOf(PlaceKind::Week).signature);

        calls_.Add(typeRoutine_, [this](GameAddr self, auto) { return Get32(self + TownRaceField); });
        calls_.Add(nameRoutine_, [this](GameAddr self, std::span<const std::uintptr_t> args) {
            *Cell(args[0]) = Get32(self + NamePartTextField);
            return 0u;
        });
        calls_.Add(weekRoutine_, [this](GameAddr self, std::span<const std::uintptr_t> args) {
            std::uint32_t* answer = Cell(args[0]);
            answer[0] = Get32(self);
            answer[1] = Get32(self + 4);
            Put32(self + WeekCountAskedField, static_cast<std::uint32_t>(args[1]));
            return 0u;
        });
    }

    GameAddr Alloc(std::size_t size) override {
        const GameAddr at = next_;
        memory_.Map(at, size);
        next_ += static_cast<GameAddr>((size + 15) / 16 * 16);
        return at;
    }
    void Write(GameAddr at, const void* bytes, std::size_t size) override { memory_.Write(at, bytes, size); }
    const GameMemory& Memory() const override { return memory_; }
    GameCalls& Calls() override { return calls_; }

    GameAddr Dangling() const override { return 0x7FFF0000; }
    GameAddr ModuleBase() const override { return ModuleStart; }
    GameAddr PlaceInModule(std::span<const std::uint8_t> bytes) override {
        const GameAddr at = nextInModule_;
        memory_.Write(at, bytes.data(), bytes.size());
        nextInModule_ += static_cast<GameAddr>((bytes.size() + 15) / 16 * 16);
        return at;
    }

    GameAddr TownTypeRoutine() const override { return typeRoutine_; }
    GameAddr TownNameRoutine() const override { return nameRoutine_; }
    GameAddr WeekRoutine() const override { return weekRoutine_; }

private:
    SyntheticMemory memory_;
    FakeCalls calls_;
    GameAddr next_ = HeapStart;
    GameAddr nextInModule_ = ModuleStart + 0x100;
    GameAddr typeRoutine_ = 0, nameRoutine_ = 0, weekRoutine_ = 0;
};

}  // namespace

std::unique_ptr<GameArena> MakeArena() { return std::make_unique<SyntheticArena>(); }

}  // namespace tarvisk::plugin::test
