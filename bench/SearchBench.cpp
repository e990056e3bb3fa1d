// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the skill-path search walks, and how much memory it holds: a whole search without a
// match from the level-1 demo hero of each class, 8 and 10 levels deep, on one thread and on all
// the machine's cores side by side. The target is an id the database does not know: such a
// target never counts as out of reach and is never taken, so nothing is pruned and every node of
// every pass is tested. "nodes/s" is by the clock on the wall; "nodes/cpu_s" per second of
// processor time, summed over the threads (the CPU column likewise). Beside it, searches with
// real targets, cut and exhaustive (BM_CutAgainstExhaustive), and what testing a real target
// costs per node in the exhaustive walk (BM_RealTargetsPerNode), and every target of the data
// searched as a player would (BM_EveryTargetOfTheData).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/foundation/Folders.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/hero/HeroArray.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "core/search/HeroSearch.h"

namespace {

using namespace tarvisk;

struct DemoWorld {
    std::unique_ptr<TRefArray> Db;
    std::unique_ptr<LevelUpRules> Rules;
    std::filesystem::path Level1File;
};

const DemoWorld& World() {
    static const DemoWorld world = [] {
        SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
        DemoWorld w;
        w.Db = std::make_unique<TRefArray>();
        w.Db->Load();
        w.Rules = std::make_unique<LevelUpRules>(*w.Db);
        w.Level1File = ProgramFolder() / "Demo" / "Level1.h5z";
        return w;
    }();
    return world;
}

// The process's peak resident memory in MiB (VmHWM), 0 when unknown.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The level-1 demo heroes as the window has them after loading.
std::unique_ptr<THeroArray> Level1Heroes(const DemoWorld& world) {
    auto heroes = std::make_unique<THeroArray>(world.Rules.get());
    heroes->LoadFromIni(IniFile(world.Level1File));
    heroes->UpdateAllUnlockedPerks();
    return heroes;
}

// The level-1 demo heroes, the one of the class (the last, should there be several) with its
// first level drawn and expanded as when the window selects it; Hero is nullptr without one.
struct ClassHero {
    std::unique_ptr<THeroArray> Heroes;
    THeroItem* Hero = nullptr;
};

ClassHero Level1HeroOfClass(const DemoWorld& world, int heroClass) {
    ClassHero found{Level1Heroes(world)};
    for (int i = 0; i < found.Heroes->Count(); ++i)
        if ((*found.Heroes)[i].HeroClass == heroClass) found.Hero = &(*found.Heroes)[i];
    if (found.Hero) found.Hero->GenerateAndExpand();
    return found;
}

// A search on one thread from the first level-1 demo hero (of class 1), set up as the window sets
// it up; the heroes are kept for as long as the search.
struct FirstHeroSearch {
    std::unique_ptr<THeroArray> Heroes;
    std::unique_ptr<THeroSearch> Search;
};

FirstHeroSearch SearchFromFirstHero(const DemoWorld& world, bool exhaustive, int mastery, int32_t target, int depth) {
    FirstHeroSearch s{Level1Heroes(world), std::make_unique<THeroSearch>(*world.Db)};
    THeroItem& hero = (*s.Heroes)[0];
    hero.GenerateAndExpand();
    s.Search->SetThreads(1);
    s.Search->SetExhaustive(exhaustive);
    s.Search->Setup(hero, mastery, target, hero.HeroLevel, depth);
    return s;
}

void BM_FullSearchWithoutMatch(benchmark::State& state) {
    const DemoWorld& world = World();
    const int heroClass = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    const int32_t unknownTarget = world.Db->SkillCount() + 1;

    SearchCount tested = 0;
    double cpuSeconds = 0;  // of the whole process: all the search's threads
    for (auto _ : state) {
        state.PauseTiming();
        const ClassHero prepared = Level1HeroOfClass(world, heroClass);
        THeroItem* hero = prepared.Hero;
        if (!hero) {
            state.SkipWithError("no level-1 demo hero of this class");
            return;
        }
        THeroSearch search(*world.Db);
        search.SetThreads(threads);
        search.Setup(*hero, 0, unknownTarget, hero->HeroLevel, depth);
        state.ResumeTiming();

        const std::clock_t cpuBefore = std::clock();
        if (search.Run().Found) state.SkipWithError("the search found a node");
        cpuSeconds += static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        tested += search.TotalTested();
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kIsRate);
    // Per second of processor time: what one core does, whatever else the machine is busy with.
    state.counters["nodes/cpu_s"] = cpuSeconds > 0 ? static_cast<double>(tested) / cpuSeconds : 0;
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_FullSearchWithoutMatch)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {8, 10}, {1, THeroSearch::DefaultThreads()}})
    ->ArgNames({"class", "depth", "threads"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The searches a player planning a build runs, cut and exhaustive side by side on one thread:
// 0, a level-1 hero's own class's ultimate ability; 1, a skill at mastery 3 with two more skills
// wanted at mastery 3; 2, a new skill at mastery 1, found within the first levels. The hero is
// the level-1 demo hero of class 1; targets and wanted skills are its data's own.
struct PlannedSearch {
    int32_t Target;
    int Mastery;
    std::vector<int32_t> WantedAtMastery3;
};

PlannedSearch Planned(const DemoWorld& world, int which) {
    const auto& skills = world.Rules->NewSkillCandidates(1);
    switch (which) {
        case 0: return {world.Db->ClassUltimate(1), 0, {}};
        case 1: return {skills[0].Id, 2, {skills[1].Id, skills[2].Id}};
        default: return {skills[0].Id, 0, {}};
    }
}

void BM_CutAgainstExhaustive(benchmark::State& state) {
    const DemoWorld& world = World();
    const PlannedSearch planned = Planned(world, static_cast<int>(state.range(0)));
    const int depth = static_cast<int>(state.range(1));
    const bool exhaustive = state.range(2) != 0;

    SearchCount tested = 0, cut = 0, made = 0;
    bool found = false;
    for (auto _ : state) {
        state.PauseTiming();
        const FirstHeroSearch prepared = SearchFromFirstHero(world, exhaustive, planned.Mastery, planned.Target, depth);
        THeroSearch& search = *prepared.Search;
        for (int32_t wanted : planned.WantedAtMastery3) search.AddCondition(wanted, 2, MustHave);
        state.ResumeTiming();

        found = search.Run().Found;
        tested += search.TotalTested();
        cut += search.TotalCut();
        made += search.TotalMade();
    }
    state.counters["found"] = found;
    state.counters["tested"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kAvgIterations);
    state.counters["cut"] = benchmark::Counter(static_cast<double>(cut), benchmark::Counter::kAvgIterations);
    state.counters["made"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["tested/s"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kIsRate);
    state.counters["made/s"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate);
}
// The exhaustive walk 16 levels deep takes about a quarter of an hour for the ultimate ability:
// it runs at depth 12 only.
BENCHMARK(BM_CutAgainstExhaustive)
    ->ArgsProduct({{0, 1, 2}, {12}, {1, 0}})
    ->ArgsProduct({{0, 1, 2}, {16}, {0}})
    ->ArgNames({"search", "depth", "exhaustive"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The cost of real targets per node: every "next" of an exhaustive search on one thread, until
// it has nothing more, from the level-1 demo hero of class 1, 10 levels deep. 0, the unknown
// target of BM_FullSearchWithoutMatch (nothing to test); 1, the class's ultimate ability, whose
// test goes through the class's requirements; 2, a perk with prerequisites (nested ones where
// the class has such a perk); 3, no target and a filter of two wanted skills (one at mastery 2)
// and two unwanted ones. "tested/s" is by the clock on the wall, "tested/cpu_s" per second of processor
// time.
struct FilteredSearch {
    int32_t Target = -1;
    TMemArray Conditions;
};

// A perk a hero of the class can get only after others: the first whose prerequisites name a
// perk with prerequisites itself, else the first with prerequisites.
int32_t PerkWithPrerequisites(const DemoWorld& world, int heroClass) {
    const LevelUpRules& rules = *world.Rules;
    auto dependencies = [&](int32_t id) {
        const LevelUpRules::Prerequisites* p = rules.PrerequisitesOf(*world.Db->Skill(id), heroClass);
        return p && p->Verdict == LevelUpRules::PrerequisiteVerdict::WhenAllTaken && p->Count > 0 ? p : nullptr;
    };
    int32_t first = -1;
    for (const auto& entry : world.Db->SkillEntries()) {
        if (IsNone(entry->ID) || entry->SkillType == world.Db->Codes().SkillType ||
            entry->SkillType == world.Db->Codes().UniqueType)
            continue;
        if (const LevelUpRules::Prerequisites* p = dependencies(entry->ID)) {
            if (first == -1) first = entry->ID;
            for (uint32_t i = 0; i < p->Count; ++i)
                if (dependencies(rules.DependencyAt(p->First + i).Id)) return entry->ID;
        }
    }
    return first;
}

FilteredSearch Filtered(const DemoWorld& world, int which) {
    const auto& skills = world.Rules->NewSkillCandidates(1);
    switch (which) {
        case 0: return {world.Db->SkillCount() + 1, {}};
        case 1: return {world.Db->ClassUltimate(1), {}};
        case 2: return {PerkWithPrerequisites(world, 1), {}};
        default: {
            auto row = [&](size_t skill, int32_t levelIndex, uint8_t state) {
                return TFilterRow{levelIndex, world.Db->Skill(skills[skill].Id), state, state};
            };
            return {-1, {row(0, 1, MustHave), row(1, 0, MustHave), row(2, 0, MustNotHave), row(3, 0, MustNotHave)}};
        }
    }
}

void BM_RealTargetsPerNode(benchmark::State& state) {
    const DemoWorld& world = World();
    const FilteredSearch filtered = Filtered(world, static_cast<int>(state.range(0)));
    if (filtered.Target == -1 && filtered.Conditions.empty()) {
        state.SkipWithError("the demo world has no such perk");
        return;
    }
    SearchCount tested = 0, matches = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const FirstHeroSearch prepared = SearchFromFirstHero(world, true, 0, filtered.Target, 10);
        THeroSearch& search = *prepared.Search;
        search.AddConditions(filtered.Conditions);
        state.ResumeTiming();

        const std::clock_t cpuBefore = std::clock();
        while (search.Run().Found) ++matches;
        cpuSeconds += static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        tested += search.TotalTested();
    }
    state.counters["tested"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kAvgIterations);
    state.counters["matches"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kAvgIterations);
    state.counters["tested/s"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kIsRate);
    state.counters["tested/cpu_s"] = cpuSeconds > 0 ? static_cast<double>(tested) / cpuSeconds : 0;
}
BENCHMARK(BM_RealTargetsPerNode)
    ->DenseRange(0, 3)
    ->ArgNames({"target"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// Every target a player could name, searched as the window searches it: each skill of the data at
// each mastery and each perk and ultimate ability, from the level-1 demo hero of a class, 20
// levels deep, cut, on one thread. How many answer (a match, or the proof that there is none, or
// the walk's end) within a second of processor time, and the slowest; a search still going after
// kGiveUpSeconds is stopped and counted as over.
constexpr double kGiveUpSeconds = 30;

struct TargetOutcome {
    double Seconds = 0;  // processor time of the run
    bool Over = false;   // stopped after kGiveUpSeconds
};

TargetOutcome SearchOnce(THeroSearch& search) {
    std::atomic<bool> done{false};
    // A watch that stops a search running far too long, so that the table always ends.
    std::thread watch([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kGiveUpSeconds);
        while (!done.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done.load()) search.RequestStop();
    });
    const std::clock_t before = std::clock();
    const SearchResult result = search.Run();
    const double seconds = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    done = true;
    watch.join();
    return {seconds, result.Stopped};
}

void BM_EveryTargetOfTheData(benchmark::State& state) {
    const DemoWorld& world = World();
    const int heroClass = static_cast<int>(state.range(0));
    const TRefArray& db = *world.Db;
    int targets = 0, withinASecond = 0, over = 0, proved = 0;
    double slowest = 0, total = 0;
    int32_t slowestId = -1, slowestMastery = 0;
    for (auto _ : state) {
        for (const auto& entry : db.SkillEntries()) {
            if (IsNone(entry->ID) || db.Skill(entry->ID) != entry.get()) continue;
            const int masteries = entry->SkillType == db.Codes().SkillType ? kMaxMastery : 1;
            for (int mastery = 0; mastery < masteries; ++mastery) {
                const ClassHero prepared = Level1HeroOfClass(world, heroClass);
                THeroItem* hero = prepared.Hero;
                if (!hero) {
                    state.SkipWithError("no level-1 demo hero of this class");
                    return;
                }
                THeroSearch search(db);
                search.SetThreads(1);
                search.Setup(*hero, mastery, entry->ID, hero->HeroLevel, 20);
                proved += search.Impossible() ? 1 : 0;
                const TargetOutcome outcome = SearchOnce(search);
                ++targets;
                total += outcome.Seconds;
                withinASecond += outcome.Seconds <= 1 && !outcome.Over ? 1 : 0;
                over += outcome.Over ? 1 : 0;
                if (outcome.Seconds > slowest) {
                    slowest = outcome.Seconds;
                    slowestId = entry->ID;
                    slowestMastery = mastery;
                }
            }
        }
    }
    state.counters["targets"] = targets;
    state.counters["within_1s"] = withinASecond;
    state.counters["proved"] = proved;
    state.counters["over_30s"] = over;
    state.counters["slowest_s"] = slowest;
    state.counters["slowest_id"] = slowestId;
    state.counters["slowest_mastery"] = slowestMastery;
    state.counters["total_s"] = total;
}
BENCHMARK(BM_EveryTargetOfTheData)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"class"})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
