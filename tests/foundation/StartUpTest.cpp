// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Settings.h"
#include "core/foundation/StartUp.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

using test::ReadFile;
using test::TempDir;

// A program folder with two languages; the second is Russian (primary language 0x19).
void WriteLanguages(const TempDir& dir) {
    dir.Write("Local/Lang.ini", "[Path]\n1=English\n2=Russian\n3=German\n[Title]\n1=English\n[Code]\n1=9\n2=25\n3=7\n");
    dir.Write("Local/English/Interface.ini",
              "[Interface]\n0=Tarvisk <SelfVer>\n1=Skills\n2=a\n3=b\n4=c\n5=d\n7=gap\n[Time]\nSecond=s\n");
    dir.Write("Local/Russian/Interface.ini", "[Interface]\n0=Тарвиск\n");
    dir.Write("Common/Misc/SkillPlace.bmp", "BM");
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguages_ = Languages();
        savedFolders_ = Folders();
    }
    void TearDown() override {
        Languages() = savedLanguages_;
        SetFolders(savedFolders_);
    }
    // Starts the program in the folder with its settings file there.
    StartResult Start(const TempDir& dir, int userPrimaryLanguage) {
        settings = SettingsStore(dir / "Tarvisk.ini");
        return StartProgram(FoldersBeside(dir.Path()), userPrimaryLanguage, settings);
    }
    LanguageSet savedLanguages_;
    ProgramFolders savedFolders_;
    SettingsStore settings{""};
};

TEST_F(StartUpTest, FirstRunChoosesTheUsersLanguageAndWritesAllTenKeys) {
    TempDir dir;
    WriteLanguages(dir);
    Start(dir, /*userPrimaryLanguage=*/0x19);

    EXPECT_EQ(Languages().LangId, 2);
    EXPECT_EQ(LangText(0), "Тарвиск");
    IniFile ini(dir / "Tarvisk.ini");
    EXPECT_EQ(ini.Keys("Common"),
              (std::vector<std::string>{"ShowChain", "ShowSkill", "ShowHint", "HintAbsolute", "HintLevel", "MaxFind",
                                        "HintWidth", "HintPause", "MaxProgress", "LangId"}));
    EXPECT_EQ(ini.ReadInteger("Common", "LangId", 0), 2);
    EXPECT_TRUE(settings.Values().HintAbsolute);
    EXPECT_FALSE(settings.Initializing());
    EXPECT_FALSE(std::filesystem::exists(dir / "Logs"));  // nothing went wrong, so no log folder
}

TEST_F(StartUpTest, UnknownLocaleTakesLanguageOneAndAStrayLangIdCountsAsUnchosen) {
    TempDir dir;
    WriteLanguages(dir);
    dir.Write("Tarvisk.ini", "[Common]\nLangId=7\nHintPause=1234\nSearchThreads=3\n");
    Start(dir, /*userPrimaryLanguage=*/0x11);
    EXPECT_EQ(Languages().LangId, 1);
    EXPECT_EQ(settings.Values().SearchThreads, 3);
    // Both survive the write; the search's thread count is read, never written.
    EXPECT_EQ(IniFile(dir / "Tarvisk.ini").ReadInteger("Common", "HintPause", 0), 1234);
    EXPECT_EQ(IniFile(dir / "Tarvisk.ini").ReadInteger("Common", "SearchThreads", 0), 3);
}

TEST_F(StartUpTest, InterfaceTextsStopAtTheFirstGap) {
    TempDir dir;
    WriteLanguages(dir);
    Start(dir, 9);
    ASSERT_EQ(Languages().LangId, 1);
    EXPECT_EQ(Languages().Texts[1].Interface.size(), 6u);
    EXPECT_EQ(LangText(5), "d");
    EXPECT_EQ(LangText(7), "");
    EXPECT_EQ(LangText(-1), "");
    EXPECT_EQ(LangTime().Second, "s");
    EXPECT_EQ(Languages().Texts[3].Interface.size(), 1u);  // no Interface.ini: one empty text
}

TEST_F(StartUpTest, MissingLangIniLeavesEmptyPathsAndLanguageOne) {
    TempDir dir;
    dir.Write("Common/Misc/SkillPlace.bmp", "BM");
    Start(dir, 0x19);
    EXPECT_EQ(Languages().LangId, 1);
    EXPECT_EQ(Languages().Param(2).Path, "");
    EXPECT_EQ(LangText(0), "");
}

TEST_F(StartUpTest, TheSkillPanelBackgroundIsFoundInAnyLetterCaseAndItsAbsenceIsFatal) {
    TempDir dir;
    WriteLanguages(dir);
    std::filesystem::remove_all(dir / "Common");
    dir.Write("Common/MISC/skillplace.BMP", "BM");
    EXPECT_EQ(Start(dir, 9).Background, dir / "Common" / "MISC" / "skillplace.BMP");

    TempDir bare;
    try {
        Start(bare, 9);
        FAIL() << "start-up must not go on without the background";
    } catch (const FatalError& e) {
        const std::string expected = "Need File: " + Utf8FromPath(bare / "Common" / "Misc" / "SkillPlace.bmp");
        EXPECT_EQ(e.what(), expected);
        EXPECT_EQ(ReadFile(bare / "Logs" / "Alert.log"), expected + "\r\n");
    }
}

TEST(MainWindowCaption, FillsBothVersionFieldsInAnyLetterCase) {
    struct Case {
        const char* Template;
        std::string Caption;
    };
    const std::string self(kProgramVersion);
    for (const Case& c : std::vector<Case>{
             {"Tarvisk <SelfVer> (game <GameVer>)", "Tarvisk " + self + " (game 3.1)"},
             {"<selfver>/<GAMEVER>/<SelfVer>", self + "/3.1/" + self},
             {"No fields", "No fields"},
             {"", ""},
         }) {
        SCOPED_TRACE(c.Template);
        EXPECT_EQ(MainWindowCaption(c.Template), c.Caption);
    }
    EXPECT_EQ(kProgramVersion, "3.1.0");
}

TEST_F(StartUpTest, AnInstalledProgramKeepsTheUsersFilesInTheConfigurationFolder) {
    TempDir program, config;
    WriteLanguages(program);
    program.Write("Tarvisk.ini", "[Common]\nLangId=3\nHintPause=1234\n");  // the installation's copy
    ProgramFolders folders = FoldersBeside(program.Path());
    folders.Config = config.Path();
    settings = SettingsStore::Of(folders);
    StartProgram(folders, 9, settings);

    // The installation's copy is read while the user has none, and stays untouched.
    EXPECT_EQ(Languages().LangId, 3);
    EXPECT_EQ(settings.File(), config / "Tarvisk.ini");
    settings.Values().MaxFind = 17;
    settings.Write();
    EXPECT_EQ(ReadFile(program / "Tarvisk.ini"), "[Common]\nLangId=3\nHintPause=1234\n");

    // From then on the user's copy is read first.
    settings = SettingsStore::Of(folders);
    StartProgram(folders, 9, settings);
    EXPECT_EQ(settings.Values().MaxFind, 17);
    EXPECT_EQ(settings.Values().HintPause, 1234);
    EXPECT_EQ(UserFileToRead(folders, "Search.ini"), program / "Search.ini");
    config.Write("Search.ini", "");
    EXPECT_EQ(UserFileToRead(folders, "Search.ini"), config / "Search.ini");
}

TEST_F(StartUpTest, SettingsThatCannotBeWrittenDoNotStopStartUp) {
    TempDir dir;
    WriteLanguages(dir);
    ProgramFolders folders = FoldersBeside(dir.Path());
    folders.Config = dir / "missing" / "folder";  // nowhere to write
    settings = SettingsStore::Of(folders);
    StartResult result = StartProgram(folders, 0x19, settings);
    EXPECT_NE(result.SettingsNotWritten.Text.find("Tarvisk.ini"), std::string::npos) << result.SettingsNotWritten.Text;
    EXPECT_EQ(Languages().LangId, 2);
    EXPECT_EQ(LangText(0), "Тарвиск");  // the texts are read all the same
}

TEST(Folders, AFolderIsWritableWhenAFileCanBeCreatedInIt) {
    TempDir dir;
    EXPECT_TRUE(IsWritableFolder(dir.Path()));
    EXPECT_FALSE(IsWritableFolder(dir / "missing"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));  // the probe leaves nothing behind
}

TEST(Settings, RoundTripAndWriteOnlyWhenForcedWhileInitializing) {
    TempDir dir;
    SettingsStore store(dir / "Tarvisk.ini");
    Settings& s = store.Values();
    s.ShowChain = false;
    s.MaxFind = 14;
    s.LangId = 3;
    store.Write();
    EXPECT_EQ(ReadSettings(dir / "Tarvisk.ini"), s);

    store.SetInitializing(true);
    s.MaxFind = 3;
    store.Write();
    EXPECT_EQ(ReadSettings(dir / "Tarvisk.ini").MaxFind, 14);
    store.Write(/*force=*/true);
    EXPECT_EQ(ReadSettings(dir / "Tarvisk.ini").MaxFind, 3);
    store.SetInitializing(false);
    store.Read();
    EXPECT_EQ(store.Values().MaxFind, 3);

    dir.Write("b.ini", "[Common]\nShowHint=5\nShowSkill=0\n");
    Settings b = ReadSettings(dir / "b.ini");
    EXPECT_TRUE(b.ShowHint);  // any non-zero value is true
    EXPECT_FALSE(b.ShowSkill);
    EXPECT_EQ(b.HintWidth, 300);
}

// A depth the search cannot use (edited by hand, or from an older build) is read as the nearest
// one it can, so the window's box shows what a search then uses.
TEST(Settings, AStoredDepthOutsideTheSearchRangeIsTakenToItsNearestEnd) {
    TempDir dir;
    const struct {
        const char* Stored;
        int Read;
    } cases[] = {{"0", kLeastSearchDepth}, {"-5", kLeastSearchDepth},       {"1", 1}, {"40", 40},
                 {"41", kMostSearchDepth}, {"2147483647", kMostSearchDepth}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        dir.Write("Tarvisk.ini", std::string("[Common]\nMaxFind=") + c.Stored + "\n");
        EXPECT_EQ(ReadSettings(dir / "Tarvisk.ini").MaxFind, c.Read);
    }
}

TEST(Locale, MapsTheLanguageOfTheLocaleName) {
    EXPECT_EQ(PrimaryLanguageOfLocale("ru_RU.UTF-8"), 0x19);
    EXPECT_EQ(PrimaryLanguageOfLocale("en"), 0x09);
    EXPECT_EQ(PrimaryLanguageOfLocale("C.UTF-8"), 0);
}

TEST(Locale, NamesTheLanguageOfEachShippedCodeAndNothingForAnUnknownOne) {
    EXPECT_EQ(LanguageCodeOf(0x09), "en");
    EXPECT_EQ(LanguageCodeOf(0x19), "ru");
    EXPECT_EQ(LanguageCodeOf(0x07), "de");
    EXPECT_EQ(LanguageCodeOf(0x14), "nb");  // one identifier, several codes: the first
    EXPECT_EQ(LanguageCodeOf(0), "");
}

TEST(Fatal, RecordsTheTextInAlertLogAndRaisesATypedError) {
    TempDir dir;
    ProgramFolders saved = Folders();
    SetFolders(FoldersBeside(dir.Path()));
    EXPECT_THROW(Fatal("Need File: x"), FatalError);
    EXPECT_THROW(Fatal("second"), FatalError);
    EXPECT_EQ(ReadFile(dir / "Logs" / "Alert.log"), "Need File: x\r\nsecond\r\n");
    DeleteLogFile("Alert.log");
    EXPECT_FALSE(std::filesystem::exists(dir / "Logs" / "Alert.log"));
    SetFolders(saved);
}

}  // namespace
}  // namespace tarvisk
