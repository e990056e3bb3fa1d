// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the skill-path search walks, and how much memory it holds: a whole search without a
// match from the level-1 demo hero of each class, 8 and 10 levels deep, on one thread and on all
// the machine's cores side by side. The target is an id the database does not know: such a
// target never counts as out of reach and is never taken, so nothing is pruned and every node of
// every pass is tested. "nodes/s" is by the clock on the wall; "nodes/cpu_s" per second of
// processor time, summed over the threads (the CPU column likewise). Beside it, searches with
// real targets, cut and exhaustive (BM_CutAgainstExhaustive).

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Folders.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"
#include "hero/HeroArray.h"
#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"
#include "search/HeroSearch.h"

namespace {

using namespace tarvisk;

struct DemoWorld {
    std::unique_ptr<TRefArray> Db;
    std::unique_ptr<LevelUpRules> Rules;
    std::string Level1File;
};

const DemoWorld& World() {
    static const DemoWorld world = [] {
        SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
        DemoWorld w;
        w.Db = std::make_unique<TRefArray>();
        w.Db->Load();
        w.Rules = std::make_unique<LevelUpRules>(*w.Db);
        w.Level1File = (ProgramFolder() / "Demo" / "Level1.h5z").string();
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
        THeroArray heroes(world.Rules.get());
        heroes.LoadFromIni(IniFile(world.Level1File));
        heroes.UpdateAllUnlockedPerks();
        THeroItem* hero = nullptr;
        for (int i = 0; i < heroes.Count(); ++i)
            if (heroes[i].HeroClass == heroClass) hero = &heroes[i];
        if (!hero) {
            state.SkipWithError("no level-1 demo hero of this class");
            return;
        }
        hero->GenerateAndExpand();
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
        THeroArray heroes(world.Rules.get());
        heroes.LoadFromIni(IniFile(world.Level1File));
        heroes.UpdateAllUnlockedPerks();
        THeroItem& hero = heroes[0];
        hero.GenerateAndExpand();
        THeroSearch search(*world.Db);
        search.SetThreads(1);
        search.SetExhaustive(exhaustive);
        search.Setup(hero, planned.Mastery, planned.Target, hero.HeroLevel, depth);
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

}  // namespace

BENCHMARK_MAIN();
