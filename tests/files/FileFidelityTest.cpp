// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program saves keep what the program does not own, read what older programs wrote,
// and end their lists where the profile functions end them.
#include <gtest/gtest.h>

#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TextEncoding.h"
#include "core/report/HeroListFile.h"
#include "core/search/FilterTemplate.h"
#include "tests/report/ReportWorld.h"

namespace tarvisk {
namespace {

using test::ReadFile;
using test::ReportWorld;
using test::TempDir;

// Lines no save of the program writes: comments, free text, duplicate keys, odd spacing.
std::string ForeignLines(const std::string& end) {
    return "; kept by hand" + end + "[Notes]" + end + "  free text without an equals sign" + end +
           "key = spaced value  " + end + "Dup=1" + end + "dup=2" + end + "; a comment of the notes" + end + end;
}

enum class FileKind { HeroList, Templates, Settings };

struct FidelityCase {
    const char* Name;
    FileKind Kind;
    const char* LineEnd;
};

class SavedFiles : public ::testing::TestWithParam<FidelityCase> {};

TEST_P(SavedFiles, KeepEveryLineTheProgramDoesNotWriteByteForByte) {
    const FidelityCase& c = GetParam();
    const std::string end = c.LineEnd;
    ReportWorld world;
    TempDir dir;
    const std::string foreign = ForeignLines(end);
    switch (c.Kind) {
        case FileKind::HeroList: {
            auto path = dir.Write("game.h5z", foreign + "[General]" + end + "GameDay=5" + end + "Mine=1" + end + end +
                                                  "[Hero0]" + end + "Nick=Old" + end + "; the old hero" + end);
            THeroArray heroes(&world.Rules());
            heroes.Add().Nick = "New";
            SaveHeroListFile(path, 7, &heroes, nullptr, nullptr);
            const std::string saved = ReadFile(path);
            EXPECT_EQ(saved.rfind(foreign + "[General]" + end + "GameDay=7" + end + "Mine=1" + end, 0), 0u) << saved;
            EXPECT_EQ(saved.find("Old"), std::string::npos);
            EXPECT_EQ(saved.find("the old hero"), std::string::npos);
            break;
        }
        case FileKind::Templates: {
            auto path = dir.Write("Search.ini", foreign + "[0]" + end + "Name=Old" + end + "Race=1" + end);
            IniFile file(path);
            TemplateList templates;
            templates.push_back(std::make_unique<TFilterTemplate>(&world.Db()));
            templates[0]->Name = "New";
            templates[0]->Race = 1;
            SaveTemplates(templates, file);
            const std::string saved = ReadFile(path);
            EXPECT_EQ(saved.rfind(foreign, 0), 0u) << saved;
            EXPECT_NE(saved.find("Name=New"), std::string::npos);
            break;
        }
        case FileKind::Settings: {
            auto path = dir.Write("Tarvisk.ini", "[Common]" + end + "MaxFind=3" + end + "Own=x" + end + end + foreign);
            SettingsStore settings(path);
            settings.Read();
            settings.Values().MaxFind = 12;
            settings.Write();
            const std::string saved = ReadFile(path);
            EXPECT_NE(saved.find("MaxFind=12" + end), std::string::npos) << saved;
            EXPECT_NE(saved.find("Own=x" + end), std::string::npos) << saved;
            EXPECT_NE(saved.find(end + foreign), std::string::npos) << saved;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeroListsTemplatesAndSettings, SavedFiles,
                         ::testing::Values(FidelityCase{"HeroListLf", FileKind::HeroList, "\n"},
                                           FidelityCase{"HeroListCrLf", FileKind::HeroList, "\r\n"},
                                           FidelityCase{"TemplatesLf", FileKind::Templates, "\n"},
                                           FidelityCase{"TemplatesCrLf", FileKind::Templates, "\r\n"},
                                           FidelityCase{"SettingsLf", FileKind::Settings, "\n"},
                                           FidelityCase{"SettingsCrLf", FileKind::Settings, "\r\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ListSections, AnEmptySectionEndsItsList) {
    ReportWorld world;
    TempDir dir;
    struct Case {
        const char* Name;
        std::string File;
        int Expected;  // heroes, towns or templates read
    };
    const Case cases[] = {
        {"heroes", "[Hero0]\nNick=A\nHeroClass=1\n[Hero1]\n[Hero2]\nNick=C\nHeroClass=1\n", 1},
        {"heroes, a section of comments only", "[Hero0]\nNick=A\n[Hero1]\n; nothing here\n\n[Hero2]\nNick=C\n", 1},
        {"towns", "[Town0]\nName=A\n[Town1]\n\n[Town2]\nName=C\n", 1},
        {"templates", "[0]\nName=A\nRace=1\n[1]\n[2]\nName=C\nRace=1\n", 1},
        {"no empty section", "[Hero0]\nNick=A\n[Hero1]\nNick=B\n[Town0]\nName=A\n[0]\nName=T\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto path = dir.Write("list.ini", c.File);
        IniFile file(path);
        THeroArray heroes(&world.Rules());
        heroes.LoadFromIni(file);
        TTownArray towns(world.Db());
        towns.LoadFromIni(file);
        const TemplateList templates = LoadTemplates(world.Db(), file);
        const int read = std::max({heroes.Count(), towns.Count(), static_cast<int>(templates.size())});
        EXPECT_EQ(read, c.Expected);
    }
}

// One stray byte in one name must not turn the file's other UTF-8 names into code page 1251.
TEST(OlderFiles, AStrayByteInOneNameLeavesTheOtherUtf8NamesIntactAndIsToldOnce) {
    ReportWorld world;
    TempDir dir;
    auto path = dir.Write(
        "mixed.h5z", "[General]\nGameDay=1\n[Hero0]\nNick=Ольга\nHeroClass=1\n[Hero1]\nNick=Ann\xE9\nHeroClass=1\n");
    scan::ScanState state;
    HeroListContents loaded = LoadHeroListFile(path, world.Rules(), state);
    ASSERT_EQ(loaded.Heroes->Count(), 2);
    EXPECT_EQ((*loaded.Heroes)[0].Nick, "Ольга");
    EXPECT_EQ((*loaded.Heroes)[1].Nick, "Ann\uFFFD");
    ASSERT_EQ(loaded.Warnings.size(), 1u);
    EXPECT_NE(loaded.Warnings[0].Text.find("mixed.h5z: the name of hero 1 \"Ann\uFFFD\" held bytes that are not UTF-8"),
              std::string::npos)
        << loaded.Warnings[0].Text;
}

// "Ольга" and "Без бульварка" as a Russian Windows of the original program wrote them.
const std::string kOlgaCp1251 = "\xCE\xEB\xFC\xE3\xE0";
const std::string kTemplateCp1251 = "\xC1\xE5\xE7 \xE1\xF3\xEB\xFC\xE2\xE0\xF0\xEA\xE0";

TEST(OlderFiles, TextInTheCyrillicCodePageIsReadCorrectlyAndSavedAsUtf8) {
    ReportWorld world;
    TempDir dir;

    auto heroList =
        dir.Write("old.h5z", "[General]\r\nGameDay=3\r\n[Hero0]\r\nNick=" + kOlgaCp1251 + "\r\nHeroClass=1\r\n");
    scan::ScanState state;
    HeroListContents loaded = LoadHeroListFile(heroList, world.Rules(), state);
    ASSERT_EQ(loaded.Heroes->Count(), 1);
    EXPECT_EQ((*loaded.Heroes)[0].Nick, "Ольга");
    SaveHeroListFile(heroList, state.GameDay(), loaded.Heroes.get(), nullptr, nullptr);
    const std::string saved = ReadFile(heroList);
    EXPECT_TRUE(IsUtf8(saved));
    EXPECT_NE(saved.find("Nick=Ольга"), std::string::npos);

    auto search = dir.Write("Search.ini", "[0]\r\nName=" + kTemplateCp1251 + "\r\nRace=1\r\n");
    const TemplateList templates = LoadTemplates(world.Db(), IniFile(search));
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->Name, "Без бульварка");

    dir.Write("Local/Russian/Interface.ini", "[Interface]\r\n0=" + kOlgaCp1251 + "\r\n[Time]\r\nSecond=\xF1\r\n");
    LanguageSet languages;
    languages.Params[2].Path = "Russian";
    ReadInterfaceTexts(languages, dir / "Local");
    EXPECT_EQ(languages.Texts[2].Text(0), "Ольга");
    EXPECT_EQ(languages.Texts[2].Time.Second, "с");

    // A file that is valid UTF-8 stays as it is, even where its bytes would also be Windows-1251.
    EXPECT_EQ(TextFileAsUtf8("Ольга"), "Ольга");
    EXPECT_EQ(Windows1251ToUtf8("\x98\xB9"), "\xEF\xBF\xBD№");  // the undefined byte, the numero sign
}

}  // namespace
}  // namespace tarvisk
