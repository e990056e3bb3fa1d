// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the subcommands share: loading the reference data and a hero list.

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "core/hero/HeroArray.h"
#include "core/hero/ReferenceData.h"
#include "core/report/HeroListFile.h"

namespace tarvisk::cli {

// Loads the reference data of the data folder the tool was started with (ToolStart.h). Load
// problems are listed on standard error; loading goes on. An InputError naming the folder when
// it lacks the type catalogue or the skill table (LoadReferenceData).
ReferenceData LoadWorld();

// Refuses an --out that exists and is neither a regular file nor a folder (through symbolic
// links): a device or a pipe is never written to. Nothing to check for an empty one.
void CheckOutputTarget(const std::string& out);

// The lists of a hero list file; its warnings are listed on standard error.
HeroListContents LoadHeroList(const ReferenceData& world, const std::string& file, scan::ScanState& state);

// The heroes of a hero list file, with what each may be offered next brought up to date, as the
// window has them after loading.
THeroArray LoadHeroes(const ReferenceData& world, const std::string& file);

// "2. Bladework (Level 13)": the offer taken to reach a node, what it was and the node's level.
std::string ChoiceLabel(const THeroItem& node, int offer);

// The hero at the position; a clear error when there is none.
THeroItem& HeroAt(THeroArray& heroes, int position);

}  // namespace tarvisk::cli
