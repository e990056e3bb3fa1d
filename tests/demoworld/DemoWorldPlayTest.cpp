// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the level-1 demo heroes far beyond the demo levels with the program's own hero and
// level-up rules, on the generated data, to show the demo world gives the generator and the
// search realistic work: every offer drawn can be taken, perks are offered most of the time, and
// every class can reach its ultimate ability.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

// What a player aiming at the class's ultimate ability looks for: the ability itself and
// everything on its way (its requirements, theirs in turn, and the skills they belong to).
struct UltimatePath {
    int32_t Ultimate = -1;
    std::vector<int32_t> Steps;

    bool OnTheWay(int32_t id) const { return std::find(Steps.begin(), Steps.end(), id) != Steps.end(); }
};

UltimatePath PathToUltimate(const TRefArray& db, const LevelUpRules& rules, int heroClass) {
    UltimatePath path;
    for (const auto& entry : db.SkillEntries())
        if (entry->SkillType == db.Codes().UniqueType && entry->HeroClass == heroClass) path.Ultimate = entry->ID;
    std::vector<int32_t> toVisit = {path.Ultimate};
    while (!toVisit.empty()) {
        const TLinkItem* entry = db.Skill(toVisit.back());
        toVisit.pop_back();
        const LevelUpRules::Prerequisites* prerequisites = entry ? rules.PrerequisitesOf(*entry, heroClass) : nullptr;
        if (!prerequisites) continue;
        for (uint32_t i = 0; i < prerequisites->Count; ++i) {
            const int32_t id = rules.DependencyAt(prerequisites->First + i).Id;
            if (path.OnTheWay(id)) continue;
            path.Steps.push_back(id);
            toVisit.push_back(id);
            const TLinkItem* dependency = db.Skill(id);
            if (dependency && !IsNone(dependency->BasicSkillID) && !path.OnTheWay(dependency->BasicSkillID))
                path.Steps.push_back(dependency->BasicSkillID);
        }
    }
    return path;
}

struct GameResult {
    bool ReachedUltimate = false;
    int LevelUps = 0;
    int PerkOffers = 0;
};

// Plays one game of a hero from its saved state (its generator started elsewhere for each game)
// up to level 45 or its ultimate ability. Takes the ultimate ability, else a step on its path,
// else any other offer but a perk that would crowd a skill on the path; ties are broken by the
// game number. Every offer taken must be one the hero can take.
GameResult PlayOneGame(const DemoWorld& world, const std::string& file, int position, uint32_t game) {
    const std::unique_ptr<THeroArray> heroes = world.Heroes(file);
    THeroItem* hero = &(*heroes)[position];
    hero->RndStart ^= game * 0x9E3779B9u;
    const UltimatePath path = PathToUltimate(world.Db(), world.Rules(), hero->HeroClass);
    auto score = [&](int32_t id) {
        if (IsNone(id)) return -1;
        if (id == path.Ultimate) return 4;
        if (path.OnTheWay(id)) return 3;
        const TLinkItem* entry = world.Db().Skill(id);
        return entry && path.OnTheWay(entry->BasicSkillID) ? 1 : 2;
    };

    GameResult result;
    uint32_t taste = game + 1;
    for (int level = hero->HeroLevel + 1; level <= 45 && !hero->HasUltimate(); ++level) {
        hero->GenerateOffers();
        ++result.LevelUps;
        result.PerkOffers += !IsNone(hero->Offers[3]) + !IsNone(hero->Offers[4]);
        int best = 1;
        taste = taste * 1103515245u + 12345u;
        for (int k = 1; k <= kOffersPerLevelUp; ++k)
            if (score(hero->Offers[k]) > score(hero->Offers[best]) ||
                (score(hero->Offers[k]) == score(hero->Offers[best]) && (taste >> (k + 8)) & 1))
                best = k;
        if (IsNone(hero->Offers[best])) break;  // nothing offered at all: the hero cannot go on
        THeroItem* next = nullptr;
        EXPECT_NO_THROW(next = &hero->TakeOffer(best))
            << file << " hero " << position << " could not take " << hero->Offers[best];
        if (!next) break;
        hero = next;
    }
    result.ReachedUltimate = hero->HasUltimate();
    return result;
}

class DemoWorldPlay : public ::testing::Test {
protected:
    // The heroes of a demo list; a list without heroes would make every check below pass.
    int HeroCount(const std::string& file) {
        const int count = world_.Heroes(file)->Count();
        EXPECT_GT(count, 0) << file << " holds no heroes";
        return count;
    }

    DemoWorld world_;
};

TEST_F(DemoWorldPlay, EveryClassPlaysToHighLevelsAndCanReachItsUltimate) {
    const int heroes = HeroCount("Level1.h5z");
    for (int position = 0; position < heroes; ++position) {
        SCOPED_TRACE("Level1.h5z hero " + std::to_string(position));
        int reached = 0, levelUps = 0, perkOffers = 0;
        for (uint32_t game = 0; game < 40; ++game) {
            const GameResult r = PlayOneGame(world_, "Level1.h5z", position, game);
            reached += r.ReachedUltimate;
            levelUps += r.LevelUps;
            perkOffers += r.PerkOffers;
        }
        EXPECT_GT(reached, 0) << "never reached its ultimate ability";
        EXPECT_GT(perkOffers, levelUps) << "rarely offered perks";
    }
}

// The demo heroes start mid-way; whatever they are offered from there can be taken.
TEST_F(DemoWorldPlay, DemoHeroesCanTakeEveryOfferFromTheirSavedState) {
    const int heroes = HeroCount("Demo.h5z");
    for (int position = 0; position < heroes; ++position)
        for (uint32_t game = 0; game < 10; ++game) PlayOneGame(world_, "Demo.h5z", position, game);
}

}  // namespace
}  // namespace tarvisk
