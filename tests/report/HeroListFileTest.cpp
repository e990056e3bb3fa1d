// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/report/HeroListFile.h"
#include "tests/report/ReportWorld.h"

namespace tarvisk {
namespace {

using test::ReportWorld;
using test::TempDir;
using ::testing::HasSubstr;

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
        // What the window words: the file, the hero's place, the key and the code.
        const ErrorDetail& detail = e.Detail();
        EXPECT_EQ(detail.Kind, ErrorKind::UnknownCode);
        EXPECT_EQ(detail.File, Utf8FromPath(bad));
        EXPECT_EQ(detail.Section, "Hero0");
        EXPECT_EQ(detail.Hero, "A");
        EXPECT_EQ(detail.Field, "UnLockPerk");
        EXPECT_EQ(detail.Value, 250);
    }
    EXPECT_THROW(LoadHeroListFile(dir / "missing.h5z", world.Rules(), state), InputError);
    EXPECT_EQ(state.GameDay(), 12);  // a refused file leaves the day as it was

    // A malformed game day reads as none.
    auto odd = dir.Write("odd.h5z", "[General]\nGameDay=x\n");
    LoadHeroListFile(odd, world.Rules(), state);
    EXPECT_EQ(state.GameDay(), -1);
}

// Files that are no hero list at all are refused with the reason, never read as an empty list.
struct NotAListCase {
    const char* name;
    std::string content;  // empty with `folder`: a folder of the name
    const char* reason;
    ErrorKind kind;  // for the window's words
    bool folder = false;
};

class NotAHeroList : public ::testing::TestWithParam<NotAListCase> {};

TEST_P(NotAHeroList, IsRefusedNamingTheFileAndTheReason) {
    ReportWorld world;
    TempDir dir;
    const std::filesystem::path path = dir / "list.h5z";
    if (GetParam().folder) std::filesystem::create_directory(path);
    else dir.Write("list.h5z", GetParam().content);
    scan::ScanState state;
    state.SetGameDay(12);
    try {
        LoadHeroListFile(path, world.Rules(), state);
        FAIL() << "the file must be refused";
    } catch (const InputError& e) {
        EXPECT_EQ(std::string(e.what()), QuotedPath(path) + " is not a hero list file: " + GetParam().reason);
        EXPECT_EQ(e.Detail().Kind, GetParam().kind);
        EXPECT_EQ(e.Detail().File, Utf8FromPath(path));
    }
    EXPECT_EQ(state.GameDay(), 12);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotAHeroList,
    ::testing::Values(NotAListCase{"Empty", "", "it is empty", ErrorKind::FileEmpty},
                      NotAListCase{"Binary", std::string("PK\x03\x04\0\0[Hero0]\nNick=A\n", 21), "it holds binary data",
                                   ErrorKind::FileBinary},
                      NotAListCase{"Utf16", std::string("\xFF\xFE[\0G\0", 6),
                                   "it is UTF-16 text (the program reads UTF-8 and the Cyrillic code page)",
                                   ErrorKind::FileUtf16},
                      NotAListCase{"Folder", "", "it is a folder", ErrorKind::FileIsFolder, true},
                      NotAListCase{"NoSections", "Just some notes\n[Notes]\nText=mine\n",
                                   "it has no \"General\", hero, town or week section", ErrorKind::NoListSections}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroListFile, AFileLargerThanAnyHeroListIsRefusedUnread) {
    ReportWorld world;
    TempDir dir;
    const auto path = dir.Write("huge.h5z", "[General]\nGameDay=1\n");
    std::filesystem::resize_file(path, kMaxHeroListFileSize + 1);  // sparse: nothing is written
    scan::ScanState state;
    try {
        LoadHeroListFile(path, world.Rules(), state);
        FAIL() << "the file must be refused";
    } catch (const InputError& e) {
        EXPECT_THAT(e.what(), HasSubstr(QuotedPath(path) + " is not a hero list file: it holds 16777217 bytes"));
        EXPECT_EQ(e.Detail().Kind, ErrorKind::FileTooLarge);
        EXPECT_EQ(e.Detail().Limit, static_cast<int64_t>(kMaxHeroListFileSize));
    }
}

TEST(HeroListFile, AHeroOutsideTheGamesRangesRefusesTheFileNamingIt) {
    ReportWorld world;
    TempDir dir;
    const auto path = dir.Write("deep.h5z", "[General]\nGameDay=3\n[Hero0]\nNick=Deep\nHeroLevel=2000000000\n");
    scan::ScanState state;
    try {
        LoadHeroListFile(path, world.Rules(), state);
        FAIL() << "the hero must be refused";
    } catch (const RangeError& e) {
        EXPECT_THAT(e.what(), HasSubstr(Utf8FromPath(path) + ", section Hero0 (hero \"Deep\"): HeroLevel 2000000000"));
        const ErrorDetail& detail = e.Detail();
        EXPECT_EQ(detail.Kind, ErrorKind::ValueOutOfRange);
        EXPECT_EQ(detail.File, Utf8FromPath(path));
        EXPECT_EQ(detail.Section, "Hero0");
        EXPECT_EQ(detail.Hero, "Deep");
        EXPECT_EQ(detail.Field, "HeroLevel");
        EXPECT_EQ(detail.Value, 2000000000);
        EXPECT_EQ(detail.Low, 0);
        EXPECT_EQ(detail.High, kHighestReadLevel);
    }
    EXPECT_EQ(state.GameDay(), scan::UnknownGameDay);
}

TEST(HeroListFile, FailedSaveIsReportedWithTheFileName) {
    ReportWorld world;
    TempDir dir;
    try {
        SaveHeroListFile(dir / "no-such-folder" / "game.h5z", 10, nullptr, nullptr, nullptr);
        FAIL() << "a save into a missing folder must fail";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("game.h5z"), std::string::npos) << e.what();
        // The system's reason, for the window to word.
        EXPECT_EQ(e.Detail().Kind, ErrorKind::FileNotWritten);
#ifdef _WIN32
        EXPECT_TRUE(e.Detail().Reason);  // the system's own code, which the window words in the system's words
#else
        EXPECT_EQ(e.Detail().Reason, std::errc::no_such_file_or_directory);
#endif
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

}  // namespace
}  // namespace tarvisk
