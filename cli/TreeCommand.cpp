// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli tree / offers: the development tree of a hero of a hero list, printed node by node.

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroArray.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"

namespace tarvisk::cli {

namespace {

struct TreeOptions {
    std::string Heroes;
    int Hero = 0;
    int Depth = 1;
    std::string Format = "text";
};

// The attribute in the current language, or its internal name when the language has none.
std::string AttributeText(int attribute) {
    const std::string& word = AttributeWord(attribute);
    return word.empty() ? std::string(AttributeName(attribute)) : word;
}

// One node as a compact JSON object with sorted keys, the public format for scripts.
nlohmann::json NodeJson(const THeroItem& node, const std::vector<int>& path) {
    using nlohmann::json;
    auto group = [&](int g) {
        json values = json::array();
        for (int a = 0; a < kAttributeCount; ++a) values.push_back(node.AttrPart(a, g));
        return values;
    };
    json skills = json::array();
    for (const auto& slot : node.Skills) skills.push_back(json(slot));
    json unlocked = json::array();
    for (const TLinkItem* e : node.UnLockPerk) unlocked.push_back(e->ID);
    return json{
        {"attr", node.Offers[0]},
        {"attrs",
         {{"learn", group(TAttrItem::LearnAttr)},
          {"level", group(TAttrItem::LevelAttr)},
          {"skill", group(TAttrItem::SkillAttr)},
          {"start", group(TAttrItem::StartAttr)}}},
        {"choice", node.Choice},
        {"learn", node.Learn},
        {"level", node.HeroLevel},
        {"offers", {node.Offers[1], node.Offers[2], node.Offers[3], node.Offers[4]}},
        {"path", path},
        {"rnd_seed", Hex8(node.RndSeed)},
        {"rnd_start", Hex8(node.RndStart)},
        {"skills", skills},
        {"unique", IsNone(node.UniqueId) ? -1 : node.UniqueId},
        {"unlocked", unlocked},
    };
}

// One node as readable text: what was taken, then the attribute gained and the four offers.
std::string NodeText(const THeroItem& node, const std::vector<int>& path) {
    std::string line(2 * path.size(), ' ');
    line += path.empty() ? ListCaption(node) : ChoiceLabel(node, path.back());
    line += "  ->  +" + AttributeText(node.Offers[0]);
    for (int i = 1; i <= kOffersPerLevelUp; ++i) {
        const int32_t offer = node.Offers[i];
        line += " | " + std::to_string(i) + ": " + (IsNone(offer) ? "-" : OfferCaption(node, offer));
    }
    return line;
}

// Depth-first pre-order: the node, then the subtree of each offer in order. Each subtree is
// freed once printed, so memory follows the depth, not the size of the tree. A node at the game's
// last level has no level-ups to show: `stopped` is set when one was left unexpanded.
void PrintTree(THeroItem& node, std::vector<int>& path, int depth, bool json, bool& stopped) {
    node.GenerateOffers();
    if (json) std::cout << NodeJson(node, path).dump() << '\n';
    else std::cout << NodeText(node, path) << '\n';
    if (static_cast<int>(path.size()) >= depth) return;
    if (node.AtLastLevel()) {
        stopped = true;
        return;
    }
    node.ExpandChildren();
    for (int i = 1; i <= kOffersPerLevelUp; ++i) {
        THeroItem* child = node.Child(i);
        if (!child) continue;
        path.push_back(i);
        PrintTree(*child, path, depth, json, stopped);
        path.pop_back();
    }
    node.FreeChildren();
}

void AddFormatOption(CLI::App& cmd, std::string& format) {
    cmd.add_option("--format", format, "Output: readable text or one JSON object per line")
        ->check(CLI::IsMember({"text", "jsonl"}));
}

}  // namespace

void AddTreeCommands(CLI::App& app) {
    auto tree = std::make_shared<TreeOptions>();
    CLI::App* cmd = app.add_subcommand("tree", "Print the development tree of a hero down to a depth");
    cmd->add_option("--heroes", tree->Heroes, "Hero list file (.h5z)")->required();
    cmd->add_option("--hero", tree->Hero, "Position of the hero in the file, from 0");
    cmd->add_option("--depth", tree->Depth, "Levels below the hero to print")->check(CLI::Range(0, 30));
    AddFormatOption(*cmd, tree->Format);
    cmd->callback([tree] {
        ReferenceData world = LoadWorld();
        THeroArray heroes = LoadHeroes(world, tree->Heroes);
        THeroItem& hero = HeroAt(heroes, tree->Hero);
        std::vector<int> path;
        bool stopped = false;
        PrintTree(hero, path, tree->Depth, tree->Format == "jsonl", stopped);
        if (stopped) std::cerr << LastLevelNote(hero) << '\n';
    });

    auto offers = std::make_shared<TreeOptions>();
    CLI::App* next = app.add_subcommand("offers", "Print the next level-up of every hero of a hero list");
    next->add_option("--heroes", offers->Heroes, "Hero list file (.h5z)")->required();
    AddFormatOption(*next, offers->Format);
    next->callback([offers] {
        ReferenceData world = LoadWorld();
        THeroArray heroes = LoadHeroes(world, offers->Heroes);
        for (int i = 0; i < heroes.Count(); ++i) {
            std::vector<int> path;
            bool stopped = false;
            PrintTree(heroes[i], path, 0, offers->Format == "jsonl", stopped);
        }
    });
}

}  // namespace tarvisk::cli
