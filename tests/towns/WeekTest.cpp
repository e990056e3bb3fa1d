// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/IniFile.h"
#include "core/towns/WeekItem.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;
using test::TempDir;

MiniWorld WeekWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_A");
    w.Weeks = {{3, {"Week of the Hound", "Hounds grow."}}, {5, {"Week of Rest", "Nothing happens."}}};
    return w;
}

TEST(WeekArray, GameTableLosesUnknownAndUnusedEntries) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    scan::TWeekArr table(100);  // the unused entries are zero
    for (int i = 0; i < 8; ++i) table[i] = {i % 2 ? 3 : 5, 14 + 7 * i};
    table[8] = {42, 70};  // a type the database does not know
    TWeekArray weeks(world.Db());
    weeks.FromRecords(table);
    ASSERT_EQ(weeks.Count(), 8);
    EXPECT_EQ(weeks[0].Day, 14);
    EXPECT_EQ(weeks[0].WeekTypeCode(), 5);
    EXPECT_EQ(weeks[7].WeekTypeCode(), 3);
}

TEST(WeekFile, ReadsDayAndTypeUpToTheFirstMissingKey) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    TempDir dir;
    auto path = dir.Write("list.h5z", "[Week]\n0=14,3\n1=21,77\n3=35,3\n");
    TWeekArray weeks(world.Db());
    weeks.LoadFromIni(IniFile(path));
    ASSERT_EQ(weeks.Count(), 2);
    EXPECT_EQ(weeks[0].Day, 14);
    EXPECT_EQ(weeks[0].WeekTypeCode(), 3);
    EXPECT_EQ(weeks[1].Day, 21);  // an unknown type from a file is kept without a type
    EXPECT_EQ(weeks[1].WeekRef, nullptr);
}

TEST(WeekFile, DamagedValuesGiveWeeksWithoutType) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    TempDir dir;
    auto path = dir.Write("list.h5z", "[Week]\n0=\n1=28\n2=x,3\n");
    TWeekArray weeks(world.Db());
    weeks.LoadFromIni(IniFile(path));
    ASSERT_EQ(weeks.Count(), 3);
    EXPECT_EQ(weeks[0].Day, -1);
    EXPECT_EQ(weeks[0].WeekRef, nullptr);
    EXPECT_EQ(weeks[1].Day, 28);  // a day without a type code
    EXPECT_EQ(weeks[1].WeekRef, nullptr);
    EXPECT_EQ(weeks[2].Day, 0);
    EXPECT_EQ(weeks[2].WeekTypeCode(), 3);

    TWeekArray none(world.Db());
    none.LoadFromIni(IniFile(dir.Write("empty.h5z", "[Week]\n")));
    EXPECT_EQ(none.Count(), 0);
}

TEST(WeekFile, WeekWithoutTypeIsSavedWithMinusOneAndReadBackWithoutType) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    TempDir dir;
    auto path = dir.Write("list.h5z", "[Week]\n0=1,1\n1=2,2\n2=3,3\n");
    TWeekArray weeks(world.Db());
    weeks.Add().Day = 7;
    TWeekItem& typed = weeks.Add();
    typed.Day = 14;
    typed.SetWeekType(3);
    IniFile out(path);
    weeks.SaveToIni(out);
    out.Save();

    IniFile in(path);
    EXPECT_EQ(in.Keys("Week"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(in.ReadString("Week", "0", ""), "7,-1");
    EXPECT_EQ(in.ReadString("Week", "1", ""), "14,3");
    TWeekArray back(world.Db());
    back.LoadFromIni(in);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[0].Day, 7);
    EXPECT_EQ(back[0].WeekRef, nullptr);
    EXPECT_EQ(back[1].WeekTypeCode(), 3);
}

TEST(WeekReport, LinesCarryTheWeekOnlyDateWithPaddedMonth) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    TWeekArray weeks(world.Db());
    TWeekItem& first = weeks.Add();
    first.Day = 27;
    first.SetWeekType(3);
    weeks.Add().Day = 28;  // no type: an empty line
    TWeekItem& late = weeks.Add();
    late.Day = 28 * 11;
    late.SetWeekType(5);
    EXPECT_EQ(weeks.WeeksReport(), "Week 4, month  1: Week of the Hound - Hounds grow.\r\n"
                                   "\r\n"
                                   "Week 1, month 12: Week of Rest - Nothing happens.\r\n");
}

// A week's day is any day within it (the game gives the current week today's day): a game day
// belongs to it from the first to the seventh day of that calendar week.
TEST(WeekCalendar, AWeekHoldsTheDaysOfItsCalendarWeek) {
    LoadedWorld world(WeekWorld(), LoadedWorld::Texts::Shipped);
    TWeekItem week(world.Db());
    week.Day = 45;  // day 4 of week 3, month 2
    for (int32_t day : {42, 45, 48}) EXPECT_TRUE(week.Holds(day)) << day;
    for (int32_t day : {41, 49, 45 + 28, -1}) EXPECT_FALSE(week.Holds(day)) << day;
    week.Day = -1;  // a damaged file's week
    EXPECT_FALSE(week.Holds(0));
    EXPECT_FALSE(week.Holds(-1));
}

}  // namespace
}  // namespace tarvisk
