// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Game memory a test lays the game's structures out in: a synthetic 32-bit address space in the
// host tests, real memory with real 32-bit pointers in the machine tests. Both come with the
// game routines the fixture's towns and week context call (see GameFixture.h for what they do) and
// with a GameCalls that can run them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "plugin/logic/GameCalls.h"
#include "plugin/logic/GameMemory.h"

namespace tarvisk::plugin::test {

class GameArena {
public:
    virtual ~GameArena() = default;

    // `size` zeroed, readable bytes, 16-byte aligned.
    virtual GameAddr Alloc(std::size_t size) = 0;
    // `size` zeroed, readable bytes at `at` exactly, for an object the game must hold at a given
    // address (an arena that cannot place objects refuses).
    virtual void Claim(GameAddr at, std::size_t size);
    virtual void Write(GameAddr at, const void* bytes, std::size_t size) = 0;
    virtual const GameMemory& Memory() const = 0;
    virtual GameCalls& Calls() = 0;

    // An address nothing readable lies at.
    virtual GameAddr Dangling() const = 0;
    // Start of the range the plugin's signature search covers, and `bytes` placed inside it.
    virtual GameAddr ModuleBase() const = 0;
    virtual GameAddr PlaceInModule(std::span<const std::uint8_t> bytes) = 0;

    // The fixture's routines (their code begins with the week routine's signature for that one).
    virtual GameAddr TownTypeRoutine() const = 0;
    virtual GameAddr TownNameRoutine() const = 0;
    virtual GameAddr WeekRoutine() const = 0;

    void Put32(GameAddr at, std::uint32_t value);
    std::uint32_t Get32(GameAddr at) const;
    // A copy of `bytes` in fresh memory.
    GameAddr Place(std::span<const std::uint8_t> bytes);
};

// An arena in a buffer of this process's own memory, whose addresses are real pointers: a 32-bit
// process, or a 64-bit one whose buffer lies below 4 GiB. The buffer starts zeroed.
class OwnBufferArena : public GameArena {
public:
    OwnBufferArena(std::uint8_t* buffer, std::size_t size);
    GameAddr Alloc(std::size_t size) override;
    void Write(GameAddr at, const void* bytes, std::size_t size) override;

protected:
    GameAddr BufferStart() const;
    std::size_t BufferSize() const { return size_; }

private:
    std::uint8_t* buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
};

// The arena of this build: synthetic on the host, real under qemu-i386.
std::unique_ptr<GameArena> MakeArena();

}  // namespace tarvisk::plugin::test
