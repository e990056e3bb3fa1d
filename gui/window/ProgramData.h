#pragma once
// What the window owns for the whole run: the reference data with the level-up rules computed
// from it, and the lists the views show (heroes, towns, weeks and the game day), which a hero
// list file or the game replaces as a whole.

#include <memory>

#include "hero/LevelUpRules.h"
#include "refdata/RefArray.h"
#include "report/HeroListFile.h"

namespace tarvisk::gui {

struct ProgramData {
    std::unique_ptr<TRefArray> Db;
    std::unique_ptr<LevelUpRules> Rules;
    HeroListContents Lists;  // the lists refer to the rules: declared after them, freed first

    bool Loaded() const { return Rules != nullptr; }
    THeroArray* Heroes() const { return Lists.Heroes.get(); }
};

}  // namespace tarvisk::gui
