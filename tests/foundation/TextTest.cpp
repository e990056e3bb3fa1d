#include <gtest/gtest.h>

#include "foundation/Constants.h"
#include "foundation/Languages.h"
#include "foundation/Text.h"

namespace tarvisk {
namespace {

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
