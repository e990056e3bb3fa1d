// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the skill-path search walks, and how much memory it holds: a whole search without a
// match from the level-1 demo hero of each class, 8 and 10 levels deep, on one thread and on all
// the machine's cores side by side. The target is an id the database does not know: such a
// target never counts as out of reach and is never taken, so nothing is pruned and every node of
// every pass is tested. "nodes/s" is by the clock on the wall; "nodes/cpu_s" per second of
// processor time, summed over the threads (the CPU column likewise).

#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>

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

}  // namespace

BENCHMARK_MAIN();
