// SPDX-License-Identifier: GPL-3.0-or-later
// Skills and perks: the reading rules of "Skills.xdb", lookups by position, availability and
// the ultimate requirements.
#include <gmock/gmock.h>

#include "core/foundation/Constants.h"
#include "tests/refdata/RefFixture.h"

namespace tarvisk::test {
namespace {

using ::testing::ElementsAre;

std::vector<int32_t> IdsOf(const std::vector<const TLinkItem*>& list) {
    std::vector<int32_t> codes;
    for (const TLinkItem* entry : list) codes.push_back(entry->ID);
    return codes;
}

std::string Texture(int items, bool firstWithoutHref = false) {
    std::string xml = "<Texture>";
    for (int k = 1; k <= items; ++k) {
        if (k == 1 && firstWithoutHref) xml += "<Item/>";
        else xml += "<Item href=\"/Textures/Skills/P" + std::to_string(k) + ".(Texture).xdb#xpointer(/Texture)\"/>";
    }
    return xml + "</Texture>";
}

class SkillsTest : public RefFixture {
protected:
    void SetUp() override {
        RefFixture::SetUp();
        // Perks come first in this catalogue, so the code of a standard perk is the default code
        // of a skill: the pictures show that they are chosen before the codes are rebound.
        WriteTypes({{"HeroClass", {"CLASS_NONE", "CLASS_A", "CLASS_B"}},
                    {"SkillType", {"SKILLTYPE_STANDART_PERK", "SKILLTYPE_SKILL"}},
                    {"SkillID", {"S_NONE", "S_ONE", "S_TWO", "S_THREE", "S_FOUR"}}});
    }
};

TEST_F(SkillsTest, PicturesAreChosenByTheSkillTypeCodeInForceWhileReading) {
    WriteData("Skills.xdb", Database("<Item><ID>S_NONE</ID></Item>"
                                     "<Item><ID>S_ONE</ID><obj><SkillType>SKILLTYPE_STANDART_PERK</SkillType>" +
                                     Texture(5) +
                                     "</obj></Item>"
                                     "<Item><ID>S_TWO</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType>" +
                                     Texture(1) +
                                     "</obj></Item>"
                                     "<Item><ID>S_THREE</ID><obj><SkillType>SKILLTYPE_STANDART_PERK</SkillType>" +
                                     Texture(4, true) +
                                     "</obj></Item>"
                                     "<Item><ID>S_FOUR</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType>" +
                                     Texture(3) + "</obj></Item>"));
    refs.Load();

    const TLinkItem* fiveItems = refs.Skill(1);  // type code 0 = the default "skill": four pictures
    ASSERT_EQ(fiveItems->Pictures.size(), 4u);
    EXPECT_EQ(fiveItems->Pictures[0].File().Reference, "\\Textures\\Skills\\P1.(Texture).bmp");
    EXPECT_EQ(fiveItems->Pictures[3].File().Reference, "\\Textures\\Skills\\P4.(Texture).bmp");

    const TLinkItem* perkWithOne = refs.Skill(2);  // type code 1: only the second Item
    EXPECT_TRUE(perkWithOne->Pictures.empty());
    EXPECT_EQ(perkWithOne->PictureIndex(0), refs.NoSkillImage());

    const TLinkItem* firstWithoutHref = refs.Skill(3);
    ASSERT_EQ(firstWithoutHref->Pictures.size(), 3u);
    EXPECT_EQ(firstWithoutHref->Pictures[0].File().Reference, "\\Textures\\Skills\\P2.(Texture).bmp");

    const TLinkItem* perkWithThree = refs.Skill(4);
    ASSERT_EQ(perkWithThree->Pictures.size(), 1u);
    EXPECT_EQ(perkWithThree->Pictures[0].File().Reference, "\\Textures\\Skills\\P2.(Texture).bmp");
    EXPECT_EQ(refs.Codes().SkillType, 1);  // rebound afterwards
}

TEST_F(SkillsTest, SkillIsAPositionalLookup) {
    WriteData("Skills.xdb",
              Database("<Item><ID>S_NONE</ID></Item><Item><ID>UNKNOWN</ID></Item><Item><ID>S_TWO</ID></Item>"));
    refs.Load();
    ASSERT_EQ(refs.SkillCount(), 3);
    EXPECT_EQ(refs.Skill(0), refs.SkillEntries()[0].get());
    EXPECT_EQ(refs.Skill(1)->ID, -1);  // an unknown identifier still holds its place
    EXPECT_EQ(refs.Skill(2)->ID, 2);
    EXPECT_EQ(refs.Skill(-1), nullptr);
    EXPECT_EQ(refs.Skill(3), nullptr);
    EXPECT_EQ(refs.Skill(INT32_MIN), nullptr);
}

TEST_F(SkillsTest, FieldsRequirementsAndTextsAreReadInDocumentOrder) {
    WriteText("Text/Skills/One/Name1.txt", "Basic One");
    WriteText("Text/Skills/One/Desc1.txt", "Does one thing.");
    WriteData("Skills.xdb", Database(R"X(
        <Item><ID>S_NONE</ID></Item>
        <Item><ID>S_NONE</ID><obj>
            <HeroClass>CLASS_B</HeroClass>
            <BasicSkillID>S_TWO</BasicSkillID>
            <SkillPrerequisites>
                <Item><Class>CLASS_A</Class><dependenciesIDs><Item>S_TWO</Item><Item>S_THREE</Item><Other>S_FOUR</Other></dependenciesIDs></Item>
                <Item><dependenciesIDs><Item>S_FOUR</Item></dependenciesIDs></Item>
            </SkillPrerequisites>
            <NameFileRef><Item href="/Text/Skills/One/Name1.txt#xpointer(/Text)"/><Item/><Item href="/Text/Missing.txt"/></NameFileRef>
            <DescriptionFileRef><Item href="/Text/Skills/One/Desc1.txt#xpointer(/Text)"/></DescriptionFileRef>
        </obj><ID>S_ONE</ID></Item>)X"));
    refs.Load();
    const TLinkItem* entry = refs.Skill(1);
    EXPECT_EQ(entry->ID, 1);  // the later "ID" wins
    EXPECT_EQ(entry->HeroClass, 2);
    EXPECT_EQ(entry->BasicSkillID, 2);
    EXPECT_EQ(entry->SkillType, -1);
    ASSERT_EQ(entry->Requirements.size(), 2u);
    EXPECT_EQ(entry->Requirements[0].HeroClass, 1);
    ASSERT_EQ(entry->Requirements[0].Skills.size(), 2u);
    EXPECT_EQ(entry->Requirements[0].Skills[1].Skill, 3);
    EXPECT_EQ(entry->Requirements[1].HeroClass, -1);

    EXPECT_EQ(refs.SkillName(1), "Basic One");
    EXPECT_EQ(refs.SkillText(1, 0, true), "Does one thing.");
    EXPECT_EQ(refs.SkillText(1, 1, false), "");  // a name Item without a file
    EXPECT_EQ(refs.SkillText(1, 3, false), "(placeholder 1)");
    EXPECT_EQ(refs.SkillText(1, 3, true), "");
    EXPECT_EQ(refs.SkillName(0), "");  // none codes have no text
    EXPECT_EQ(refs.SkillName(-1), "");
    EXPECT_EQ(refs.SkillName(9), "");
    EXPECT_FALSE(refs.LoadSkillPicturesOf(0));
    EXPECT_TRUE(refs.LoadSkillPicturesOf(1));
}

TEST_F(SkillsTest, AvailabilityFollowsClassRequirementsWeightsAndTheBasicSkill) {
    TLinkItem skill(&refs), perk(&refs), classPerk(&refs);
    skill.Classes = {2};
    TRefArray none;  // an empty database: the perk's skill has no entry
    perk.BasicSkillID = 3;
    EXPECT_FALSE(none.IsAvailableFor(perk, 2));

    WriteData("Skills.xdb", Database("<Item/><Item/><Item/><Item/>"));
    refs.Load();
    auto& entries = const_cast<std::vector<std::unique_ptr<TLinkItem>>&>(refs.SkillEntries());
    entries[3]->Classes = {2};
    EXPECT_TRUE(refs.IsAvailableFor(perk, 2));  // where its skill is
    EXPECT_FALSE(refs.IsAvailableFor(perk, 1));
    perk.Requirements.push_back(TRequItem{1, {}});
    EXPECT_FALSE(refs.IsAvailableFor(perk, 2));  // a prerequisite for another class
    EXPECT_TRUE(refs.IsAvailableFor(perk, 1));

    classPerk.HeroClass = 1;
    classPerk.BasicSkillID = 3;
    EXPECT_TRUE(refs.IsAvailableFor(classPerk, 1));
    EXPECT_FALSE(refs.IsAvailableFor(classPerk, 2));

    // A damaged file whose basic skills circle ends with false.
    entries[1]->BasicSkillID = 2;
    entries[2]->BasicSkillID = 1;
    EXPECT_FALSE(refs.IsAvailableFor(*entries[1], 2));
    EXPECT_TRUE(IsNone(skill.BasicSkillID));
    EXPECT_TRUE(refs.IsAvailableFor(skill, 2));
}

TEST_F(SkillsTest, UltimateRequirementsListPerksDepthFirstEachFollowedByItsSkill) {
    WriteTypes({{"HeroClass", {"CLASS_NONE", "CLASS_A", "CLASS_B"}},
                {"SkillType", {"SKILLTYPE_SKILL", "SKILLTYPE_STANDART_PERK", "SKILLTYPE_UINQUE_PERK"}},
                {"SkillID", {"S_NONE", "SKILL_X", "PERK_1", "PERK_2", "PERK_3", "ULT", "SKILL_Y"}}});
    // ULT (class A) needs PERK_1 and PERK_3 for class A, PERK_2 for class B only. PERK_1 needs
    // PERK_3, and PERK_3 needs PERK_1: a cycle.
    WriteData("Skills.xdb", Database(R"(
        <Item><ID>S_NONE</ID></Item>
        <Item><ID>SKILL_X</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType></obj></Item>
        <Item><ID>PERK_1</ID><obj><SkillType>SKILLTYPE_STANDART_PERK</SkillType><BasicSkillID>SKILL_X</BasicSkillID>
            <SkillPrerequisites><Item><Class>CLASS_A</Class><dependenciesIDs><Item>PERK_3</Item></dependenciesIDs></Item></SkillPrerequisites></obj></Item>
        <Item><ID>PERK_2</ID><obj><SkillType>SKILLTYPE_STANDART_PERK</SkillType><BasicSkillID>SKILL_X</BasicSkillID></obj></Item>
        <Item><ID>PERK_3</ID><obj><SkillType>SKILLTYPE_STANDART_PERK</SkillType><BasicSkillID>SKILL_Y</BasicSkillID>
            <SkillPrerequisites><Item><Class>CLASS_A</Class><dependenciesIDs><Item>PERK_1</Item><Item>NOT_THERE</Item></dependenciesIDs></Item></SkillPrerequisites></obj></Item>
        <Item><ID>ULT</ID><obj><SkillType>SKILLTYPE_UINQUE_PERK</SkillType><HeroClass>CLASS_A</HeroClass>
            <SkillPrerequisites>
              <Item><Class>CLASS_B</Class><dependenciesIDs><Item>PERK_2</Item></dependenciesIDs></Item>
              <Item><Class>CLASS_A</Class><dependenciesIDs><Item>PERK_1</Item><Item>PERK_3</Item></dependenciesIDs></Item>
            </SkillPrerequisites></obj></Item>
        <Item><ID>SKILL_Y</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType></obj></Item>)"));
    refs.Load();
    EXPECT_EQ(refs.ClassUltimate(1), 5);
    // PERK_1, then its own requirement PERK_3 (whose PERK_1 is listed), then PERK_3's skill
    // SKILL_Y, then PERK_1's skill SKILL_X.
    EXPECT_THAT(IdsOf(refs.UltimateRequirements(1)), ElementsAre(2, 4, 6, 1));
    EXPECT_TRUE(refs.UltimateRequirements(2).empty());
    EXPECT_TRUE(refs.UltimateRequirements(0).empty());
    EXPECT_TRUE(refs.UltimateRequirements(9).empty());
    EXPECT_TRUE(refs.OnUltimatePath(4, 1));
    EXPECT_FALSE(refs.OnUltimatePath(3, 1));
    EXPECT_FALSE(refs.OnUltimatePath(4, 2));
    EXPECT_FALSE(refs.OnUltimatePath(4, 9));
    EXPECT_FALSE(TRefArray::IsClassSkill(*refs.Skill(1)));  // no class
    EXPECT_FALSE(TRefArray::IsClassSkill(*refs.Skill(2)));  // a basic skill
}

}  // namespace
}  // namespace tarvisk::test
