#include "CliSupport.h"

#include <filesystem>
#include <iostream>

#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/Platform.h"
#include "refdata/Usability.h"
#include "report/HeroListFile.h"

namespace tarvisk::cli {

World LoadWorld() {
    World world;
    world.Db = std::make_unique<TRefArray>();
    world.Db->Load();
    for (const auto& problem : world.Db->LoadProblems()) std::cerr << problem.Text() << '\n';
    // Without these every later message would blame the hero list instead.
    if (const std::vector<std::string> missing = MissingEssentials(*world.Db); !missing.empty()) {
        std::string text = "The data folder \"" + DataFolder().string() + "\" cannot be used:";
        for (const std::string& line : missing) text += "\n  " + line;
        throw InputError(text);
    }
    world.Rules = std::make_unique<LevelUpRules>(*world.Db);
    return world;
}

void CheckOutputTarget(const std::string& out) {
    if (out.empty()) return;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(out, error);  // through links
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        throw InputError("--out \"" + out + "\" is neither a regular file nor a folder: nothing is written to it");
}

THeroArray LoadHeroes(const World& world, const std::string& file) {
    scan::ScanState state;
    return std::move(*LoadHeroListFile(PathFromUtf8(file), *world.Rules, state).Heroes);
}

std::string ChoiceLabel(const THeroItem& node, int offer) {
    return std::to_string(offer) + ". " + node.ChoiceText() + " (" + LangText(itext::LevelWord) + " " +
           std::to_string(node.HeroLevel) + ")";
}

THeroItem& HeroAt(THeroArray& heroes, int position) {
    if (position < 0 || position >= heroes.Count())
        throw InputError("There is no hero " + std::to_string(position) + " in the list (it holds " +
                         std::to_string(heroes.Count()) + ")");
    return heroes[position];
}

}  // namespace tarvisk::cli
