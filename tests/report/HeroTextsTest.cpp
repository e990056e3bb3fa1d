// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "tests/report/ReportWorld.h"

namespace tarvisk {
namespace {

using test::ReportWorld;

const std::string kShort(40, '-');

// A hero with a class skill, a skill with a perk, a slot holding only perks, attributes and an
// ultimate ability.
std::unique_ptr<THeroItem> SampleHero(const ReportWorld& world) {
    auto hero = world.NamedHero("Una");
    hero->HeroLevel = 8;
    hero->Skills[0] = world.Slot(1, "Might", "Rage");
    hero->Skills[1] = world.Slot(2, "Luck", "Fortune", "", "Chance");
    hero->Skills[3] = world.Slot(0, "", "Focus", "Omen");
    hero->UniqueId = world.Code("Apex");
    hero->AddStartAttr(Defence, 1);
    hero->AddStartAttr(Offence, 2);
    hero->AddAttr(Offence, 3, TAttrItem::LevelAttr);
    hero->AddStartAttr(Knowledge, 4);
    hero->AddAttr(Spellpower, 5, TAttrItem::SkillAttr);
    return hero;
}

TEST(ChainText, FromTheRootHasHeadSkillsUltimateAndAttributes) {
    ReportWorld world;
    auto hero = SampleHero(world);
    // The head's rule and the skills' rule meet when there is no choice line between them.
    EXPECT_EQ(ChainText(*hero), "Una. Level 8\r\n" + kShort + "\r\n" + kShort + "\r\n" +
                                    "Luck -> Fortune, Chance\r\n"
                                    "Focus, Omen\r\n"    // no skill in the slot: no arrow
                                    "Might -> Rage\r\n"  // the class skill's slot comes last
                                    "Apex\r\n" +
                                    kShort + "\r\nOffence: 5, Defence: 1, Spellpower: 5, Knowledge: 4\r\n");
    EXPECT_EQ(ChainFileText(*hero), ChainText(*hero) + "\r\n");
    EXPECT_EQ(ChainFileName(*hero), "Una");
}

TEST(ChainText, ChoiceLinesFromTheRootDownWithTheLevelPaddedToTwo) {
    ReportWorld world;
    auto root = world.NamedHero("Una");
    root->HeroLevel = 8;
    THeroItem nine(&world.Rules());
    nine.Nick = "Una";
    nine.Parent = root.get();
    nine.HeroLevel = 9;
    nine.Choice = world.Code("Magic");
    nine.Skills[1] = world.Slot(1, "Magic");
    THeroItem ten(&world.Rules());
    ten.Nick = "Una";
    ten.Parent = &nine;
    ten.HeroLevel = 10;
    ten.Choice = world.Code("Focus");
    ten.Skills[1] = world.Slot(1, "Magic", "Focus");
    EXPECT_EQ(ChainText(ten), "Una. Level 8\r\n" + kShort + "\r\nLevel  9 - Magic\r\nLevel 10 - Focus\r\n" + kShort +
                                  "\r\nMagic -> Focus\r\n" + kShort +
                                  "\r\nOffence: 0, Defence: 0, Spellpower: 0, Knowledge: 0\r\n");

    // Without any skill the skills part and its rule are left out.
    EXPECT_EQ(ChainText(*root), "Una. Level 8\r\n" + kShort + "\r\n" + kShort +
                                    "\r\nOffence: 0, Defence: 0, Spellpower: 0, Knowledge: 0\r\n");
}

TEST(HeroReport, SlotsInOrderArrowAfterTheFirstNameAndOnlyFilledLists) {
    ReportWorld world;
    auto hero = SampleHero(world);
    hero->Spells = {11, 77, 12};  // 77 has no entry and no name
    EXPECT_EQ(HeroReportText(*hero), "Una. Level 8\r\n\r\n"
                                     "Might -> Rage\r\n"
                                     "Luck -> Fortune, Chance\r\n"
                                     "Focus -> Omen\r\n" +
                                         kShort +
                                         "\r\nOffence: 5, Defence: 1, Spellpower: 5, Knowledge: 4\r\n\r\n"
                                         "Spell book: Bolt, Portal\r\n");
}

TEST(HeroReport, HeroesAreSeparatedByADoubleRule) {
    ReportWorld world;
    THeroArray heroes(&world.Rules());
    heroes.Add().Nick = "A";
    heroes.Add().Nick = "B";
    std::string a = HeroReportText(heroes[0]);
    std::string b = HeroReportText(heroes[1]);
    EXPECT_EQ(HeroesReportText(heroes), a + std::string(80, '=') + "\r\n" + b);
}

}  // namespace
}  // namespace tarvisk
