// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanState.h"

#include <gtest/gtest.h>

using namespace tarvisk::scan;

namespace {

THero NamedHero(const char* nick) {
    THero hero;
    hero.Nick = nick;
    return hero;
}

class ScanStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.Take(BlockKind::Hero, EncodeHeroBlock({NamedHero("A"), NamedHero("B")}));
        state.Take(BlockKind::Town, EncodeTownBlock({TTown{1, 2, "T", {3}, {}, {}, {}}}));
        state.Take(BlockKind::Date, EncodeDateBlock(15));
        state.Take(BlockKind::Week, EncodeWeekBlock({{1, 1}, {2, 8}}));
    }
    ScanState state;
};

}  // namespace

TEST(ScanState, StartsEmptyWithTheDayUnknown) {
    const ScanState fresh;
    EXPECT_TRUE(fresh.Heroes().empty());
    EXPECT_TRUE(fresh.Towns().empty());
    EXPECT_TRUE(fresh.Weeks().empty());
    EXPECT_EQ(fresh.GameDay(), -1);
}

TEST_F(ScanStateTest, ABlockReplacesTheWholeArrayOfItsKindOnly) {
    const ScanState before = state;
    state.Take(BlockKind::Hero, EncodeHeroBlock({NamedHero("C")}));
    ASSERT_EQ(state.Heroes().size(), 1u);
    EXPECT_EQ(state.Heroes()[0].Nick, "C");
    EXPECT_EQ(state.Towns(), before.Towns());
    EXPECT_EQ(state.Weeks(), before.Weeks());
    EXPECT_EQ(state.GameDay(), 15);

    state.Take(BlockKind::Week, EncodeWeekBlock({}));
    EXPECT_TRUE(state.Weeks().empty());
    state.Take(BlockKind::Date, EncodeDateBlock(22));
    EXPECT_EQ(state.GameDay(), 22);
}

TEST_F(ScanStateTest, ABadBlockLeavesEverythingAsItWas) {
    const ScanState before = state;
    auto truncatedHeroes = EncodeHeroBlock({NamedHero("C"), NamedHero("D")});
    truncatedHeroes.pop_back();  // the second hero is cut short after the first decoded fine
    auto negativeDay = EncodeWeekBlock({{1, 1}, {2, -8}});
    const std::vector<std::uint8_t> negativeDate = {0xFF, 0xFF, 0xFF, 0xFF};
    const std::vector<std::uint8_t> hugeTownCount = {0xFF, 0xFF, 0xFF, 0x7F};

    EXPECT_THROW(state.Take(BlockKind::Hero, truncatedHeroes), ScanDecodeError);
    EXPECT_THROW(state.Take(BlockKind::Week, negativeDay), ScanDecodeError);
    EXPECT_THROW(state.Take(BlockKind::Date, negativeDate), ScanDecodeError);
    EXPECT_THROW(state.Take(BlockKind::Town, hugeTownCount), ScanDecodeError);
    EXPECT_THROW(state.Take(BlockKind::Hero, {}), ScanDecodeError);
    EXPECT_EQ(state, before);
}

TEST_F(ScanStateTest, FailureCodesSetTheirKindsFlagForGoodAndChangeNothingElse) {
    const ScanState before = state;
    EXPECT_FALSE(state.HeroScanFailed() || state.TownScanFailed() || state.WeekScanFailed());
    state.TakeFailure(KindOfCode(ScanCode::DATE_FAILED));
    EXPECT_EQ(state, before);  // the day stays as it is

    state.TakeFailure(KindOfCode(ScanCode::HERO_FAILED));
    state.TakeFailure(KindOfCode(ScanCode::WEEK_FAILED));
    EXPECT_TRUE(state.HeroScanFailed());
    EXPECT_FALSE(state.TownScanFailed());
    EXPECT_TRUE(state.WeekScanFailed());
    // Later blocks of the kind do not clear it.
    state.Take(BlockKind::Hero, EncodeHeroBlock({NamedHero("C")}));
    EXPECT_TRUE(state.HeroScanFailed());
    EXPECT_EQ(state.Towns(), before.Towns());
    state.TakeFailure(BlockKind::Town);
    EXPECT_TRUE(state.TownScanFailed());
}
