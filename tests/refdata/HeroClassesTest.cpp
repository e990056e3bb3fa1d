// SPDX-License-Identifier: GPL-3.0-or-later
// Hero classes: attribute weights and the skills' offer weights from "HeroClass.xdb".
#include <gmock/gmock.h>

#include "tests/refdata/RefFixture.h"

namespace tarvisk::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HeroClassesTest : public RefFixture {
protected:
    void SetUp() override {
        RefFixture::SetUp();
        WriteTypes(
            {{"HeroClass", {"CLASS_NONE", "CLASS_A", "CLASS_B", "C3", "C4", "C5", "C6", "C7", "C8", "CLASS_NINE"}},
             {"SkillID", {"S_NONE", "S_ONE", "S_TWO", "S_NOENTRY"}}});
        WriteData("Skills.xdb", Database("<Item/><Item/><Item/>"));
    }
    static std::string Weight(const std::string& skill, const std::string& prob) {
        return "<Item><SkillID>" + skill + "</SkillID><Prob>" + prob + "</Prob></Item>";
    }
};

TEST_F(HeroClassesTest, WeightsAreStoredAsWrittenLaterOnesWinning) {
    WriteData(
        "HeroClass.xdb",
        Database("<Item><ID>CLASS_A</ID><obj><SkillsProbs>" + Weight("S_ONE", "7") + Weight("S_TWO", "0") +
                 Weight("S_ONE", "9") + Weight("S_NOENTRY", "5") + Weight("UNKNOWN", "5") +
                 "</SkillsProbs>"
                 "<AttributeProbs><OffenceProb>5</OffenceProb></AttributeProbs></obj></Item>"
                 "<Item><ID>CLASS_B</ID><obj><AttributeProbs><DefenceProb>1</DefenceProb><OffenceProb>2</OffenceProb>"
                 "<KnowledgeProb>x</KnowledgeProb><SpellpowerProb>4</SpellpowerProb></AttributeProbs></obj>"
                 "<obj><SkillsProbs>" +
                 Weight("S_ONE", "3") +
                 "</SkillsProbs></obj></Item>"
                 "<Item><ID>UNKNOWN_CLASS</ID><obj><SkillsProbs>" +
                 Weight("S_TWO", "3") + "</SkillsProbs></obj></Item>"));
    refs.Load();

    const TLinkItem* one = refs.Skill(1);
    EXPECT_THAT(one->Classes, ElementsAre(1, 2));
    EXPECT_EQ(one->ClassProb(1), 9);
    EXPECT_EQ(one->ClassProb(2), 3);
    EXPECT_EQ(one->Probs.size(), 9u);
    const TLinkItem* two = refs.Skill(2);
    EXPECT_TRUE(two->Probs.empty());  // a weight of 0 stores nothing
    EXPECT_EQ(two->ClassProb(1), 0);
    EXPECT_TRUE(two->Classes.empty());

    EXPECT_EQ(refs.AttrProb(1, 0), 0);
    EXPECT_EQ(refs.AttrProb(1, 1), 5);
    EXPECT_EQ(refs.AttrProb(1, 2), 0);
    EXPECT_EQ(refs.AttrProb(1, 3), 0);
    EXPECT_EQ(refs.AttrProb(2, 0), 1);
    EXPECT_EQ(refs.AttrProb(2, 2), 0);  // not a number
    EXPECT_EQ(refs.AttrProb(2, 3), 4);
    EXPECT_EQ(refs.AttrProb(3, 1), 0);
    EXPECT_EQ(refs.AttrProb(0, 1), 0);
    EXPECT_EQ(refs.AttrProb(2, 4), 0);
    EXPECT_EQ(refs.StepCount(), 10 + 4 + 3 + 3);
}

TEST_F(HeroClassesTest, ValuesWithoutRoomInTheTablesAreSkippedWithANote) {
    WriteData("HeroClass.xdb", Database("<Item><ID>CLASS_NINE</ID><obj><SkillsProbs>" + Weight("S_ONE", "4") +
                                        "</SkillsProbs>"
                                        "<AttributeProbs><DefenceProb>3</DefenceProb></AttributeProbs></obj></Item>"
                                        "<Item><ID>CLASS_A</ID><obj><SkillsProbs>" +
                                        Weight("S_ONE", "256") + Weight("S_TWO", "-1") + Weight("S_TWO", "255") +
                                        "</SkillsProbs></obj></Item>"));
    refs.Load();
    EXPECT_TRUE(refs.Skill(1)->Probs.empty());
    EXPECT_THAT(refs.Skill(2)->Classes, ElementsAre(1));
    EXPECT_EQ(refs.Skill(2)->ClassProb(1), 255);
    EXPECT_EQ(refs.AttrProb(9, 0), 0);
    std::string log = ReadFile(dir / "Logs" / "Alert.log");
    EXPECT_THAT(log, HasSubstr("3 skill weights skipped, the first: weight 4 of class 9"));
    EXPECT_THAT(log, HasSubstr("1 attribute weights skipped, the first: DefenceProb 3 of class 9"));
}

// Attribute weights are summed at every level-up: one that does not fit a byte is skipped. Each
// kind of note goes into the log once per load, however often it happens.
TEST_F(HeroClassesTest, AttributeWeightsOutsideAByteAreSkippedWithOneNotePerKind) {
    WriteData(
        "HeroClass.xdb",
        Database(
            "<Item><ID>CLASS_A</ID><obj><AttributeProbs><DefenceProb>2147483647</DefenceProb>"
            "<OffenceProb>2147483647</OffenceProb><KnowledgeProb>-5</KnowledgeProb><SpellpowerProb>255</SpellpowerProb>"
            "</AttributeProbs></obj></Item>"));
    refs.Load();
    EXPECT_EQ(refs.AttrProb(1, 0), 0);
    EXPECT_EQ(refs.AttrProb(1, 1), 0);
    EXPECT_EQ(refs.AttrProb(1, 2), 0);
    EXPECT_EQ(refs.AttrProb(1, 3), 255);
    refs.Load();
    std::string log = ReadFile(dir / "Logs" / "Alert.log");
    const std::string note =
        "HeroClass.xdb: 3 attribute weights skipped, the first: DefenceProb 2147483647 of class 1\r\n";
    EXPECT_EQ(log, note + note);  // one line per load
}

}  // namespace
}  // namespace tarvisk::test
