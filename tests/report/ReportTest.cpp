// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "core/towns/TownItem.h"
#include "core/towns/WeekItem.h"
#include "tests/report/ReportWorld.h"

namespace tarvisk {
namespace {

using test::ReportWorld;

const std::string kStars = "\r\n" + std::string(80, '*') + "\r\n";

TEST(ReportFileName, MonthWeekAndDayOfTheGameDay) {
    EXPECT_EQ(ReportFileName(30), "Rpt_2m_1w_3d");
    EXPECT_EQ(ReportFileName(0), "Rpt_1m_1w_1d");
    EXPECT_EQ(ReportFileName(-1), "Rpt_0m_0w_0d");
}

TEST(Report, WithoutTownsOrWeeksKeepsItsThreeStarRules) {
    ReportWorld world;
    THeroArray heroes(&world.Rules());
    heroes.Add().Nick = "Una";
    EXPECT_EQ(ReportText(30, &heroes, nullptr, nullptr),
              "Day 3, week 1, month 2\r\n" + kStars + HeroesReportText(heroes) + kStars + kStars);
    // No day known: the date line is empty.
    EXPECT_EQ(ReportText(-1, nullptr, nullptr, nullptr), "\r\n" + kStars + kStars + kStars);
}

TEST(Report, TownsAndWeeksFollowTheHeroes) {
    ReportWorld world;
    THeroArray heroes(&world.Rules());
    heroes.Add().Nick = "Una";
    TTownArray towns(world.Db());
    TTownItem& town = towns.Add();
    town.Name = "Lakeside";
    town.Race = 3;
    town.MagSpells = {12, 11};
    TWeekArray weeks(world.Db());
    TWeekItem& week = weeks.Add();
    week.Day = 30;
    week.SetWeekType(3);
    EXPECT_EQ(ReportText(30, &heroes, &towns, &weeks),
              "Day 3, week 1, month 2\r\n" + kStars + HeroesReportText(heroes) + kStars +
                  "Lakeside (Haven)\r\n\r\nMage guild: \r\n1: Bolt\r\n2: Portal\r\n" + kStars +
                  "Week 1, month  2: Week of the Hound - Hounds grow.\r\n");
}

}  // namespace
}  // namespace tarvisk
