// SPDX-License-Identifier: GPL-3.0-or-later
// The demo world generated beside the executables loads cleanly and every reference in it leads
// to a file: the readers agree with a complete data set, not only with small fixtures.
#include <gmock/gmock.h>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/refdata/RefArray.h"

namespace tarvisk::test {
namespace {

class DemoWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
        LanguageSet& languages = Languages();
        ReadLangIni(languages, LangRoot());
        ReadInterfaceTexts(languages, LangRoot());
        languages.LangId = 1;
        refs.Load();
    }
    TRefArray refs;
};

TEST_F(DemoWorldTest, LoadsWithoutProblemsAndWithEveryClassComplete) {
    for (const LoadProblem& problem : refs.LoadProblems()) ADD_FAILURE() << problem.Text();
    ASSERT_GT(refs.SkillCount(), 0);
    // Each entry sits at its code's position; the demo world holds one entry with an identifier
    // the catalogue does not know on purpose, which keeps its place with the code -1.
    int unknown = 0;
    for (int32_t code = 0; code < refs.SkillCount(); ++code) {
        int32_t id = refs.Skill(code)->ID;
        if (id == -1) ++unknown;
        else EXPECT_EQ(id, code);
    }
    EXPECT_LE(unknown, 1);
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        EXPECT_FALSE(IsNone(refs.ClassUltimate(c))) << "class " << c;
        EXPECT_FALSE(refs.UltimateRequirements(c).empty()) << "class " << c;
        int32_t weights = 0;
        for (int slot = 0; slot < kAttributeCount; ++slot) weights += refs.AttrProb(c, slot);
        EXPECT_GT(weights, 0) << "class " << c;
    }
    // A class's name is its text in the language shown; without a text, its catalogue name.
    EXPECT_EQ(refs.HeroClassName(1), "Warden");
    Languages().LangId = 3;
    EXPECT_EQ(refs.HeroClassName(1), "Wächter");
    Languages().LangId = 1;
    EXPECT_EQ(refs.HeroClassName(0), "");
}

TEST_F(DemoWorldTest, EveryReferencedTextAndPictureExists) {
    for (const auto& entry : refs.SkillEntries()) {
        if (IsNone(entry->ID)) continue;
        for (int lang = 1; lang <= kLanguageCount; ++lang)
            EXPECT_FALSE(entry->Names.empty() || entry->Names[0].TextOf(lang).empty())
                << refs.SkillIdent(entry->ID) << " in language " << lang;
        for (const TPictItem& picture : entry->Pictures) EXPECT_TRUE(picture.Exists()) << picture.FileName();
    }
    for (const auto& person : refs.Persons()) {
        EXPECT_FALSE(person->InternalName.empty()) << person->FileName.Display();
        EXPECT_FALSE(refs.PersonName(person->InternalName).empty()) << person->InternalName;
    }
    for (const auto& spell : refs.Spells()) EXPECT_FALSE(TRefArray::SpellName(*spell).empty()) << spell->ID;
    for (const auto& artifact : refs.Artifacts()) EXPECT_TRUE(artifact->Icon.Exists()) << artifact->ID;
    for (const auto& creature : refs.Creatures())
        EXPECT_FALSE(TRefArray::CreatureName(*creature).empty()) << creature->ID;
    for (const auto& week : refs.WeekTypes()) EXPECT_FALSE(TRefArray::WeekName(*week).empty()) << week->ID;
}

}  // namespace
}  // namespace tarvisk::test
