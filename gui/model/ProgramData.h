// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window owns for the whole run: the reference data with the level-up rules computed
// from it, and the lists the views show (heroes, towns, weeks), which a hero list file or the game
// replaces as a whole. The game day is the program's one game day, kept by the scan state.

#include <memory>

#include "core/hero/LevelUpRules.h"
#include "core/hero/ReferenceData.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroListFile.h"
#include "core/scanlink/ScanLinkClient.h"

namespace tarvisk::gui {

struct ProgramData {
    std::unique_ptr<TRefArray> Db;
    std::unique_ptr<LevelUpRules> Rules;
    HeroListContents Lists;  // the lists refer to the rules: declared after them, freed first

    bool Loaded() const { return Rules != nullptr; }
    THeroArray* Heroes() const { return Lists.Heroes.get(); }
    // What the game sent last, the scan failures and the game day.
    static scan::ScanState& Scan() { return ProcessScanState(); }
    static int32_t GameDay() { return Scan().GameDay(); }
};

}  // namespace tarvisk::gui
