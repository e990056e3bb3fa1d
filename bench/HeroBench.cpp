// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the development tree grows: drawing a node's offers and building its children is the
// unit of work of the search. Every class of the demo world, from level 1, a few levels deep.

#include <benchmark/benchmark.h>

#include "core/foundation/Folders.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"

namespace {

using namespace tarvisk;

const TRefArray& LoadedDemoData() {
    static TRefArray db;
    SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
    db.Load();
    return db;
}

struct DemoWorld {
    const TRefArray& db = LoadedDemoData();
    LevelUpRules rules{db};  // computed from the loaded data
};

const DemoWorld& World() {
    static DemoWorld world;
    return world;
}

// Grows the subtree to the depth, freeing each finished subtree as the search does.
int64_t Grow(THeroItem& node, int depth) {
    node.GenerateAndExpand();
    int64_t nodes = 1;
    if (depth > 1)
        for (THeroItem* child = node.FirstChild(); child; child = child->NextSibling())
            nodes += Grow(*child, depth - 1);
    node.FreeChildren();
    return nodes;
}

void BM_GenerateAndExpand(benchmark::State& state) {
    const int heroClass = static_cast<int>(state.range(0));
    const int depth = static_cast<int>(state.range(1));
    int64_t nodes = 0;
    for (auto _ : state) {
        THeroItem hero(&World().rules);
        hero.Nick = "Bench";
        hero.HeroClass = heroClass;
        hero.RndStart = 0x2468ACE0u + static_cast<uint32_t>(heroClass);
        nodes += Grow(hero, depth);
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateAndExpand)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {6}})
    ->ArgNames({"class", "depth"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
