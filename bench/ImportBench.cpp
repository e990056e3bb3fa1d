// SPDX-License-Identifier: GPL-3.0-or-later
// The game-data import on a game-sized installation: the demo world grown by numbered relics to
// a few thousand pictures, with tens of thousands of files nobody refers to, as the game's
// archives hold. The target is well under a minute on one core.
//
//   bench_import [--relics N] [--filler N] [google benchmark options]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>

#include "core/foundation/Languages.h"
#include "core/import/GameImport.h"
#include "tools/demoworld/DemoWorld.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvisk;

int gRelics = 3000;
int gFiller = 40000;
fs::path gPlace;

fs::path Game() { return gPlace / "game"; }
fs::path ProgramFolder() { return gPlace / "program"; }

void Import(benchmark::State& state, unsigned threads) {
    ImportOptions options;
    options.GameFolder = Game();
    options.OutputFolder = gPlace / "out";
    LanguageSet languages;
    ReadLangIni(languages, ProgramFolder() / "Local");
    options.Languages = languages.Params;
    options.ProgramDataFolder = ProgramFolder() / "Common";
    options.ProgramLangRoot = ProgramFolder() / "Local";
    options.Threads = threads;
    ImportReport report;
    for (auto _ : state) {
        report = ImportGameData(options);
        if (report.Outcome != ImportOutcome::Completed) state.SkipWithError(report.Failure.c_str());
    }
    state.counters["entries"] = static_cast<double>(report.Entries);
    state.counters["pictures"] = report.Pictures;
    state.counters["texts"] = report.Texts;
    state.counters["skipped"] = static_cast<double>(report.Skips.size());
}

// The picture decoding on the importing thread alone: what one core does.
void BM_ImportOneCore(benchmark::State& state) { Import(state, 1); }
BENCHMARK(BM_ImportOneCore)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

// Pictures decoded on one thread per processor.
void BM_ImportAllCores(benchmark::State& state) { Import(state, 0); }
BENCHMARK(BM_ImportAllCores)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--relics") == 0 && i + 1 < argc) gRelics = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--filler") == 0 && i + 1 < argc) gFiller = std::atoi(argv[++i]);
        else rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    gPlace = fs::temp_directory_path() / ("tarvisk-import-bench-" + std::to_string(::getpid()));
    std::cerr << "Writing a game installation with " << gRelics << " relics and " << gFiller
              << " unreferenced files...\n";
    const demoworld::DemoWorldWritten written = demoworld::WriteDemoWorld({ProgramFolder(), Game(), gRelics, gFiller});
    std::cerr << "  " << written.Pictures << " pictures\n";
    // The program's own language files, as the build puts them beside the program.
    fs::copy(TARVISK_LANG_DIR, ProgramFolder() / "Local",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(gPlace, ec);
    return 0;
}
