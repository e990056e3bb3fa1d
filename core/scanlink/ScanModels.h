// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's models built from scanned records, as the take-overs need them: the same lists a
// hero list file gives (see HeroListFile.h), from the game instead.

#include <memory>

#include "core/hero/HeroArray.h"
#include "core/towns/TownItem.h"
#include "core/towns/WeekItem.h"
#include "protocol/ScanRecords.h"

namespace tarvisk {

class LevelUpRules;
class TRefArray;

// One hero per record ("Unknow_1", ... for heroes without a name), with what each may be offered
// next brought up to date. A RangeError for a malformed record (a negative class, level or id).
std::unique_ptr<THeroArray> HeroesFromScan(const LevelUpRules& rules, const scan::THeroArr& records);
// One town per record ("Town-1", ... for towns without a name).
std::unique_ptr<TTownArray> TownsFromScan(const TRefArray& db, const scan::TTownArr& records);
// The game's week table without the entries whose week type is unknown.
std::unique_ptr<TWeekArray> WeeksFromScan(const TRefArray& db, const scan::TWeekArr& records);

}  // namespace tarvisk
