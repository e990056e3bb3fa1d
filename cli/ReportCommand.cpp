// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli report / chain: the two text exports of the window's file commands, the full
// report of a hero list file and the chain of choices that leads to a state of a hero's tree.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/hero/HeroArray.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"

namespace tarvisk::cli {

namespace {

struct ExportOptions {
    std::string Heroes;
    std::string Out;
    int Hero = 0;
    std::vector<int> Path;
};

// The text goes to standard output without a file, and only then; into a folder it goes under
// the name the window would propose. The file is replaced in one step, so a failed write leaves
// an existing file as it was.
void Deliver(const std::string& text, const std::string& out, const std::string& proposedName) {
    if (out.empty()) {
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.flush();
        return;
    }
    std::filesystem::path path = PathFromUtf8(out);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::string name = proposedName.empty() ? "Chain" : proposedName;
        for (char& c : name)
            if (c == '/' || c == '\\' || c == ':') c = '_';  // the name must stay inside the folder
        path /= PathFromUtf8(name + ".txt");
    }
    WriteFileAtomically(path, text);
    // Standard output carries the text only; where it went is a note beside it.
    std::cerr << LangText(itext::FileWritten) << ' ' << Utf8FromPath(std::filesystem::absolute(path)) << '\n';
}

void AddHeroListOptions(CLI::App& cmd, ExportOptions& options) {
    cmd.add_option("--heroes", options.Heroes, "Hero list file (.h5z)")->required();
    cmd.add_option("--out", options.Out,
                   "Text file to write, or a folder for the proposed name (default: standard output)");
}

}  // namespace

void AddReportCommands(CLI::App& app) {
    auto report = std::make_shared<ExportOptions>();
    CLI::App* cmd = app.add_subcommand("report", "Write the report of a hero list file: heroes, towns and weeks");
    AddHeroListOptions(*cmd, *report);
    cmd->callback([report] {
        CheckOutputTarget(report->Out);
        ReferenceData world = LoadWorld();
        scan::ScanState state;
        HeroListContents list = LoadHeroList(world, report->Heroes, state);
        std::string text = ReportText(state.GameDay(), list.Heroes.get(), list.Towns.get(), list.Weeks.get());
        Deliver(text, report->Out, ReportFileName(state.GameDay()));
    });

    auto chain = std::make_shared<ExportOptions>();
    CLI::App* next = app.add_subcommand("chain", "Write the chain of choices that takes a hero along a path of offers");
    AddHeroListOptions(*next, *chain);
    next->add_option("--hero", chain->Hero, "Position of the hero in the file, from 0");
    next->add_option("--path", chain->Path,
                     "Offers taken level by level, each 1..4, e.g. 1,3,2 (default: the hero as read)")
        ->delimiter(',')
        ->check(CLI::Range(1, 4));
    next->callback([chain] {
        CheckOutputTarget(chain->Out);
        ReferenceData world = LoadWorld();
        THeroArray heroes = LoadHeroes(world, chain->Heroes);
        const THeroItem& state = HeroAt(heroes, chain->Hero).FollowPath(chain->Path);
        Deliver(ChainFileText(state), chain->Out, ChainFileName(state));
    });
}

}  // namespace tarvisk::cli
