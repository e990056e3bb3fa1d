// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvisk::scan;

namespace {

// Builds a stream byte by byte, independently of ScanWriter, to pin the layout down.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& Int(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) data.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    Bytes& Str(const std::string& text) {
        Int(static_cast<std::uint32_t>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
};

THero RichHero() {
    THero hero;
    hero.Addr = -123456;
    hero.Nick = "Wanderer";
    hero.RndSeed = -2;
    hero.HeroClass = 5;
    hero.HeroLevel = 17;
    hero.Attr = {4, 3, 2, 1};
    hero.Skills = {{3, 10}, {1, 44}, {0, 45}};
    hero.Inven = {{7, 0, 0, 0}, {8, 21, 2, 3}};
    hero.Doll = {{9, 0, 0, 0}};
    hero.Army = {{25, 101}, {1, 102}};
    hero.Machine = {1, 4};
    hero.Spells = {11, 12, 13};
    hero.Learn = {0, 1, 1};
    return hero;
}

template <typename Decode>
void ExpectRejected(const std::vector<std::uint8_t>& block, Decode decode, const char* fragment) {
    try {
        decode(block);
        ADD_FAILURE() << "accepted a bad block, expected: " << fragment;
    } catch (const ScanDecodeError& error) {
        EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
    }
}

}  // namespace

TEST(ScanBlocks, HeroStreamHasTheAgreedLayout) {
    // Stream order of the lists: Skills, Inven, Doll, Army, Machine, Spells, Learn. Each list
    // has a different length so that a swapped pair cannot decode to the same hero.
    const auto expected = Bytes{}
                              .Int(1)  // one hero
                              .Int(0x01020304)
                              .Str("Ann")
                              .Int(77)
                              .Int(3)
                              .Int(9)
                              .Int(10)
                              .Int(20)
                              .Int(30)
                              .Int(40)
                              .Int(1)
                              .Int(2)
                              .Int(5)  // Skills
                              .Int(2)
                              .Int(1)
                              .Int(2)
                              .Int(3)
                              .Int(4)  // Inven
                              .Int(5)
                              .Int(6)
                              .Int(7)
                              .Int(8)
                              .Int(0)  // Doll
                              .Int(1)
                              .Int(12)
                              .Int(90)  // Army
                              .Int(3)
                              .Int(1)
                              .Int(2)
                              .Int(3)  // Machine
                              .Int(0)  // Spells
                              .Int(1)
                              .Int(0xFFFFFFFF)  // Learn
                              .data;
    THero hero;
    hero.Addr = 0x01020304;
    hero.Nick = "Ann";
    hero.RndSeed = 77;
    hero.HeroClass = 3;
    hero.HeroLevel = 9;
    hero.Attr = {10, 20, 30, 40};
    hero.Skills = {{2, 5}};
    hero.Inven = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    hero.Army = {{12, 90}};
    hero.Machine = {1, 2, 3};
    hero.Learn = {-1};

    EXPECT_EQ(EncodeHeroBlock({hero}), expected);
    EXPECT_EQ(expected[4], 0x04) << "little-endian: low byte first";
    EXPECT_EQ(DecodeHeroBlock(expected), THeroArr{hero});
    EXPECT_EQ(HeroBlockSize({hero}), static_cast<std::int64_t>(expected.size()));
}

TEST(ScanBlocks, TownStreamHasTheAgreedLayout) {
    const auto expected = Bytes{}
                              .Int(1)
                              .Int(0xFFFFFFFE)
                              .Int(9)
                              .Str("Tor")
                              .Int(1)
                              .Int(5)  // MagSpell
                              .Int(0)  // LibSpell
                              .Int(2)
                              .Int(6)
                              .Int(7)  // RunSpell
                              .Int(0)  // OrcSpell
                              .data;
    const TTown town{-2, 9, "Tor", {5}, {}, {6, 7}, {}};
    EXPECT_EQ(EncodeTownBlock({town}), expected);
    EXPECT_EQ(DecodeTownBlock(expected), TTownArr{town});
}

TEST(ScanBlocks, SizesOfTheEmptyAndMinimalRecords) {
    const THero emptyHero;
    EXPECT_EQ(HeroRecordSize(emptyHero), 64);
    EXPECT_EQ(HeroBlockSize({emptyHero}), 4 + 64);
    const auto heroBlock = EncodeHeroBlock({emptyHero});
    ASSERT_EQ(heroBlock.size(), 68u);
    // The count, then all zero: an empty Nick is the count 0 and no bytes, then seven zero counts.
    auto expectedHero = Bytes{}.Int(1).data;
    expectedHero.resize(68, 0);
    EXPECT_EQ(heroBlock, expectedHero);
    EXPECT_EQ(DecodeHeroBlock(heroBlock).at(0).Nick, "");

    const TTown town{0, 1, "Haven", {}, {}, {}, {}};
    EXPECT_EQ(TownRecordSize(town), 4 + 4 + (4 + 5) + 16);

    EXPECT_EQ(DateBlockSize(), 4);
    EXPECT_EQ(EncodeDateBlock(112), Bytes{}.Int(112).data);

    TWeekArr weeks(100);
    weeks[0] = {3, 1};
    weeks[1] = {5, 8};
    const auto weekBlock = EncodeWeekBlock(weeks);
    EXPECT_EQ(WeekBlockSize(weeks), 804);
    ASSERT_EQ(weekBlock.size(), 804u);
    EXPECT_EQ(DecodeWeekBlock(weekBlock), weeks) << "zero entries at the end are kept";
}

TEST(ScanBlocks, RoundTripsOfEveryKind) {
    const THeroArr heroes = {RichHero(), THero{}, RichHero()};
    EXPECT_EQ(DecodeHeroBlock(EncodeHeroBlock(heroes)), heroes);
    EXPECT_EQ(HeroBlockSize(heroes), static_cast<std::int64_t>(EncodeHeroBlock(heroes).size()));

    const TTownArr towns = {{1, 5, "Ashford", {1, 2, 3}, {4}, {}, {9, 9}}, {2, 10, "", {}, {}, {}, {}}};
    EXPECT_EQ(DecodeTownBlock(EncodeTownBlock(towns)), towns);

    EXPECT_EQ(DecodeDateBlock(EncodeDateBlock(0)), 0);
    EXPECT_EQ(DecodeDateBlock(EncodeDateBlock(2147483647)), 2147483647);

    // Count 0 decodes to an empty array.
    EXPECT_TRUE(DecodeHeroBlock(Bytes{}.Int(0).data).empty());
    EXPECT_TRUE(DecodeTownBlock(Bytes{}.Int(0).data).empty());
    EXPECT_TRUE(DecodeWeekBlock(Bytes{}.Int(0).data).empty());
}

TEST(ScanBlocks, EveryTruncationOfAValidBlockIsRejected) {
    const auto heroes = EncodeHeroBlock({RichHero(), RichHero()});
    const auto towns = EncodeTownBlock({{1, 5, "Ashford", {1, 2, 3}, {4}, {}, {9}}});
    const auto weeks = EncodeWeekBlock({{1, 1}, {2, 8}});
    for (std::size_t length = 0; length < heroes.size(); ++length)
        EXPECT_THROW(DecodeHeroBlock(std::span(heroes).first(length)), ScanDecodeError) << length;
    for (std::size_t length = 0; length < towns.size(); ++length)
        EXPECT_THROW(DecodeTownBlock(std::span(towns).first(length)), ScanDecodeError) << length;
    for (std::size_t length = 0; length < weeks.size(); ++length)
        EXPECT_THROW(DecodeWeekBlock(std::span(weeks).first(length)), ScanDecodeError) << length;
    const auto date = EncodeDateBlock(5);
    for (std::size_t length = 0; length < date.size(); ++length)
        EXPECT_THROW(DecodeDateBlock(std::span(date).first(length)), ScanDecodeError);
}

TEST(ScanBlocks, MalformedValuesAreRejectedWithBlockAndOffset) {
    const auto hero = [](const std::vector<std::uint8_t>& b) { DecodeHeroBlock(b); };
    const auto town = [](const std::vector<std::uint8_t>& b) { DecodeTownBlock(b); };
    const auto week = [](const std::vector<std::uint8_t>& b) { DecodeWeekBlock(b); };
    const auto date = [](const std::vector<std::uint8_t>& b) { DecodeDateBlock(b); };

    ExpectRejected(Bytes{}.Int(-1).data, hero, "HeroScanMap, offset 0: negative hero count -1");
    // A hero whose Nick length is `length`, padded to the size of an empty hero.
    const auto heroWithNickLength = [](std::uint32_t length) {
        auto bytes = Bytes{}.Int(1).Int(0).Int(length).data;
        bytes.resize(4 + MinHeroRecordSize, 0);
        return bytes;
    };
    ExpectRejected(heroWithNickLength(-3), hero, "HeroScanMap, offset 8: negative string length -3");
    ExpectRejected(heroWithNickLength(1000), hero, "offset 8: string length 1000 exceeds");
    // A count that could not fit is refused before anything is allocated for it.
    ExpectRejected(Bytes{}.Int(0x7FFFFFFF).data, hero, "hero count 2147483647 cannot fit");
    ExpectRejected(Bytes{}.Int(2).data, town, "TownScanMap, offset 0: town count 2 cannot fit");
    auto hugeList = EncodeTownBlock({TTown{}});
    hugeList[16] = 0xFF;  // the MagSpell count becomes 255
    ExpectRejected(hugeList, town, "offset 16: MagSpell count 255 cannot fit");

    ExpectRejected(Bytes{}.Int(1).Int(-5).Int(0).data, week, "WeekScanMap, offset 4: negative WeekType -5");
    ExpectRejected(Bytes{}.Int(1).Int(5).Int(-1).data, week, "offset 8: negative Day -1");
    ExpectRejected(Bytes{}.Int(-7).data, date, "DateScanMap, offset 0: negative game day -7");

    // The publisher sizes blocks exactly: anything after the last record is a layout mismatch.
    ExpectRejected(Bytes{}.Int(0).Int(0).data, hero, "offset 4: 4 bytes left over");
    ExpectRejected(Bytes{}.Int(3).Int(0).data, date, "DateScanMap, offset 4: 4 bytes left over");
}

TEST(ScanBlocks, AnnouncedSizeMustBeAPublishableOne) {
    EXPECT_EQ(CheckedBlockSize(BlockKind::Date, 4), 4u);
    EXPECT_EQ(CheckedBlockSize(BlockKind::Hero, 0), 0u);
    EXPECT_THROW(CheckedBlockSize(BlockKind::Hero, -1), ScanDecodeError);
    EXPECT_THROW(CheckedBlockSize(BlockKind::Week, std::int64_t{1} << 31), ScanDecodeError);
}

TEST(ScanBlocks, WriterNeverWritesPastTheViewItWasGiven) {
    const THeroArr heroes = {RichHero()};
    const auto size = static_cast<std::size_t>(HeroBlockSize(heroes));

    // One byte short: refused, and the guard byte behind the view is untouched.
    std::vector<std::uint8_t> memory(size, 0xAA);
    EXPECT_FALSE(WriteHeroBlock(std::span(memory).first(size - 1), heroes));
    EXPECT_EQ(memory.back(), 0xAA);

    // One byte too many is just as wrong: the reader would reject the leftover byte.
    std::vector<std::uint8_t> roomy(size + 1);
    EXPECT_FALSE(WriteHeroBlock(roomy, heroes));

    std::vector<std::uint8_t> exact(size);
    EXPECT_TRUE(WriteHeroBlock(exact, heroes));
    EXPECT_EQ(exact, EncodeHeroBlock(heroes));
}
