// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Constants.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/foundation/TextEncoding.h"

namespace tarvisk {
namespace {

TEST(EscapeControls, ShowsWhatWouldSteerATerminalOrTheTextDirection) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Shown;
    };
    const Case cases[] = {
        {"plain and Cyrillic text stays", "Ольга the Bold", "Ольга the Bold"},
        {"escape sequence", "Ann\x1B[2J", "Ann\\x1B[2J"},
        {"carriage return and bell", "a\rb\a", "a\\x0Db\\x07"},
        {"delete and a C1 control", "a\x7F\u0085", "a\\x7F\\x85"},
        {"right-to-left override and isolate", "x\u202Eab\u2067", "x\\u202Eab\\u2067"},
        {"a byte that is not UTF-8 stays", "a\xE9-", "a\xE9-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EscapeControls(c.Text), c.Shown);
    }
}

// The encoding of a whole file is decided by what its bytes show: a legacy file must not be read
// as UTF-8, and one stray byte must not turn a UTF-8 file into code page 1251.
TEST(TextFileEncoding, DecidedByTheEvidenceOfTheWholeFile) {
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Text;
    };
    const std::string olgaCp1251 = "\xCE\xEB\xFC\xE3\xE0";
    const Case cases[] = {
        {"ASCII", "Nick=Ann\n", "Nick=Ann\n"},
        {"UTF-8", "Nick=Ольга\n", "Nick=Ольга\n"},
        {"legacy list with one Cyrillic name", "Nick=Ann\nNick=" + olgaCp1251 + "\n", "Nick=Ann\nNick=Ольга\n"},
        {"legacy list with one stray letter", "Nick=Ann\xE9\n", "Nick=Annй\n"},
        {"UTF-8 names and one stray byte", "Nick=Ольга\nNick=Ann\xE9\n", "Nick=Ольга\nNick=Ann\uFFFD\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TextFileAsUtf8(c.Bytes), c.Text);
    }
}

TEST(SplitTrim, KeepsEmptyPiecesBetweenSeparators) {
    EXPECT_EQ(SplitTrim(" 1 , ,3 ", ','), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(ParseIntList(" 1 , ,3 "), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_TRUE(SplitTrim("   ", ',').empty());
    EXPECT_EQ(SplitTrim("7,", ','), (std::vector<std::string>{"7", ""}));
}

TEST(ParseIntList, TakesAtMostAHundredValuesAndZeroForJunk) {
    std::string text;
    for (int i = 1; i <= 150; ++i) text += std::to_string(i) + ",";
    auto values = ParseIntList(text);
    ASSERT_EQ(values.size(), 100u);
    EXPECT_EQ(values.front(), 1);
    EXPECT_EQ(values.back(), 100);
    EXPECT_EQ(ParseIntList("x,-5,2.5"), (std::vector<int32_t>{0, -5, 0}));
}

TEST(TextHelpers, PaddingRulesDigitsAndReplacement) {
    EXPECT_EQ(PadLeft(2, 9), " 9");
    EXPECT_EQ(PadLeft(2, 123), "123");
    EXPECT_EQ(SubRange("abcdef", 2, 4), "bcd");
    EXPECT_EQ(ShortRule(), std::string(40, '-'));
    EXPECT_EQ(StarRule(), std::string(80, '*'));
    EXPECT_EQ(DecimalDigits(0), "");
    EXPECT_EQ(DecimalDigits(1234), "1234");
    EXPECT_EQ(DecimalDigits(WideCount{1} << 80), "1208925819614629174706176");
    EXPECT_EQ(Hex8(0xABCD), "0000ABCD");
    EXPECT_EQ(ReplaceAllNoCase("<Value=X> and <value=x>", "<VALUE=x>", "7"), "7 and 7");
}

#if defined(__SIZEOF_INT128__)
// The portable 128-bit count against the compiler's own, operation by operation.
TEST(WideUnsigned, CalculatesAsThe128BitIntegerDoes) {
    using Native = unsigned __int128;
    auto native = [](const WideUnsigned& w) {
        return (static_cast<Native>(static_cast<uint64_t>(w >> 64)) << 64) | static_cast<uint64_t>(w);
    };
    auto wide = [](Native n) {
        return (WideUnsigned(static_cast<uint64_t>(n >> 64)) << 64) + WideUnsigned(static_cast<uint64_t>(n));
    };
    const Native values[] = {0,
                             1,
                             3,
                             10,
                             0xFFFFFFFFu,
                             0xFFFFFFFFFFFFFFFFull,
                             Native{1} << 64,
                             (Native{1} << 80) + 12345,
                             (Native{0xDEADBEEFCAFEF00Dull} << 64) | 0x0123456789ABCDEFull,
                             ~Native{0}};
    for (Native a : values) {
        EXPECT_TRUE(native(wide(a)) == a);
        EXPECT_EQ(DecimalDigits(wide(a)), DecimalDigits(a));
        for (Native b : values) {
            const WideUnsigned x = wide(a), y = wide(b);
            SCOPED_TRACE(DecimalDigits(a) + " and " + DecimalDigits(b));
            EXPECT_TRUE(native(x + y) == a + b);
            EXPECT_TRUE(native(x - y) == a - b);
            EXPECT_TRUE(native(x * y) == a * b);
            EXPECT_TRUE(native(x & y) == (a & b));
            EXPECT_EQ(x < y, a < b);
            EXPECT_EQ(x == y, a == b);
            if (b != 0) {
                EXPECT_TRUE(native(x / y) == a / b);
                EXPECT_TRUE(native(x % y) == a % b);
            }
        }
        for (int shift : {0, 1, 31, 63, 64, 65, 100, 127})
            EXPECT_TRUE(native(wide(a) << shift) == (a << shift) && native(wide(a) >> shift) == (a >> shift));
    }
    WideUnsigned counter = 0xFFFFFFFFFFFFFFFFull;
    EXPECT_TRUE(native(++counter) == Native{1} << 64);
    EXPECT_EQ(static_cast<double>(WideUnsigned{1} << 80), 1208925819614629174706176.0);
}
#endif

TEST(SkillTypeWord, FollowsTheCodesGivenAndTheEarlierWordWins) {
    GameCodes codes;
    EXPECT_EQ(SkillTypeWord(-1, codes), "any");
    EXPECT_EQ(SkillTypeWord(2, codes), "special");
    EXPECT_EQ(SkillTypeWord(9, codes), "");
    codes.UniqueType = codes.SkillType;  // two codes alike
    EXPECT_EQ(SkillTypeWord(0, codes), "skill");
}

TEST(GameDate, SplitsDaysAndFillsTheLanguageTemplates) {
    EXPECT_EQ(SplitGameDay(30).Month, 2);
    EXPECT_EQ(SplitGameDay(30).Week, 1);
    EXPECT_EQ(SplitGameDay(30).Day, 3);
    EXPECT_EQ(SplitGameDay(-1).Month, 0);

    LanguageSet& set = Languages();
    LanguageSet saved = set;
    set.LangId = 1;
    set.Texts[1].Interface.assign(92, "");
    set.Texts[1].Interface[66] = "Day <day>, week <WEEK>, month <Month>";
    set.Texts[1].Interface[91] = "W<Week>/M<Month>";
    EXPECT_EQ(GameDateText(0, false, false), "Day 1, week 1, month 1");
    EXPECT_EQ(GameDateText(27, true, true), "W4/M 1");
    EXPECT_EQ(GameDateText(-1, false), "");
    set = saved;
}

TEST(Constants, NoneAndAttributeOrders) {
    EXPECT_TRUE(IsNone(0));
    EXPECT_TRUE(IsNone(-1));
    EXPECT_FALSE(IsNone(1));
    // The game's n-th attribute (Offence, Defence, Spellpower, Knowledge) in internal indexes.
    EXPECT_EQ(AttributeName(GameAttributeOrder[0]), "Offence");
    EXPECT_EQ(AttributeName(GameAttributeOrder[3]), "Knowledge");
}

}  // namespace
}  // namespace tarvisk
