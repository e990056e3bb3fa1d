// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scanlink/ScanModels.h"

#include "core/hero/LevelUpRules.h"

namespace tarvisk {

std::unique_ptr<THeroArray> HeroesFromScan(const LevelUpRules& rules, const scan::THeroArr& records) {
    auto heroes = std::make_unique<THeroArray>(&rules);
    heroes->FromScan(records);
    heroes->UpdateAllUnlockedPerks();
    return heroes;
}

std::unique_ptr<TTownArray> TownsFromScan(const TRefArray& db, const scan::TTownArr& records) {
    auto towns = std::make_unique<TTownArray>(db);
    towns->FromRecords(records);
    return towns;
}

std::unique_ptr<TWeekArray> WeeksFromScan(const TRefArray& db, const scan::TWeekArr& records) {
    auto weeks = std::make_unique<TWeekArray>(db);
    weeks->FromRecords(records);
    return weeks;
}

}  // namespace tarvisk
