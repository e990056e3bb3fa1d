// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plugin/support/GameArena.h"

#include <cstring>
#include <stdexcept>

namespace tarvisk::plugin::test {

void GameArena::Claim(GameAddr, std::size_t) {
    throw std::logic_error("this arena places no object at a given address");
}

void GameArena::Put32(GameAddr at, std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    Write(at, bytes, sizeof bytes);
}

std::uint32_t GameArena::Get32(GameAddr at) const {
    GameReader reader(Memory());
    const std::uint32_t value = reader.U32(at);
    if (reader.Failed()) throw std::logic_error("fixture reads outside its arena");
    return value;
}

GameAddr GameArena::Place(std::span<const std::uint8_t> bytes) {
    const GameAddr at = Alloc(bytes.size());
    Write(at, bytes.data(), bytes.size());
    return at;
}

OwnBufferArena::OwnBufferArena(std::uint8_t* buffer, std::size_t size) : buffer_(buffer), size_(size) {
    if (std::uint64_t{reinterpret_cast<std::uintptr_t>(buffer)} + size > (std::uint64_t{1} << 32))
        throw std::logic_error("an arena's buffer must lie below 4 GiB");
    std::memset(buffer_, 0, size_);
}

GameAddr OwnBufferArena::Alloc(std::size_t size) {
    const std::size_t rounded = (size + 15) / 16 * 16;
    if (used_ + rounded > size_) throw std::runtime_error("the arena is full");
    const GameAddr at = BufferStart() + static_cast<GameAddr>(used_);
    used_ += rounded;
    return at;
}

void OwnBufferArena::Write(GameAddr at, const void* bytes, std::size_t size) {
    std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(at)), bytes, size);
}

GameAddr OwnBufferArena::BufferStart() const {
    return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(buffer_));
}

}  // namespace tarvisk::plugin::test
