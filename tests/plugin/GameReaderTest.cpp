// SPDX-License-Identifier: GPL-3.0-or-later
// The guarded reader's texts and lists at the edges of readable memory, and the text helpers.

#include <gtest/gtest.h>

#include <string>

#include "plugin/logic/GameMemory.h"
#include "plugin/logic/Text.h"
#include "tests/plugin/support/SyntheticMemory.h"

namespace tarvisk::plugin::test {

namespace {

constexpr GameAddr Page = SyntheticMemory::PageSize;
constexpr GameAddr Start = 0x20000000;

struct ReaderRig {
    ReaderRig() { memory.Map(Start, 2 * Page); }  // the page after is not mapped
    void Put(GameAddr at, const std::string& bytes) { memory.Write(at, bytes.data(), bytes.size()); }
    SyntheticMemory memory;
    GameReader reader{memory};
};

TEST(GameReader, TextsEndingJustBeforeAnUnreadablePageAreReadWhole) {
    ReaderRig rig;
    const GameAddr at = Start + 2 * Page - 6;
    rig.Put(at, std::string("Elf\0\0\0", 6));
    EXPECT_EQ(rig.reader.Text8(at), "Elf");
    rig.Put(at, std::string("E\0l\0\0\0", 6));
    EXPECT_EQ(rig.reader.Text16(at), u"El");
    EXPECT_FALSE(rig.reader.Failed());
}

TEST(GameReader, TextsCrossPagesAndFailWithoutTheirEnd) {
    ReaderRig rig;
    rig.Put(Start + Page - 2, std::string("Orc\0", 4));
    EXPECT_EQ(rig.reader.Text8(Start + Page - 2), "Orc");

    rig.Put(Start + 2 * Page - 3, "abc");  // runs into the unmapped page
    EXPECT_EQ(rig.reader.Text8(Start + 2 * Page - 3), "");
    EXPECT_TRUE(rig.reader.Failed());
    EXPECT_EQ(rig.reader.U32(Start), 0u) << "a failed reader reads nothing more";
}

TEST(GameReader, ListCountsRejectWhatNoGameListCanBe) {
    struct Case {
        const char* name;
        GameList list;
        std::size_t count;
        bool fails;
    };
    constexpr GameAddr Head = 0x30000000;
    const Case cases[] = {
        {"empty: first 0", {0, 0x100, Head}, 0, false},
        {"empty: end 0", {0x100, 0, Head}, 0, false},
        {"empty: end equals first", {0x100, 0x100, Head}, 0, false},
        {"rest of an element dropped", {0x100, 0x10B, Head}, 2, false},
        {"end below first", {0x100, 0xFC, Head}, 0, true},
        {"longest allowed", {0x100, 0x100 + 4 * GameReader::MaxListElements, Head}, GameReader::MaxListElements, false},
        {"one too long", {0x100, 0x104 + 4 * GameReader::MaxListElements, Head}, 0, true},
        {"storage holding its own head", {Head - 8, Head + 8, Head}, 0, true},
        {"storage right after its head", {Head + 8, Head + 16, Head}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticMemory memory;
        GameReader reader(memory);
        EXPECT_EQ(reader.Count(c.list, 4), c.count);
        EXPECT_EQ(reader.Failed(), c.fails);
    }
}

TEST(Text, Utf16ToUtf8) {
    EXPECT_EQ(Utf16ToUtf8(u"Keep"), "Keep");
    EXPECT_EQ(Utf16ToUtf8(u"\u00FC\u0416\u20AC"), "\xC3\xBC\xD0\x96\xE2\x82\xAC");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F3F0"), "\xF0\x9F\x8F\xB0");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                 "b\xEF\xBF\xBD");
}

TEST(Text, Hex8) {
    EXPECT_EQ(Hex8(0x994F4C), "00994F4C");
    EXPECT_EQ(Hex8(0xFFFFFFFF), "FFFFFFFF");
}

}  // namespace

}  // namespace tarvisk::plugin::test
