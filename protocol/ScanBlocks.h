// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four block kinds: their exact sizes, how the plugin writes them and how the program
// decodes them.
//
// Hero block: Int32 count, then per hero Addr, Nick, RndSeed, HeroClass, HeroLevel, Attr[4],
// then the lists Skills, Inven, Doll, Army, Machine, Spells, Learn (this stream order differs
// from the declaration order of THero).
// Town block: Int32 count, then per town Addr, Race, Name, MagSpell, LibSpell, RunSpell, OrcSpell.
// Date block: one Int32, the game day.
// Week block: Int32 count, then WeekType and Day per entry.
//
// The publisher sizes each block exactly, so a decoder insists on consuming every byte: bytes
// left over after the last record mean writer and reader disagree about the layout, and the
// block is rejected rather than half-trusted.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "protocol/ScanMessage.h"
#include "protocol/ScanRecords.h"
#include "protocol/ScanStream.h"

namespace tarvisk::scan {

// The smallest encodings, used to reject counts that cannot fit before allocating for them.
inline constexpr std::size_t MinHeroRecordSize = 64;  // empty Nick and seven empty lists
inline constexpr std::size_t MinTownRecordSize = 28;  // empty Name and four empty lists
inline constexpr std::size_t WeekEntrySize = 8;
inline constexpr std::int64_t DateBlockSizeBytes = 4;

// Exact encoded sizes in bytes. 64-bit so that the sum cannot wrap on the 32-bit plugin; a
// block above INT32_MAX bytes cannot be published (see CheckedBlockSize).
std::int64_t HeroRecordSize(const THero& hero);
std::int64_t TownRecordSize(const TTown& town);
std::int64_t HeroBlockSize(const THeroArr& heroes);
std::int64_t TownBlockSize(const TTownArr& towns);
std::int64_t DateBlockSize();
std::int64_t WeekBlockSize(const TWeekArr& weeks);

// Record writers, for a caller composing its own stream.
void PutHero(ScanWriter& writer, const THero& hero);
void PutTown(ScanWriter& writer, const TTown& town);

// Block writers over a view sized with the functions above. True when the stream filled the
// view exactly; false means the size was miscomputed and the block must not be published
// (nothing was written past the view's end).
bool WriteHeroBlock(std::span<std::uint8_t> view, const THeroArr& heroes);
bool WriteTownBlock(std::span<std::uint8_t> view, const TTownArr& towns);
bool WriteDateBlock(std::span<std::uint8_t> view, std::int32_t gameDay);
bool WriteWeekBlock(std::span<std::uint8_t> view, const TWeekArr& weeks);

// The same into a fresh buffer of the exact size (tests, and the link's framing).
std::vector<std::uint8_t> EncodeHeroBlock(const THeroArr& heroes);
std::vector<std::uint8_t> EncodeTownBlock(const TTownArr& towns);
std::vector<std::uint8_t> EncodeDateBlock(std::int32_t gameDay);
std::vector<std::uint8_t> EncodeWeekBlock(const TWeekArr& weeks);

// The size a ready message announces, checked before anything is mapped or read: a negative
// size, or one no publisher can produce (above INT32_MAX), raises ScanDecodeError.
std::size_t CheckedBlockSize(BlockKind kind, std::int64_t announced);

// Record readers, for a caller reading its own stream.
THero GetHero(ScanReader& reader);
TTown GetTown(ScanReader& reader);

// Block decoders. Each raises ScanDecodeError (naming the block and the offset) for a block that
// is truncated, carries a negative count, length, game day, WeekType or Day, a count that cannot
// fit in the bytes left, or bytes after the last record.
THeroArr DecodeHeroBlock(std::span<const std::uint8_t> block);
TTownArr DecodeTownBlock(std::span<const std::uint8_t> block);
std::int32_t DecodeDateBlock(std::span<const std::uint8_t> block);
TWeekArr DecodeWeekBlock(std::span<const std::uint8_t> block);

}  // namespace tarvisk::scan
