// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanMessage.h"

#include <gtest/gtest.h>

using namespace tarvisk::scan;

TEST(ScanMessage, EveryKindHasItsBlockAndFourConsecutiveCodes) {
    struct Row {
        BlockKind kind;
        const char* block;
        int request;
        const char* requestName;
        const char* failedName;
    };
    const Row rows[] = {
        {BlockKind::Hero, "HeroScanMap", 100, "REQ_HERO", "HERO_FAILED"},
        {BlockKind::Town, "TownScanMap", 104, "REQ_TOWN", "TOWN_FAILED"},
        {BlockKind::Date, "DateScanMap", 108, "REQ_DATE", "DATE_FAILED"},
        {BlockKind::Week, "WeekScanMap", 112, "REQ_WEEK", "WEEK_FAILED"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.block);
        EXPECT_EQ(BlockName(row.kind), row.block);
        EXPECT_EQ(static_cast<int>(RequestCode(row.kind)), row.request);
        EXPECT_EQ(static_cast<int>(ReadyCode(row.kind)), row.request + 1);
        EXPECT_EQ(static_cast<int>(TakenCode(row.kind)), row.request + 2);
        EXPECT_EQ(static_cast<int>(FailedCode(row.kind)), row.request + 3);
        EXPECT_EQ(ScanCodeName(RequestCode(row.kind)), row.requestName);
        EXPECT_EQ(ScanCodeName(FailedCode(row.kind)), row.failedName);
        for (int code = row.request; code < row.request + 4; ++code) EXPECT_EQ(KindOfCode(*ToScanCode(code)), row.kind);
    }
    EXPECT_EQ(WM_SCAN, 7777u);
    EXPECT_EQ(ScanCodeName(ScanCode::HERO_READY), "HERO_READY");
    EXPECT_EQ(ScanCodeName(ScanCode::WEEK_TAKEN), "WEEK_TAKEN");
}

TEST(ScanMessage, ForeignWParamIsNoScanCode) {
    EXPECT_FALSE(ToScanCode(99));
    EXPECT_FALSE(ToScanCode(116));
    EXPECT_FALSE(ToScanCode(-100));
    EXPECT_FALSE(ToScanCode(100 + (std::int64_t{1} << 32)));
    EXPECT_EQ(ScanCodeName(static_cast<ScanCode>(116)), "");
}
