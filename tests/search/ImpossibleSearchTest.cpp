// SPDX-License-Identifier: GPL-3.0-or-later
// Searches on the demo world that no level-up can ever satisfy: the cut walk proves it before it
// walks a node and says why in the player's words; the exhaustive walk, where it ends, finds
// nothing either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Languages.h"
#include "core/refdata/RefArray.h"
#include "core/search/HeroSearch.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

struct Mark {
    const char* Name;  // HERO_SKILL_...
    int LevelIndex;
    uint8_t State;
};

struct ImpossibleCase {
    const char* Label;
    const char* File;
    int Hero;
    const char* Target;  // nullptr: no target
    int Mastery;
    std::vector<Mark> Marks;
    const char* Reason;  // in the first language
};

// Level1.h5z's hero 0 is Hedda, a level-1 Warden holding Vigil and Command (Novice); Demo.h5z's
// hero 0 is Corvin, a Warden with Command at mastery 3 and Drilled Ranks among his perks.
const std::vector<ImpossibleCase>& Cases() {
    static const std::vector<ImpossibleCase> cases = {
        {"a skill the class is never offered",
         "Level1.h5z",
         0,
         "HERO_SKILL_FLAME_LORE",
         2,
         {},
         "A Warden is never offered Flame Lore (Novice), so Flame Lore (Master) cannot be reached"},
        {"a perk of such a skill",
         "Level1.h5z",
         0,
         "HERO_SKILL_KINDLING",
         0,
         {},
         "A Warden is never offered Flame Lore (Novice), so Kindling cannot be reached"},
        {"a wanted perk of such a skill",
         "Level1.h5z",
         0,
         nullptr,
         0,
         {{"HERO_SKILL_KINDLING", 0, MustHave}},
         "A Warden is never offered Flame Lore (Novice), so Kindling cannot be reached"},
        {"another class's class skill, the class slot taken",
         "Level1.h5z",
         0,
         "HERO_SKILL_WILDSIGHT",
         0,
         {},
         "No skill slot is left for Wildsight (Novice), so Wildsight (Novice) cannot be reached"},
        {"another class's class perk",
         "Level1.h5z",
         0,
         "HERO_SKILL_STARGAZER",
         0,
         {},
         "A Warden is never offered Stargazer, so Stargazer cannot be reached"},
        {"the target's lower mastery unwanted",
         "Level1.h5z",
         0,
         "HERO_SKILL_WARD_LORE",
         2,
         {{"HERO_SKILL_WARD_LORE", 0, MustNotHave}},
         "The filter forbids Ward Lore (Novice), which Ward Lore (Master) needs"},
        {"the target itself unwanted",
         "Level1.h5z",
         0,
         "HERO_SKILL_WARD_LORE",
         1,
         {{"HERO_SKILL_WARD_LORE", 1, MustNotHave}},
         "The filter forbids the target Ward Lore (Adept) itself"},
        {"a prerequisite unwanted",
         "Level1.h5z",
         0,
         "HERO_SKILL_QUARTERMASTER",
         0,
         {{"HERO_SKILL_RALLYING_CALL", 0, MustNotHave}},
         "The filter forbids Rallying Call, which Quartermaster needs"},
        {"an ultimate ability's skill unwanted on the way",
         "Level1.h5z",
         0,
         "HERO_SKILL_ETERNAL_VIGIL",
         0,
         {{"HERO_SKILL_COMMAND", 1, MustNotHave}},
         "The filter forbids Command (Adept), which Eternal Vigil needs"},
        {"two masteries of one skill wanted",
         "Level1.h5z",
         0,
         nullptr,
         0,
         {{"HERO_SKILL_WARD_LORE", 1, MustHave}, {"HERO_SKILL_WARD_LORE", 2, MustHave}},
         "Ward Lore (Master) and Ward Lore (Adept) cannot be held at once"},
        {"more new skills than free slots",
         "Level1.h5z",
         0,
         nullptr,
         0,
         {{"HERO_SKILL_PATHFINDING", 0, MustHave},
          {"HERO_SKILL_SIEGECRAFT", 0, MustHave},
          {"HERO_SKILL_FORTUNE", 0, MustHave},
          {"HERO_SKILL_LEARNING", 0, MustHave},
          {"HERO_SKILL_BLADEWORK", 0, MustHave}},
         "The search needs 5 new skills at once, but only 4 skill slots are free"},
        {"four perks of one skill",
         "Level1.h5z",
         0,
         nullptr,
         0,
         {{"HERO_SKILL_RALLYING_CALL", 0, MustHave},
          {"HERO_SKILL_DRILLED_RANKS", 0, MustHave},
          {"HERO_SKILL_QUARTERMASTER", 0, MustHave},
          {"HERO_SKILL_KNIGHTLY_CHARGE", 0, MustHave}},
         "The search needs more perks of Command (Master) than it can hold"},
        {"a perk taken already",
         "Demo.h5z",
         0,
         "HERO_SKILL_DRILLED_RANKS",
         0,
         {},
         "The hero has Drilled Ranks already: it cannot be taken again"},
        {"a mastery passed",
         "Demo.h5z",
         0,
         "HERO_SKILL_COMMAND",
         1,
         {},
         "The hero already holds Command (Master), so Command (Adept) cannot be reached any more"},
        {"a perk at a mastery it has not",
         "Level1.h5z",
         0,
         "HERO_SKILL_KEEN_EDGE",
         1,
         {},
         "The target cannot be taken at that mastery"},
    };
    return cases;
}

TEST(ImpossibleSearch, IsProvedBeforeANodeIsWalkedAndToldInThePlayersWords) {
    DemoWorld world;
    const TRefArray& db = world.Db();
    for (const ImpossibleCase& c : Cases()) {
        SCOPED_TRACE(c.Label);
        auto heroes = world.Heroes(c.File);
        THeroItem& hero = (*heroes)[c.Hero];
        hero.GenerateAndExpand();
        for (bool exhaustive : {false, true}) {
            SCOPED_TRACE(exhaustive ? "exhaustive" : "cut");
            THeroSearch search(db);
            search.SetThreads(1);
            search.SetExhaustive(exhaustive);
            // The exhaustive walk only as deep as it ends in a moment.
            search.Setup(hero, c.Mastery, c.Target ? db.SkillCode(c.Target) : -1, hero.HeroLevel, exhaustive ? 4 : 20);
            for (const Mark& mark : c.Marks) search.AddCondition(db.SkillCode(mark.Name), mark.LevelIndex, mark.State);
            const SearchResult result = search.Run();
            EXPECT_FALSE(result.Found);
            EXPECT_FALSE(result.Stopped);
            if (exhaustive) {
                EXPECT_FALSE(result.Never);
                continue;
            }
            EXPECT_EQ(SearchNeverText(result.Never, db, hero.HeroClass, Languages().Current()), c.Reason);
            EXPECT_EQ(search.TotalMade(), 0u);
            EXPECT_EQ(search.TotalTested(), 0u);
            EXPECT_EQ(search.Run(), result);  // "next" says the same
        }
    }
}

}  // namespace
}  // namespace tarvisk
