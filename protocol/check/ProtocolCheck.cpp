// SPDX-License-Identifier: GPL-3.0-or-later
// Round trip of every block kind, built by the Windows cross presets: run on Windows (or under
// Wine) it proves that this build writes and reads the same bytes as the native one.

#include <cstdio>

#include "protocol/ScanBlocks.h"
#include "protocol/ScanState.h"

using namespace tarvisk::scan;

int main() {
    THero hero;
    hero.Addr = -0x7fff0000;  // an address above 2 GiB, as the game may report it
    hero.Nick = "Ranger";
    hero.RndSeed = 123456789;
    hero.Attr = {1, 2, 3, 4};
    hero.Skills = {{2, 7}, {0, 41}};
    hero.Inven = {{5, -1, 0, 0}};
    hero.Army = {{12, 3}};
    hero.Learn = {0, 3};
    TTown town{-1, 9, "Keep", {1, 2}, {}, {3}, {}};
    TWeekArr weeks(100);
    weeks[0] = {17, 1};

    ScanState state;
    state.Take(BlockKind::Hero, EncodeHeroBlock({hero}));
    state.Take(BlockKind::Town, EncodeTownBlock({town}));
    state.Take(BlockKind::Date, EncodeDateBlock(30));
    state.Take(BlockKind::Week, EncodeWeekBlock(weeks));

    const bool ok = state.Heroes() == THeroArr{hero} && state.Towns() == TTownArr{town} && state.GameDay() == 30 &&
                    state.Weeks() == weeks &&
                    HeroBlockSize({hero}) == static_cast<std::int64_t>(EncodeHeroBlock({hero}).size());
    std::puts(ok ? "scan protocol round trip: ok" : "scan protocol round trip: MISMATCH");
    return ok ? 0 : 1;
}
