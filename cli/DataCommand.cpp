// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli data: loads the game data folder and prints what it found. The first thing to run
// when pointing the program at converted game data.

#include <iomanip>
#include <iostream>
#include <string>

#include "cli/Commands.h"
#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/Usability.h"

namespace tarvisk::cli {

namespace {

void PrintCount(std::ostream& out, std::string_view what, size_t count) {
    out << "  " << std::left << std::setw(20) << what << std::right << std::setw(6) << count << '\n';
}

void PrintSummary(std::ostream& out, const TRefArray& refs) {
    out << "Data folder:     " << Utf8FromPath(DataFolder()) << '\n';
    out << "Language root:   " << Utf8FromPath(LangRoot()) << '\n';

    out << "\nType catalogue (entries per table):\n";
    for (int t = 0; t < kTypeTableCount; ++t) {
        auto table = static_cast<TypeTable>(t);
        PrintCount(out, TypeTableName(table), refs.Catalogue().Entries(table).size());
    }

    out << "\nDatabases (entries per list):\n";
    PrintCount(out, "skills and perks", refs.SkillEntries().size());
    PrintCount(out, "persons", refs.Persons().size());
    PrintCount(out, "spells", refs.Spells().size());
    PrintCount(out, "artifacts", refs.Artifacts().size());
    PrintCount(out, "creatures", refs.Creatures().size());
    PrintCount(out, "war machines", refs.WarMachines().size());
    PrintCount(out, "town types", refs.TownTypes().size());
    PrintCount(out, "week types", refs.WeekTypes().size());

    out << "\nHero classes (attribute weights D/O/K/S, ultimate ability, its requirements):\n";
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        out << "  " << c << ' ' << std::left << std::setw(24) << refs.NameOf(c, TypeTable::HeroClass) << std::right;
        for (int slot = 0; slot < kAttributeCount; ++slot) out << (slot ? "/" : " ") << refs.AttrProb(c, slot);
        int32_t ultimate = refs.ClassUltimate(c);
        if (IsNone(ultimate)) {
            out << "  no ultimate\n";
            continue;
        }
        out << "  ultimate " << ultimate << ' ' << refs.SkillIdent(ultimate) << " \"" << refs.SkillName(ultimate)
            << "\", " << refs.UltimateRequirements(c).size() << " required\n";
    }

    const std::vector<std::string> missing = MissingForPredictions(refs);
    out << "\nUsable for predictions: " << (missing.empty() ? "yes" : "no") << '\n';
    for (const std::string& line : missing) out << "  " << line << '\n';

    out << "\nLoad problems: " << refs.LoadProblems().size() << '\n';
    for (const LoadProblem& problem : refs.LoadProblems()) out << "  " << problem.Text() << '\n';
    out << "\nSteps counted: " << refs.StepCount() << '\n';
}

}  // namespace

void AddDataCommand(CLI::App& app) {
    CLI::App* command = app.add_subcommand("data", "Load the game data folder and print a summary");
    auto strict = std::make_shared<bool>(false);
    command->add_flag("--strict", *strict, "Exit with status 2 when a file could not be read or the data is unusable");
    command->callback([strict] {
        TRefArray refs;
        refs.Load();
        PrintSummary(std::cout, refs);
        if (*strict && (!refs.LoadProblems().empty() || !MissingForPredictions(refs).empty()))
            throw CLI::RuntimeError(2);
    });
}

}  // namespace tarvisk::cli
