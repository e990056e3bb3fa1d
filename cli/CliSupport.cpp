// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSupport.h"

#include <filesystem>
#include <iostream>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Platform.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"

namespace tarvisk::cli {

ReferenceData LoadWorld() {
    ReferenceData world = LoadReferenceData();
    for (const auto& problem : world.Problems()) std::cerr << problem.Text() << '\n';
    return world;
}

void CheckOutputTarget(const std::string& out) {
    if (out.empty()) return;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(out), error);  // through links
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        throw InputError("--out \"" + out + "\" is neither a regular file nor a folder: nothing is written to it");
}

HeroListContents LoadHeroList(const ReferenceData& world, const std::string& file, scan::ScanState& state) {
    HeroListContents contents = LoadHeroListFile(PathFromUtf8(file), *world.Rules, state);
    for (const ErrorNote& warning : contents.Warnings) std::cerr << warning.Text << '\n';
    return contents;
}

THeroArray LoadHeroes(const ReferenceData& world, const std::string& file) {
    scan::ScanState state;
    return std::move(*LoadHeroList(world, file, state).Heroes);
}

std::string ChoiceLabel(const THeroItem& node, int offer) {
    return std::to_string(offer) + ". " + ChoiceText(node) + " (" + LangText(itext::LevelWord) + " " +
           std::to_string(node.HeroLevel) + ")";
}

THeroItem& HeroAt(THeroArray& heroes, int position) {
    if (position < 0 || position >= heroes.Count())
        throw InputError("There is no hero " + std::to_string(position) + " in the list (it holds " +
                         std::to_string(heroes.Count()) + ")");
    return heroes[position];
}

}  // namespace tarvisk::cli
