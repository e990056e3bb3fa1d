#include <gtest/gtest.h>

#include "ReportWorld.h"
#include "foundation/Errors.h"
#include "foundation/IniFile.h"
#include "report/HeroListFile.h"

namespace tarvisk {
namespace {

using test::ReportWorld;
using test::TempDir;

TEST(HeroListFile, SaveAndLoadEverythingKeepingForeignSections) {
    ReportWorld world;
    TempDir dir;
    auto path = dir.Write("game.h5z", "[Notes]\nText=mine\n[Hero3]\nNick=Stale\n[General]\nGameDay=5\nOwn=1\n");
    THeroArray heroes(&world.Rules());
    heroes.Add().Nick = "Una";
    heroes[0].HeroClass = 1;
    TTownArray towns(world.Db());
    towns.Add().Name = "Lakeside";
    TWeekArray weeks(world.Db());
    weeks.Add().Day = 30;
    weeks[0].SetWeekType(3);
    SaveHeroListFile(path, 30, &heroes, &towns, &weeks);

    IniFile file(path);
    EXPECT_EQ(file.ReadString("Notes", "Text", ""), "mine");
    EXPECT_EQ(file.ReadString("General", "Own", ""), "1");
    EXPECT_FALSE(file.SectionExists("Hero3"));

    scan::ScanState state;
    HeroListContents back = LoadHeroListFile(path, world.Rules(), state);
    EXPECT_EQ(state.GameDay(), 30);
    ASSERT_EQ(back.Heroes->Count(), 1);
    EXPECT_EQ((*back.Heroes)[0].Nick, "Una");
    ASSERT_EQ(back.Towns->Count(), 1);
    EXPECT_EQ((*back.Towns)[0].Name, "Lakeside");
    ASSERT_EQ(back.Weeks->Count(), 1);
    EXPECT_EQ((*back.Weeks)[0].WeekTypeCode(), 3);
}

TEST(HeroListFile, ListsNotGivenLeaveNoSectionsOfAnOlderSave) {
    ReportWorld world;
    TempDir dir;
    auto path = dir.Write("game.h5z", "[Hero0]\nNick=Old\n[Town0]\nName=Old\n[Week]\n0=7,3\n");
    SaveHeroListFile(path, -1, nullptr, nullptr, nullptr);
    scan::ScanState state;
    state.SetGameDay(12);
    HeroListContents back = LoadHeroListFile(path, world.Rules(), state);
    EXPECT_EQ(state.GameDay(), -1);  // the file knows no day
    EXPECT_EQ(back.Heroes->Count(), 0);
    EXPECT_EQ(back.Towns->Count(), 0);
    EXPECT_EQ(back.Weeks->Count(), 0);
}

TEST(HeroListFile, RefusedFilesNameTheFileAndTheFault) {
    ReportWorld world;
    TempDir dir;
    auto bad = dir.Write("bad.h5z", "[General]\nGameDay=3\n[Hero0]\nNick=A\nUnLockPerk=250\n[Town0]\nName=T\n");
    scan::ScanState state;
    state.SetGameDay(12);
    try {
        LoadHeroListFile(bad, world.Rules(), state);
        FAIL() << "an unknown perk must refuse the file";
    } catch (const DataError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("bad.h5z"), std::string::npos) << message;
        EXPECT_NE(message.find("Invalid perk code = 250"), std::string::npos) << message;
    }
    EXPECT_THROW(LoadHeroListFile(dir / "missing.h5z", world.Rules(), state), InputError);
    EXPECT_EQ(state.GameDay(), 12);  // a refused file leaves the day as it was

    // A malformed game day reads as none.
    auto odd = dir.Write("odd.h5z", "[General]\nGameDay=x\n");
    LoadHeroListFile(odd, world.Rules(), state);
    EXPECT_EQ(state.GameDay(), -1);
}

TEST(HeroListFile, FailedSaveIsReportedWithTheFileName) {
    ReportWorld world;
    TempDir dir;
    try {
        SaveHeroListFile(dir / "no-such-folder" / "game.h5z", 10, nullptr, nullptr, nullptr);
        FAIL() << "a save into a missing folder must fail";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("game.h5z"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

}  // namespace
}  // namespace tarvisk
