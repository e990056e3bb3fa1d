#include "CliSupport.h"

#include <iostream>

#include "foundation/Errors.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/Platform.h"
#include "report/HeroListFile.h"

namespace tarvisk::cli {

World LoadWorld() {
    World world;
    world.Db = std::make_unique<TRefArray>();
    world.Db->Load();
    for (const auto& problem : world.Db->LoadProblems()) std::cerr << problem.Text() << '\n';
    world.Rules = std::make_unique<LevelUpRules>(*world.Db);
    return world;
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
