// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry for the data folder readers: the first byte picks the file the rest replaces (the
// type catalogue, the skill table or the hero-class table) in a small good world; the folder is
// loaded as the program loads it, and a hero of each of two classes grows its tree and searches.
// Load problems and refusals are fine; a crash, undefined behaviour or an error of an unexpected
// kind is a fault.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"
#include "tests/fuzz/FuzzWorld.h"

using namespace tarvisk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::array<const char*, 3> kFiles = {"types.xml", "Skills.xdb", "HeroClass.xdb"};
    if (size == 0) return 0;
    fuzz::ProgramFolder();
    fuzz::WriteWorldData();
    const std::string replaced = std::string("Common/") + kFiles[data[0] % kFiles.size()];
    fuzz::WriteInput(replaced, data + 1, size - 1);

    TRefArray db;
    try {
        db.Load();
    } catch (const TarviskError&) {
        return 0;  // inconsistent type codes end the load
    }
    const LevelUpRules rules(db);
    for (int heroClass : {1, 2}) {
        THeroItem hero(&rules);
        hero.Nick = "Fuzz";
        hero.HeroClass = heroClass;
        hero.HeroLevel = 3;
        hero.RndStart = size * 2654435761u;
        try {
            hero.UpdateUnlockedPerks();
        } catch (const TarviskError&) {
            continue;
        }
        fuzz::GrowAndSearch(hero, db);
    }
    return 0;
}
