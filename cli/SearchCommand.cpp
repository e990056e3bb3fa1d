// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli search: the skill-path search of the window's search panel, from a hero of a hero
// list file. Each run after the first continues the same walk, as the window's "next" does.

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "core/search/ClassFilters.h"
#include "core/search/FilterTemplate.h"
#include "core/search/HeroSearch.h"

namespace tarvisk::cli {

namespace {

struct SearchOptions {
    std::string Heroes;
    int Hero = 0;
    int32_t Target = -1;
    int Mastery = 0;
    int Depth = kDefaultSearchDepth;
    int StartLevel = -1;  // the hero's level
    std::vector<std::string> Conditions;
    std::string Template;
    std::string Templates;
    int Count = 1;
    std::string Format = "text";
    int Threads = 0;  // every core
    bool Exhaustive = false;
};

struct Condition {
    int32_t Id;
    int32_t LevelIndex;
    uint8_t State;
    std::string Text;  // as given, for the messages
};

// "ID:M:STATE", e.g. "12:2:1": skill 12 at mastery 3 wanted.
Condition ParseCondition(const std::string& text) {
    const std::vector<std::string> parts = SplitTrim(text, ':');
    constexpr int32_t kBad = -999;
    if (parts.size() == 3) {
        const int32_t id = ToIntDef(parts[0], kBad), index = ToIntDef(parts[1], kBad), state = ToIntDef(parts[2], kBad);
        if (id != kBad && index >= 0 && index <= kMaxMasteryIndex && (state == MustNotHave || state == MustHave))
            return {id, index, static_cast<uint8_t>(state), text};
    }
    throw InputError("--cond \"" + text + "\": expected ID:M:STATE with M 0.." + std::to_string(kMaxMasteryIndex) +
                     " and STATE 0 or 1");
}

// What the data calls an entry, for the messages: "35 (Keen Edge)".
std::string EntryText(const TRefArray& db, int32_t id) { return std::to_string(id) + " (" + db.SkillName(id) + ")"; }

// An id the search can be given: one the data knows, at a mastery index the entry has (0..2 for
// a skill, 0 for a perk or ultimate ability). A clear error naming the option otherwise: the
// search would ignore the one and never match the other.
void CheckEntry(const TRefArray& db, const std::string& option, int32_t id, int levelIndex) {
    const TLinkItem* entry = IsNone(id) ? nullptr : db.Skill(id);
    if (!entry) throw InputError(option + ": the data has no skill or perk " + std::to_string(id));
    if (entry->SkillType != db.Codes().SkillType && levelIndex != 0)
        throw InputError(option + ": " + EntryText(db, id) + " is no skill: its mastery index is 0");
}

// A condition that says the opposite of one before it (the same entry at the same mastery
// index) is refused: the search would keep the first and the order of the options would decide.
void CheckAgainst(const TRefArray& db, const Condition& c, const std::string& option, const TMemArray& before,
                  const std::string& where) {
    const TFilterRow row{c.LevelIndex, db.Skill(c.Id), c.State, c.State};
    for (const TFilterRow& earlier : before)
        if (Contradicts(row, earlier))
            throw InputError(option + ": " + EntryText(db, c.Id) + " is wanted and unwanted at once (" + where + ")");
}

// The conditions of a named template of the hero's class, applied as the filter dialog applies
// a template and confirms it: to the class's rows, so that only rows the class has take part.
// What the template file holds that cannot be searched for is told as a warning and left out.
TMemArray TemplateRows(const TRefArray& db, int heroClass, const IniFile& file, const SearchOptions& options) {
    std::vector<std::string> problems;
    TemplateList templates = LoadTemplates(db, file, &problems);
    for (const std::string& problem : problems) std::cerr << "Warning: " << problem << '\n';
    for (const auto& filter : templates) {
        if (filter->Race != heroClass || filter->Name != options.Template) continue;
        ClassFilters filters;
        filters.Bind(db);
        filters.BuildRows(heroClass);
        filters.ApplyTemplate(heroClass, *filter);
        filters.Confirm(heroClass);
        return filters.Rows(heroClass);
    }
    throw InputError("No template \"" + options.Template + "\" of hero class " + std::to_string(heroClass) + " in \"" +
                     options.Templates + "\"");
}

// "2. Command (Adept) (Level 2) -> ...": the nodes of the path grown on the hero's own tree, as
// the window shows a result. They are freed again afterwards; the hero's offers stay drawn.
std::string ChainText(THeroItem& hero, const std::vector<int>& path) {
    std::string text;
    THeroItem* node = &hero;
    for (size_t i = 0; i < path.size(); ++i) {
        node = &node->GrowChild(path[i]);
        if (i > 0) text += " -> ";
        text += ChoiceLabel(*node, path[i]);
    }
    if (!path.empty()) hero.Child(path.front())->FreeChildren();
    return text;
}

// A search proved unable to match says why, in the current language: as the run's line of the
// readable text, beside the JSON line on standard error.
void PrintRun(int run, THeroItem& hero, const SearchResult& result, const TRefArray& db, bool json) {
    const std::string never = SearchNeverText(result.Never, db, hero.HeroClass, Languages().Current());
    if (json) {
        nlohmann::json line = {
            {"choice", result.Choice}, {"found", result.Found}, {"level", result.Level}, {"path", result.Path}};
        std::cout << line.dump() << '\n';
        if (!never.empty()) std::cerr << never << '\n';
    } else if (result.Found) {
        std::cout << run << ": " << ChainText(hero, result.Path) << '\n';
    } else if (!never.empty()) {
        std::cout << run << ": " << never << '\n';
    } else {
        std::cout << run << ": "
                  << (LangText(itext::SearchFoundNothing).empty() ? "nothing found"
                                                                  : LangText(itext::SearchFoundNothing))
                  << '\n';
    }
    std::cout.flush();
}

// The progress line on standard error, once a second, in the current language.
class ProgressLine : public SearchObserver {
public:
    explicit ProgressLine(const TRefArray& db) : db_(db) {}
    void SearchProgressed(const SearchProgress& progress) override {
        const std::string target = db_.SkillText(progress.TargetId, progress.TargetMasteryIndex, false);
        std::cerr << SearchStatusText(progress, target, Languages().Current()) << '\n';
    }

private:
    const TRefArray& db_;
};

void RunSearch(const SearchOptions& options) {
    // The tool's own arguments first: a mistake there is told before any data is loaded.
    std::vector<Condition> conditions;
    for (const std::string& text : options.Conditions) conditions.push_back(ParseCondition(text));
    std::optional<IniFile> templateFile;
    if (!options.Template.empty()) {
        if (options.Templates.empty()) throw InputError("--template needs --templates FILE");
        templateFile = ReadTemplateFile(PathFromUtf8(options.Templates));
    }

    ReferenceData world = LoadWorld();
    const TRefArray& db = *world.Db;
    if (!IsNone(options.Target))
        CheckEntry(db, "--target " + std::to_string(options.Target), options.Target, options.Mastery);
    TMemArray given;  // the --cond conditions as rows, to find one that says the opposite of another
    for (const Condition& c : conditions) {
        CheckEntry(db, "--cond " + c.Text, c.Id, c.LevelIndex);
        CheckAgainst(db, c, "--cond " + c.Text, given, "another --cond");
        given.push_back({c.LevelIndex, db.Skill(c.Id), c.State, c.State});
    }
    THeroArray heroes = LoadHeroes(world, options.Heroes);
    THeroItem& hero = HeroAt(heroes, options.Hero);
    // At or past the last level no path can be found; that is the answer, not "nothing found".
    if (hero.AtLastLevel()) throw InputError(LastLevelNote(hero));
    const TMemArray templateRows =
        templateFile ? TemplateRows(db, hero.HeroClass, *templateFile, options) : TMemArray{};
    for (const Condition& c : conditions)
        CheckAgainst(db, c, "--cond " + c.Text, templateRows, "template \"" + options.Template + "\"");
    // As when the hero is selected in the window: its first level drawn and expanded.
    hero.GenerateAndExpand();

    ProgressLine progressLine(db);
    THeroSearch search(db, &progressLine);
    search.SetThreads(options.Threads);
    search.SetExhaustive(options.Exhaustive);
    const int startLevel = options.StartLevel >= 0 ? options.StartLevel : hero.HeroLevel;
    search.Setup(hero, options.Mastery, options.Target, startLevel, options.Depth);
    search.AddConditions(templateRows);
    for (const Condition& c : conditions) search.AddCondition(c.Id, c.LevelIndex, c.State);

    for (int run = 1; run <= options.Count; ++run) PrintRun(run, hero, search.Run(), db, options.Format == "jsonl");
}

}  // namespace

void AddSearchCommand(CLI::App& app) {
    auto options = std::make_shared<SearchOptions>();
    CLI::App* cmd = app.add_subcommand("search", "Search a hero's development tree for a chain of choices");
    cmd->add_option("--heroes", options->Heroes, "Hero list file (.h5z)")->required();
    cmd->add_option("--hero", options->Hero, "Position of the hero in the file, from 0");
    cmd->add_option("--target", options->Target, "Skill or perk id to reach; -1: any node that meets the conditions")
        ->required();
    cmd->add_option("--mastery", options->Mastery,
                    "Mastery index of the target: 0..2 for a skill at mastery 1..3, 0 otherwise")
        ->required()
        ->check(CLI::Range(0, kMaxMasteryIndex));
    cmd->add_option("--depth", options->Depth, "Levels to search beyond the start level")
        ->required()
        ->check(CLI::Range(kLeastSearchDepth, kMostSearchDepth));
    cmd->add_option("--start-level", options->StartLevel, "First level searched (default: the hero's level)")
        ->check(CLI::Range(kFirstHeroLevel, kMaxHeroLevel));
    cmd->add_option("--cond", options->Conditions, "Condition ID:M:STATE (STATE 1 must have, 0 must not have)");
    cmd->add_option("--template", options->Template,
                    "Apply the conditions of this filter template of the hero's class");
    cmd->add_option("--templates", options->Templates, "Filter template file (Search.ini)");
    cmd->add_option("--count", options->Count, "Runs: the first starts the search, each further one continues it")
        ->check(CLI::Range(1, 1000000));
    cmd->add_option("--threads", options->Threads,
                    "Threads for the deep passes; 0: one per core (the answers are the same)")
        ->check(CLI::Range(0, 1024));
    cmd->add_flag("--exhaustive", options->Exhaustive,
                  "Walk every subtree instead of skipping those that cannot reach the target in time "
                  "(the same answers, slower)");
    cmd->add_option("--format", options->Format, "Output: readable text or one JSON object per line")
        ->check(CLI::IsMember({"text", "jsonl"}));
    cmd->callback([options] { RunSearch(*options); });
}

}  // namespace tarvisk::cli
