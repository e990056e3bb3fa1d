// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reference data of the data folder with the level-up rules computed from it: what the
// window, the command-line tool and every prediction need before a hero can be read. Loading it
// here, once, means they all refuse the same folders with the same words.

#include <cstdint>
#include <memory>

#include "core/foundation/Progress.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/LoadProblems.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

struct ReferenceData {
    std::unique_ptr<TRefArray> Db;
    std::unique_ptr<LevelUpRules> Rules;  // refers to Db: declared after it, freed first

    // The files that exist but could not be read; the rest loaded all the same.
    const LoadProblemList& Problems() const noexcept { return Db->LoadProblems(); }
};

// Loads DataFolder() (TRefArray::Load, with its progress) and computes the rules. An InputError
// naming the folder and listing what it lacks (and the files that could not be read) when the
// type catalogue or the skill table is missing: without them every later message would blame a
// hero list instead.
ReferenceData LoadReferenceData(ProgressBar* progress = nullptr, int64_t maxProgress = 0);

}  // namespace tarvisk
