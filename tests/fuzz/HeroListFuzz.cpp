// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry for the hero list file: the bytes are a hero list file, loaded as the program loads
// one, reported, and its first heroes' trees grown and searched. A refused file is fine; a crash,
// undefined behaviour, an error of an unexpected kind or work that grows with a number inside
// the file (libFuzzer's time and memory limits) is a fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/foundation/Errors.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroListFile.h"
#include "core/report/Report.h"
#include "protocol/ScanState.h"
#include "tests/fuzz/FuzzWorld.h"

using namespace tarvisk;

namespace {

struct LoadedWorld {
    TRefArray Db;
    std::unique_ptr<LevelUpRules> Rules;
    LoadedWorld() {
        fuzz::WriteWorldData();
        Db.Load();
        Rules = std::make_unique<LevelUpRules>(Db);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LoadedWorld world;
    const auto path = fuzz::WriteInput("input.h5z", data, size);
    HeroListContents list;
    scan::ScanState state;
    try {
        list = LoadHeroListFile(path, *world.Rules, state);
        ReportText(state.GameDay(), list.Heroes.get(), list.Towns.get(), list.Weeks.get());
    } catch (const TarviskError&) {
        return 0;
    }
    for (int i = 0; i < std::min(list.Heroes->Count(), 2); ++i) fuzz::GrowAndSearch((*list.Heroes)[i], world.Db);
    return 0;
}
