// SPDX-License-Identifier: GPL-3.0-or-later
// The type catalogue, its lookups, the named codes, the consistency check and load progress.
#include <gmock/gmock.h>

#include "core/foundation/Errors.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Settings.h"
#include "core/refdata/XmlReading.h"
#include "tests/refdata/RefFixture.h"

namespace tarvisk::test {
namespace {

using ::testing::HasSubstr;

class CatalogueTest : public RefFixture {};

TEST_F(CatalogueTest, AnItemWithoutEntriesGivesWayToALaterOneOfTheSameType) {
    WriteData("types.xml", R"(<Base><SharedClasses>
        <Item><TypeName>SpellID</TypeName></Item>
        <Other/>
        <Item><TypeName>SpellID</TypeName><Entries>
            <Item><Name>SPELL_A</Name><Value>7</Value></Item>
            <Item><Name>SPELL_B</Name><Value>x7</Value></Item>
            <Item><Name>SPELL_A</Name><Value>9</Value></Item>
            <Item><Value>9</Value><Name>SPELL_C</Name><Name>SPELL_D</Name></Item>
        </Entries></Item>
        <Item><TypeName>SpellID</TypeName><Entries><Item><Name>SPELL_E</Name><Value>1</Value></Item></Entries></Item>
    </SharedClasses></Base>)");
    refs.Load();

    EXPECT_EQ(refs.SpellCode("SPELL_A"), 7);   // first entry of the name
    EXPECT_EQ(refs.SpellCode("SPELL_B"), -1);  // a value that is not a number
    EXPECT_EQ(refs.SpellCode("SPELL_D"), 9);   // a later child of the same name wins
    EXPECT_EQ(refs.SpellCode("spell_a"), -1);  // case counts
    EXPECT_EQ(refs.SpellCode("SPELL_E"), -1);  // only the first Item with entries counts
    EXPECT_EQ(refs.SpellCode(""), -1);
    EXPECT_EQ(refs.NameOf(9, TypeTable::SpellID), "SPELL_D");  // the last entry of the code
    EXPECT_EQ(refs.NameOf(8, TypeTable::SpellID), "(placeholder 1)");
    EXPECT_EQ(refs.StepCount(), 4);
}

TEST_F(CatalogueTest, NamedCodesAndUltimatesAreBoundAfterLoading) {
    WriteTypes({{"HeroClass", {"HERO_CLASS_NONE", "HERO_CLASS_KNIGHT", "HERO_CLASS_RANGER"}},
                {"SkillType", {"SKILLTYPE_SKILL", "SKILLTYPE_UINQUE_PERK", "SKILLTYPE_STANDART_PERK"}},
                {"SkillID", {"HERO_SKILL_NONE", "HERO_SKILL_LEARNING", "ULT_A", "ULT_B"}},
                {"WarMachineType", {"WAR_MACHINE_NONE", "WAR_MACHINE_BALLISTA", "X", "WAR_MACHINE_CATAPULT"}}});
    WriteData("Skills.xdb", Database(R"(
        <Item><ID>HERO_SKILL_NONE</ID></Item>
        <Item><ID>HERO_SKILL_LEARNING</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType></obj></Item>
        <Item><ID>ULT_A</ID><obj><SkillType>SKILLTYPE_UINQUE_PERK</SkillType><HeroClass>HERO_CLASS_RANGER</HeroClass></obj></Item>
        <Item><ID>ULT_B</ID><obj><SkillType>SKILLTYPE_UINQUE_PERK</SkillType><HeroClass>HERO_CLASS_RANGER</HeroClass></obj></Item>)"));
    refs.Load();

    const GameCodes& codes = refs.Codes();
    EXPECT_EQ(codes.SkillType, 0);
    EXPECT_EQ(codes.UniqueType, 1);
    EXPECT_EQ(codes.StandartType, 2);
    EXPECT_EQ(codes.SpecialType, -1);
    EXPECT_EQ(codes.ClassType, -1);
    EXPECT_EQ(codes.AnyType, -1);
    EXPECT_EQ(codes.LearningSkillId, 1);
    EXPECT_EQ(codes.BarbarianLearningSkillId, -1);
    EXPECT_EQ(codes.CatapultMachineId, 3);
    EXPECT_EQ(refs.ClassUltimate(2), 3);  // the later entry of the class wins
    EXPECT_EQ(refs.ClassUltimate(1), 0);
    EXPECT_EQ(refs.ClassUltimate(9), 0);
    EXPECT_EQ(refs.UltimateClassOf(3), 2);
    EXPECT_EQ(refs.UltimateClassOf(2), -1);
    EXPECT_EQ(refs.SkillIdent(1), "HERO_SKILL_LEARNING");
}

TEST_F(CatalogueTest, WithoutCatalogueEveryNamedCodeIsMissingAndNothingIsFatal) {
    WriteData("Skills.xdb", Database("<Item><ID>X</ID><obj><SkillType>SKILLTYPE_UINQUE_PERK</SkillType></obj></Item>"));
    refs.Load();
    const GameCodes& codes = refs.Codes();
    for (int32_t code : {codes.SkillType, codes.StandartType, codes.SpecialType, codes.ClassType, codes.UniqueType,
                         codes.LearningSkillId, codes.BarbarianLearningSkillId, codes.CatapultMachineId})
        EXPECT_EQ(code, -1);
    for (int c = 0; c <= 9; ++c) EXPECT_EQ(refs.ClassUltimate(c), 0);
    EXPECT_TRUE(refs.Catalogue().Entries(TypeTable::SkillID).empty());
    EXPECT_EQ(refs.SkillCount(), 1);
    EXPECT_TRUE(refs.LoadProblems().empty());
}

struct FatalCase {
    const char* name;
    const char* entries;  // the "SkillType" entries
    const char* message;
};

class TypeCheckTest : public RefFixture, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(TypeCheckTest, AnInconsistentPositionalTableIsFatal) {
    WriteData("types.xml", std::string("<Base><SharedClasses><Item><TypeName>SkillType</TypeName><Entries>") +
                               GetParam().entries + "</Entries></Item></SharedClasses></Base>");
    try {
        refs.Load();
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        // The text as it always was, then the catalogue's file.
        EXPECT_EQ(std::string(error.what()),
                  GetParam().message + std::string("\r\n") + Utf8FromPath(dir / "Common" / "types.xml"));
    }
    EXPECT_THAT(ReadFile(dir / "Logs" / "Alert.log"), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TypeCheckTest,
    ::testing::Values(
        FatalCase{"MissingValue", "<Item><Name>A</Name><Value>0</Value></Item><Item><Name>B</Name></Item>",
                  "Ошибка! Коды типов расположены не по порядку!\r\n-1 - B"},
        FatalCase{"Gap", "<Item><Name>A</Name><Value>1</Value></Item>",
                  "Ошибка! Коды типов расположены не по порядку!\r\n1 - A"},
        FatalCase{"Repeated",
                  "<Item><Name>A</Name><Value>0</Value></Item><Item><Name>B</Name><Value>1</Value></Item>"
                  "<Item><Name>C</Name><Value>2</Value></Item><Item><Name>D</Name><Value>2</Value></Item>",
                  "Ошибка! Коды типов не уникальные!\r\n2 - C"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, ProgressIsCalibratedByTheStepsOfTheLastLoad) {
    WriteTypes({{"SpellID", {"A", "B", "C"}}});
    WriteData("MoonWeeks.xdb", Database("<Item/><Item/>"));
    WriteData("HeroClass.xdb", Database("<Item/>"));
    RecordingBar first;
    refs.Load(&first, /*maxProgress=*/0);
    EXPECT_EQ(first.Maximum, 10000);
    EXPECT_EQ(first.Highest, 6);
    EXPECT_EQ(first.Position, 0);
    SettingsStore settings(dir / "Tarvisk.ini");
    settings.RecordLoadSteps(refs.StepCount());
    EXPECT_EQ(settings.Values().MaxProgress, 6);

    RecordingBar second;
    TRefArray again;
    again.Load(&second, settings.Values().MaxProgress);
    EXPECT_EQ(second.Maximum, 6);
    EXPECT_EQ(second.Highest, 6);  // ends exactly full

    RecordingBar third;
    TRefArray short_;
    short_.Load(&third, 2);  // fewer than the steps: the bar stops at its end
    EXPECT_EQ(third.Highest, 2);
    EXPECT_EQ(short_.StepCount(), 6);
}

TEST_F(CatalogueTest, AMalformedFileIsReportedAndLoadingGoesOn) {
    WriteTypes({{"ArtifactEffect", {"ART_NONE", "ART_A"}}});
    WriteData("Skills.xdb", "<Table>\n<objects>\n<Item><ID>X</ID>\n</objects></Table>");
    WriteData("Artifacts.xdb", Database("<Item><ID>ART_A</ID></Item>"));
    refs.Load();
    ASSERT_EQ(refs.LoadProblems().size(), 1u);
    const LoadProblem& problem = refs.LoadProblems()[0];
    EXPECT_THAT(problem.File, HasSubstr("Skills.xdb"));
    EXPECT_EQ(problem.Line, 4);
    EXPECT_FALSE(problem.Message.empty());
    EXPECT_THAT(problem.Text(), HasSubstr("line 4"));
    EXPECT_EQ(refs.SkillCount(), 0);
    ASSERT_NE(refs.Artifact(1), nullptr);
}

TEST_F(CatalogueTest, ADatabaseLargerThanAnyOfTheGamesIsRefusedUnread) {
    WriteTypes({{"ArtifactEffect", {"ART_NONE", "ART_A"}}});
    WriteData("Artifacts.xdb", Database("<Item><ID>ART_A</ID></Item>" + std::string(kMaxDatabaseFileSize, ' ')));
    refs.Load();
    ASSERT_EQ(refs.LoadProblems().size(), 1u);
    EXPECT_THAT(refs.LoadProblems()[0].Text(), HasSubstr("Artifacts.xdb"));
    EXPECT_THAT(refs.LoadProblems()[0].Text(), HasSubstr("larger than any database of the game"));
    EXPECT_EQ(refs.Artifact(1), nullptr);
}

TEST_F(CatalogueTest, TownImagesExistOnlyForTheEightTownTypes) {
    refs.SetImageLists({});
    EXPECT_EQ(refs.TownImage(2), -1);
    EXPECT_EQ(refs.TownImage(11), -1);
    EXPECT_EQ(refs.NoSkillImage(), -1);
}

}  // namespace
}  // namespace tarvisk::test
