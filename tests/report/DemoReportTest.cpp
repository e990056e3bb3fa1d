// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the demo hero list in each of the three interface languages: every part is
// there, in the language's own words, as valid UTF-8 with CR LF line ends only.
#include <gtest/gtest.h>

#include <filesystem>
#include <utf8.h>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

class DemoReport : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        savedFolders_ = Folders();
        savedLanguages_ = Languages();
        ProgramFolders folders = FoldersBeside(TARVISK_DEMO_WORLD_DIR);
        SetFolders(folders);
        ReadLangIni(Languages(), folders.LangRoot);
        ReadInterfaceTexts(Languages(), folders.LangRoot);
        Languages().LangId = GetParam();
    }
    void TearDown() override {
        SetFolders(savedFolders_);
        Languages() = savedLanguages_;
    }

private:
    ProgramFolders savedFolders_;
    LanguageSet savedLanguages_;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// Corvin (level 12) is offered Bladework, which he does not hold, Vigil, which he holds at Adept,
// and a perk.
TEST(OfferCaption, AnUpgradeShowsTheMasteryItBrings) {
    test::DemoWorld world;
    auto heroes = world.Heroes("Demo.h5z");
    THeroItem& corvin = (*heroes)[0];
    corvin.GenerateOffers();
    EXPECT_EQ(OfferCaption(corvin, corvin.Offers[1]), "Bladework (Novice)");
    EXPECT_EQ(OfferCaption(corvin, corvin.Offers[2]), "Vigil (Master)");
    EXPECT_EQ(OfferCaption(corvin, corvin.Offers[3]), "Oathbound");
    EXPECT_EQ(OfferCaption(corvin, -1), "");
}

TEST_P(DemoReport, HasEveryPartInTheLanguage) {
    TRefArray db;
    db.Load();
    ASSERT_TRUE(db.LoadProblems().empty());
    LevelUpRules rules(db);
    scan::ScanState state;
    HeroListContents list =
        LoadHeroListFile(std::filesystem::path(TARVISK_DEMO_WORLD_DIR) / "Demo" / "Demo.h5z", rules, state);
    ASSERT_GT(list.Heroes->Count(), 0);
    ASSERT_GT(list.Towns->Count(), 0);
    ASSERT_GT(list.Weeks->Count(), 0);
    std::string text = ReportText(state.GameDay(), list.Heroes.get(), list.Towns.get(), list.Weeks.get());

    EXPECT_TRUE(utf8::is_valid(text.begin(), text.end()));
    EXPECT_EQ(Count(text, "\n"), Count(text, "\r\n"));
    EXPECT_EQ(Count(text, std::string(80, '*')), 3u);
    EXPECT_EQ(Count(text, std::string(80, '=')), static_cast<size_t>(list.Heroes->Count() + list.Towns->Count() - 2));
    EXPECT_EQ(text.rfind(GameDateText(state.GameDay(), false) + "\r\n", 0), 0u);
    for (int heading : {57, 58, 60, 68, 69, 70, 71, 93}) {
        ASSERT_FALSE(LangText(heading).empty());
        EXPECT_NE(text.find(LangText(heading) + ": "), std::string::npos) << heading;
    }
    for (int i = 0; i < list.Heroes->Count(); ++i)
        EXPECT_NE(text.find(ListCaption((*list.Heroes)[i]) + "\r\n"), std::string::npos) << i;
    EXPECT_NE(text.find(GameDateText((*list.Weeks)[0].Day, true, true) + ": "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, DemoReport, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace tarvisk
