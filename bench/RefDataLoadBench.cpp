// SPDX-License-Identifier: GPL-3.0-or-later
// How long loading the reference data takes: the demo world, generated beside the executables,
// is about the size of the game's data (hundreds of entries per list, a thousand linked files).

#include <benchmark/benchmark.h>

#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/refdata/RefArray.h"

namespace {

using namespace tarvisk;

void StartDemoWorld() {
    SetFolders(FoldersBeside(TARVISK_DEMO_WORLD_DIR));
    LanguageSet& languages = Languages();
    ReadLangIni(languages, LangRoot());
    ReadInterfaceTexts(languages, LangRoot());
    languages.LangId = 1;
}

// Load alone: the catalogue, the databases and every linked file; texts and pictures untouched.
void BM_LoadDemoWorld(benchmark::State& state) {
    StartDemoWorld();
    for (auto _ : state) {
        TRefArray refs;
        refs.Load();
        benchmark::DoNotOptimize(refs.SkillCount());
        if (!refs.LoadProblems().empty()) state.SkipWithError(refs.LoadProblems().front().Text().c_str());
    }
}
BENCHMARK(BM_LoadDemoWorld)->Unit(benchmark::kMillisecond);

// Load and then the first use of every skill name and description in all three languages, as a
// window filling its lists would.
void BM_LoadDemoWorldAndReadSkillTexts(benchmark::State& state) {
    StartDemoWorld();
    for (auto _ : state) {
        TRefArray refs;
        refs.Load();
        size_t characters = 0;
        for (const auto& entry : refs.SkillEntries()) {
            for (const TTextItem& name : entry->Names) characters += name.TextOf(1).size();
            for (const TTextItem& text : entry->Descriptions) characters += text.TextOf(1).size();
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(BM_LoadDemoWorldAndReadSkillTexts)->Unit(benchmark::kMillisecond);

// The generator's hot lookup.
void BM_SkillLookup(benchmark::State& state) {
    StartDemoWorld();
    TRefArray refs;
    refs.Load();
    int32_t count = refs.SkillCount();
    int32_t code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refs.Skill(code));
        code = code + 7 < count + 3 ? code + 7 : -1;
    }
}
BENCHMARK(BM_SkillLookup);

}  // namespace

BENCHMARK_MAIN();
