// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include "tests/support/LoadedWorld.h"

#include "core/foundation/Errors.h"
#include "core/foundation/Text.h"
#include "core/hero/GameRandom.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniClass;
using test::MiniWorld;

TEST(GameRandom, FollowsTheWorkedExample) {
    struct Row {
        uint32_t before, n, after, result;
    };
    const Row rows[] = {
        {0x00000000, 10, 0x1E278E7A, 9},
        {0x1E278E7A, 100, 0x098520C4, 18},
        {0x098520C4, 4, 0x2E15555E, 0},
        {0x12345678, 10, 0x5B3F58B2, 2},
    };
    for (const Row& row : rows) {
        uint32_t state = row.before;
        EXPECT_EQ(Rand(state, row.n), row.result) << std::hex << row.before;
        EXPECT_EQ(state, row.after) << std::hex << row.before;
    }
    uint32_t state = 0x12345678;
    EXPECT_EQ(Rand(state, 0), 0u);
    EXPECT_EQ(state, 0x12345678u);
}

// Class 1 weighs Defence 10, Offence 30, Knowledge 20, Spellpower 40; skills A and B weigh 5 and 15.
MiniWorld TwoSkillWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_A").Skill("HERO_SKILL_B");
    w.Classes[1] = {{10, 30, 20, 40}, {{"HERO_SKILL_A", 5}, {"HERO_SKILL_B", 15}}};
    return w;
}

TEST(GenAttr, AccumulatesWeightsInTheGamesAttributeOrder) {
    LoadedWorld world(TwoSkillWorld());
    auto hero = world.Hero(1);
    // Offence takes rolls 0..29, Defence 30..39, Spellpower 40..79, Knowledge 80..99.
    for (uint32_t s = 1; s < 4000000000u; s += 39916801u) {
        uint32_t copy = s;
        uint32_t roll = Rand(copy, 100);
        int expected = roll < 30 ? Offence : roll < 40 ? Defence : roll < 80 ? Spellpower : Knowledge;
        hero->RndSeed = s;
        EXPECT_EQ(hero->GenAttr(), expected) << "roll " << roll;
    }
}

TEST(GenerateOffers, WorkedExampleFromStateZero) {
    LoadedWorld world(TwoSkillWorld());
    auto hero = world.Hero(1);
    hero->GenerateOffers();
    EXPECT_EQ(hero->Offers[0], Spellpower);                  // roll 69
    EXPECT_EQ(hero->Offers[1], world.Code("HERO_SKILL_B"));  // Rand(20) = 18
    EXPECT_EQ(hero->Offers[2], world.Code("HERO_SKILL_A"));  // no upgrade, so a second new skill
    EXPECT_EQ(hero->Offers[3], -1);
    EXPECT_EQ(hero->Offers[4], -1);
    uint32_t state = 0;
    Rand(state, 100);
    Rand(state, 20);
    Rand(state, 5);
    EXPECT_EQ(hero->RndSeed, state);  // three draws; the empty perk offers drew nothing
    EXPECT_TRUE(hero->Generated);
}

TEST(GenerateOffers, TheRulesTraceEveryStepToTheirSink) {
    LoadedWorld world(TwoSkillWorld(), LoadedWorld::Texts::Shipped);
    std::vector<std::string> lines;
    const LevelUpRules traced(world.Db(), [&](std::string_view text) { lines.emplace_back(text); });
    THeroItem hero(&traced);
    hero.HeroClass = 1;
    hero.GenerateOffers();

    uint32_t state = 0;
    Rand(state, 100);
    const std::string afterAttribute = Hex8(state);
    Rand(state, 20);
    const std::string afterFirstSkill = Hex8(state);
    const uint32_t secondRoll = Rand(state, 5);
    const std::string afterSecondSkill = Hex8(state);
    const std::vector<std::string> expected = {
        std::string(30, '-') + "\r\n",
        "GenAttr [00000000]: 10+30+20+40 => 69 (Spellpower)\r\n",
        "RndSeed = " + afterAttribute,
        "Gen New Skill[1]:\r\nHERO_SKILL_A=5%\r\nHERO_SKILL_B=15%\r\nChoice[18] = HERO_SKILL_B\r\n",
        "Upgrade Skill[2]:\r\nNot Choice\r\n",
        "RndSeed = " + afterFirstSkill,
        "Gen New Skill[2]:\r\nHERO_SKILL_A=5%\r\nChoice[" + std::to_string(secondRoll) + "] = HERO_SKILL_A\r\n",
        "RndSeed = " + afterSecondSkill,
        "Gen Perk[3] - standart\r\nNot Choice\r\n",
        "RndSeed = " + afterSecondSkill,
        "Gen Perk[3] - any\r\nNot Choice\r\n",
        "RndSeed = " + afterSecondSkill,
        "Gen Perk[4] - special\r\nNot Choice\r\n",
        "RndSeed = " + afterSecondSkill,
        "Gen Perk[4] - any\r\nNot Choice\r\n",
    };
    EXPECT_EQ(lines, expected);
}

TEST(GenAttr, ClassOutsideTheTablesIsARangeErrorAndLeavesTheNodeUndrawn) {
    LoadedWorld world(TwoSkillWorld());
    auto hero = world.Hero(0);
    EXPECT_THROW(hero->GenerateOffers(), RangeError);
    EXPECT_FALSE(hero->Generated);
    auto weightless = world.Hero(2);  // class 2 has no weights at all
    EXPECT_THROW(weightless->GenerateOffers(), RangeError);
}

// Six ordinary skills for class 1, a class perk of class 2 and a Learning skill.
MiniWorld SixSkillWorld() {
    MiniWorld w;
    for (int i = 1; i <= 6; ++i) w.Skill("HERO_SKILL_S" + std::to_string(i));
    w.Skill("HERO_SKILL_LEARNING");
    w.Perk("HERO_SKILL_OTHER_CLASS_PERK", "HERO_SKILL_S1", "SKILLTYPE_CLASS_PERK", 2);
    w.Perk("HERO_SKILL_SEAL_OF_PROTECTION", "HERO_SKILL_S2");
    w.Perk("HERO_SKILL_INSIGHTS", "HERO_SKILL_S3");
    MiniClass c{{25, 25, 25, 25}, {}};
    for (int i = 1; i <= 6; ++i) c.SkillWeights.emplace_back("HERO_SKILL_S" + std::to_string(i), 10);
    w.Classes[1] = c;
    return w;
}

TEST(GenerateOffers, SkillOffersFallBackToUpgradesAndSpendNoDrawWithoutCandidates) {
    LoadedWorld world(SixSkillWorld());
    struct Case {
        std::vector<int> masteries;  // of S1..S5
        int expectedSkillOffers;
    };
    const Case cases[] = {
        {{3, 3, 3, 3, 3}, 0},  // no free slot, nothing to upgrade: offers 1 and 2 empty
        {{1, 3, 3, 3, 3}, 1},  // one skill to upgrade: offer 2 stays empty
        {{1, 2, 3, 3, 3}, 2},  // two different upgrades
    };
    for (const Case& c : cases) {
        auto hero = world.Hero(1, 10, 0xCAFE);
        for (int i = 0; i < 5; ++i) world.Give(*hero, "HERO_SKILL_S" + std::to_string(i + 1), c.masteries[i]);
        hero->GenerateOffers();
        int offered = (hero->Offers[1] != -1) + (hero->Offers[2] != -1);
        EXPECT_EQ(offered, c.expectedSkillOffers);
        if (offered == 2) {
            EXPECT_NE(hero->Offers[1], hero->Offers[2]);
        }
        for (int i = 1; i <= offered; ++i) EXPECT_GT(hero->MasteryOf(hero->Offers[i]), 0);
        if (offered == 0) {
            uint32_t state = 0xCAFE;
            Rand(state, 100);
            EXPECT_EQ(hero->RndSeed, state);  // the attribute draw only
        }
    }
}

TEST(GenerateOffers, AClassPerkOfAnotherClassIsNeverOffered) {
    LoadedWorld world(SixSkillWorld());
    auto hero = world.Hero(1, 5);
    world.Give(*hero, "HERO_SKILL_S1");
    hero->UpdateUnlockedPerks();
    ASSERT_TRUE(hero->IsUnlocked(world.Code("HERO_SKILL_OTHER_CLASS_PERK")));
    hero->GenerateOffers();
    EXPECT_EQ(hero->Offers[3], -1);
    EXPECT_EQ(hero->Offers[4], -1);
}

TEST(TakeOffer, LearningDrawsTheMissingPointsOnly) {
    LoadedWorld world(SixSkillWorld());
    for (int alreadyHeld : {0, 3}) {
        auto hero = world.Hero(1, 8, 0x1234);
        world.Give(*hero, "HERO_SKILL_LEARNING", 2);
        hero->Learn.assign(alreadyHeld, Defence);
        hero->GenerateOffers();
        hero->ExpandChildren();
        THeroItem* child = hero->FirstChild();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->HeroLevel, 9);
        EXPECT_EQ(child->Learn.size(), 3u);  // level 9 at mastery 2: a point every 3 levels
        int learned = 0;
        for (int a = 0; a < kAttributeCount; ++a) learned += child->AttrPart(a, TAttrItem::LearnAttr);
        EXPECT_EQ(learned, 3 - alreadyHeld);
        uint32_t state = hero->RndSeed;
        for (int i = alreadyHeld; i < 3; ++i) Rand(state, 100);
        EXPECT_EQ(child->RndStart, state);
    }
}

TEST(TakeOffer, UnaDrawsOneExtraNumberAfterEveryOfferTaken) {
    LoadedWorld world(SixSkillWorld());
    auto una = world.Hero(1, 3, 0xBEEF);
    una->Nick = "Una";
    auto other = world.Hero(1, 3, 0xBEEF);
    una->GenerateAndExpand();
    other->GenerateAndExpand();
    EXPECT_EQ(una->Offers, other->Offers);  // the first level-up is the same
    THeroItem* u = una->FirstChild();
    THeroItem* o = other->FirstChild();
    uint32_t state = o->RndStart;
    SkipDraw(state);
    EXPECT_EQ(u->RndStart, state);
}

TEST(TakeOffer, PerkBonusesAndExtraDraws) {
    LoadedWorld world(SixSkillWorld());
    auto hero = world.Hero(1, 4, 77);
    world.Give(*hero, "HERO_SKILL_S2");
    world.Give(*hero, "HERO_SKILL_S3");
    hero->GenerateOffers();
    for (const char* perk : {"HERO_SKILL_SEAL_OF_PROTECTION", "HERO_SKILL_INSIGHTS"}) {
        hero->Offers[3] = world.Code(perk);
        hero->FreeChildren();
        THeroItem& child = hero->TakeOffer(3);
        bool seal = std::string(perk) == "HERO_SKILL_SEAL_OF_PROTECTION";
        EXPECT_EQ(child.AttrPart(Defence, TAttrItem::SkillAttr), seal ? 2 : 0);
        EXPECT_EQ(child.AttrPart(Spellpower, TAttrItem::SkillAttr), seal ? 0 : 2);
        uint32_t state = hero->RndSeed;
        if (!seal) SkipDraw(state);
        EXPECT_EQ(child.RndStart, state);
    }
}

TEST(TakeOffer, AnOfferThatCannotBeAddedIsADataErrorAndLeavesNoChild) {
    LoadedWorld world(SixSkillWorld());
    auto hero = world.Hero(1, 4, 5);
    world.Give(*hero, "HERO_SKILL_S1");
    world.Give(*hero, "HERO_SKILL_S2");
    hero->GenerateOffers();
    hero->Offers[3] = world.Code("HERO_SKILL_INSIGHTS");  // its skill S3 is not held
    EXPECT_THROW(hero->TakeOffer(3), DataError);
    EXPECT_FALSE(hero->HasChild(3));
}

TEST(GenerateOffers, ASecondDatabaseWithOtherCodesDoesNotDisturbOneInUse) {
    LoadedWorld first(SixSkillWorld());
    auto hero = first.Hero(1, 4, 0x77);
    first.Give(*hero, "HERO_SKILL_S2");
    hero->UpdateUnlockedPerks();
    auto expected = hero->DetachedCopy();
    expected->GenerateOffers();

    // Another catalogue, as a game-data import might bring: every skill type has another code.
    MiniWorld other = SixSkillWorld();
    std::reverse(other.SkillTypes.begin(), other.SkillTypes.end());
    LoadedWorld second(other);
    ASSERT_NE(second.Db().Codes().SkillType, first.Db().Codes().SkillType);

    hero->GenerateOffers();
    EXPECT_EQ(hero->Offers, expected->Offers);
    EXPECT_EQ(hero->RndSeed, expected->RndSeed);
    EXPECT_EQ(hero->MasteryIndexOf(first.Code("HERO_SKILL_S2")), 0);  // still a skill, at mastery 1
}

}  // namespace
}  // namespace tarvisk
