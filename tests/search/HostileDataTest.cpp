// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged skill data cannot crash the search: ultimate abilities whose requirements lead back to
// themselves are told as a load problem and can never be reached, by the cut walk and the
// exhaustive one, as the target or as a wanted entry; a prerequisite chain deeper than a stack
// holds is searched without recursing along it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "core/search/HeroSearch.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniWorld;

// Class 1 holds its class skill K and may learn A; the ultimate abilities U1 (class 1) and U2
// (class 2) need what each row says.
struct CircleCase {
    const char* Label;
    std::vector<std::string> U1Needs;  // for class 1
    std::vector<std::string> U2Needs;  // for class 2
    std::string Problem;               // the load problem told
};

MiniWorld CircleWorld(const CircleCase& c) {
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1);
    w.Skill("HERO_SKILL_A");
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_U1", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 1).Require(1, c.U1Needs);
    w.Perk("HERO_SKILL_U2", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 2).Require(2, c.U2Needs);
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}}};
    return w;
}

struct Asked {
    const char* Label;
    bool AsTarget;  // the ability is the target; otherwise a wanted entry without a target
    bool Exhaustive;
    int Threads;
};

TEST(HostileData, UltimateAbilitiesRequiredInACircleAreToldAndNeverReached) {
    const std::vector<CircleCase> cases = {
        {"an ability among its own requirements",
         {"HERO_SKILL_PA", "HERO_SKILL_U1"},
         {},
         "The ultimate ability HERO_SKILL_U1 requires itself"},
        {"two abilities requiring each other",
         {"HERO_SKILL_U2"},
         {"HERO_SKILL_U1"},
         "The ultimate abilities HERO_SKILL_U1 and HERO_SKILL_U2 require each other"},
    };
    const std::vector<Asked> asked = {
        {"target, cut", true, false, 1},
        {"target, exhaustive", true, true, 1},
        {"target, exhaustive on two threads", true, true, 2},
        {"wanted, cut", false, false, 1},
        {"wanted, exhaustive", false, true, 1},
        {"wanted, exhaustive on two threads", false, true, 2},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.Label);
        LoadedWorld world(CircleWorld(c));
        ASSERT_EQ(world.Db().LoadProblems().size(), 1u);
        EXPECT_EQ(world.Db().LoadProblems()[0].Message, c.Problem);
        EXPECT_NE(world.Db().LoadProblems()[0].Text().find("Skills.xdb"), std::string::npos);

        const int32_t u1 = world.Code("HERO_SKILL_U1");
        for (const Asked& a : asked) {
            SCOPED_TRACE(a.Label);
            auto hero = world.Hero(1, 1, 0x5EED, {"HERO_SKILL_K"});
            EXPECT_FALSE(hero->CanStillReachId(u1));
            hero->GenerateAndExpand();
            THeroSearch search(world.Db());
            search.SetExhaustive(a.Exhaustive);
            search.SetThreads(a.Threads);
            search.SetThreadedPassDepth(2);
            search.Setup(*hero, 0, a.AsTarget ? u1 : -1, hero->HeroLevel, 6);
            if (!a.AsTarget) search.AddCondition(u1, 0, MustHave);
            const SearchResult result = search.Run();
            EXPECT_FALSE(result.Found);
            EXPECT_FALSE(result.Stopped);
            // The cut walk proves it before it walks.
            EXPECT_EQ(result.Never.What,
                      a.Exhaustive ? Impossibility::Kind::None : Impossibility::Kind::RequirementCycle);
        }
    }
}

// The work on a thread with the stack Windows gives a program's main thread (1 MiB).
void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1 << 20);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(HostileData, APrerequisiteChainDeeperThanAStackIsSearchedWithoutRecursing) {
    // P0 needs P1, which needs P2, ... down to the last: all perks of A, which class 1 may learn.
    constexpr int kChain = 20000;
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1);
    w.Skill("HERO_SKILL_A");
    for (int k = 0; k < kChain; ++k) {
        w.Perk("HERO_SKILL_P" + std::to_string(k), "HERO_SKILL_A");
        if (k + 1 < kChain) w.Require(1, {"HERO_SKILL_P" + std::to_string(k + 1)});
    }
    w.Classes[1] = {{25, 25, 25, 25}, {{"HERO_SKILL_A", 10}}};
    LoadedWorld world(w);
    EXPECT_TRUE(world.Db().LoadProblems().empty());

    const int32_t top = world.Code("HERO_SKILL_P0");
    for (bool asTarget : {true, false}) {
        SCOPED_TRACE(asTarget ? "target" : "wanted");
        auto hero = world.Hero(1, 1, 0x5EED, {"HERO_SKILL_K", "HERO_SKILL_A"});
        hero->GenerateAndExpand();
        SearchResult result;
        OnSmallStack([&] {
            THeroSearch search(world.Db());
            search.SetThreads(1);
            search.Setup(*hero, 0, asTarget ? top : -1, hero->HeroLevel, 3);
            if (!asTarget) search.AddCondition(top, 0, MustHave);
            result = search.Run();
        });
        EXPECT_FALSE(result.Found);
        EXPECT_FALSE(result.Stopped);
    }
}

}  // namespace
}  // namespace tarvisk
