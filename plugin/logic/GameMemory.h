// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the plugin looks at the game's memory. The game is a 32-bit program, so its
// addresses and the pointers inside its structures are 32-bit values; arithmetic on them wraps as
// it does in the game.
//
// `GameMemory` is the platform seam: it copies bytes out of the game or says it cannot, and never
// faults (on Windows a read of the own process through the system, in tests a synthetic image).
// `GameReader` is what the scanners use on top of it: a read that fails, a list longer than the
// game can hold or a text without its end makes the reader fail for good, every later read gives
// 0 without touching memory, and the scan that owns it publishes nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvisk::plugin {

using GameAddr = std::uint32_t;

inline constexpr GameAddr NoAddr = 0;

class GameMemory {
public:
    virtual ~GameMemory() = default;
    // Copies `size` bytes from `at` into `out`. False when any of them cannot be read (the range
    // reaches beyond 4 GiB, or a page in it is not readable); `out` then holds nothing useful.
    virtual bool Read(GameAddr at, void* out, std::size_t size) const = 0;
    // Whether code may run at `at` (a committed, executable page).
    virtual bool IsExecutable(GameAddr at) const = 0;
    // Forgets what it may remember of the memory's layout; a scan or search starts with it, so
    // what it learns holds for one scan at the most.
    virtual void ForgetLayout() const {}
};

// A two-address list head as the game keeps its lists: the first element, and the address just
// past the last one; `head` is where the head itself lies (0 for a list the game handed over).
struct GameList {
    GameAddr first = 0;
    GameAddr end = 0;
    GameAddr head = 0;
};

class GameReader {
public:
    // No list the game keeps comes near this many elements; a longer one is read as damage.
    static constexpr std::size_t MaxListElements = 65536;
    // Nor does any name it keeps come near this length (bytes or UTF-16 units).
    static constexpr std::size_t MaxTextLength = 4096;

    explicit GameReader(const GameMemory& memory) : memory_(memory) { memory_.ForgetLayout(); }

    std::uint32_t U32(GameAddr at);
    std::uint8_t U8(GameAddr at);
    // `size` bytes from `at`, or an empty vector after a failure.
    std::vector<std::uint8_t> Bytes(GameAddr at, std::size_t size);

    // The list head at `at`.
    GameList ListAt(GameAddr at);
    // Elements of `elementSize` bytes in `list`: 0 when its first or end address is 0, otherwise
    // (end - first) / elementSize on 32-bit values. A count above MaxListElements (an end below its
    // first, or damage) or a list whose storage holds its own head (a loop) fails the reader and
    // gives 0.
    std::size_t Count(const GameList& list, std::size_t elementSize);
    // The elements of `list` as raw bytes, read at once.
    std::vector<std::uint8_t> Elements(const GameList& list, std::size_t elementSize);
    // The 4-byte elements of the list whose head is at `head`.
    std::vector<std::uint32_t> Words(GameAddr head);

    // A zero-terminated 8-bit text; no terminator within MaxTextLength bytes fails the reader.
    std::string Text8(GameAddr at);
    // A zero-terminated UTF-16 text, the same way.
    std::u16string Text16(GameAddr at);

    // Code at `at` may run; otherwise the reader fails.
    bool Executable(GameAddr at);

    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

private:
    bool Copy(GameAddr at, void* out, std::size_t size);
    template <typename Unit>
    std::basic_string<Unit> Text(GameAddr at);

    const GameMemory& memory_;
    bool failed_ = false;
};

// Little-endian 32-bit value at `offset` of `bytes` (which must hold it).
std::uint32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset);

}  // namespace tarvisk::plugin
