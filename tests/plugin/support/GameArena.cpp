#include "GameArena.h"

#include <stdexcept>

namespace tarvisk::plugin::test {

void GameArena::Claim(GameAddr, std::size_t)
{
    throw std::logic_error("this arena places no object at a given address");
}

void GameArena::Put32(GameAddr at, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 24)};
    Write(at, bytes, sizeof bytes);
}

std::uint32_t GameArena::Get32(GameAddr at) const
{
    GameReader reader(Memory());
    const std::uint32_t value = reader.U32(at);
    if (reader.Failed())
        throw std::logic_error("fixture reads outside its arena");
    return value;
}

GameAddr GameArena::Place(std::span<const std::uint8_t> bytes)
{
    const GameAddr at = Alloc(bytes.size());
    Write(at, bytes.data(), bytes.size());
    return at;
}

}  // namespace tarvisk::plugin::test
