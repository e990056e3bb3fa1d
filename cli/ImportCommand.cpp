// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli import: builds the data folder and the texts' language folder from the player's own
// game installation, with a progress line on standard error and the import's report.

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>

#include "cli/Commands.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/import/GameImport.h"

namespace tarvisk::cli {

namespace {

std::atomic<bool> gInterrupted{false};

extern "C" void OnInterrupt(int) { gInterrupted = true; }

// One line per stage, and one a second within a long stage; Ctrl-C cancels.
class ProgressLine : public ImportObserver {
public:
    void Progress(ImportStage stage, int64_t done, int64_t total) override {
        const auto now = std::chrono::steady_clock::now();
        if (stage == stage_ && now - shown_ < std::chrono::seconds(1)) return;
        stage_ = stage;
        shown_ = now;
        std::cerr << "Importing: " << ImportStageName(stage);
        if (total > 0) std::cerr << ' ' << done << '/' << total;
        else if (done > 0) std::cerr << ' ' << done;
        std::cerr << '\n';
    }
    bool CancelRequested() override { return gInterrupted; }

private:
    ImportStage stage_ = ImportStage::Finishing;
    std::chrono::steady_clock::time_point shown_{};
};

struct ImportArguments {
    std::string Game;
    std::string Out;
    bool Mods = false;
    bool Replace = false;
    int TextLanguage = 0;
    unsigned Threads = 0;
};

}  // namespace

void AddImportCommand(CLI::App& app) {
    CLI::App* command = app.add_subcommand("import", "Build the data folder from the game's own installation");
    auto args = std::make_shared<ImportArguments>();
    command->add_option("--game", args->Game, "The game's folder (it holds \"data\" with the .pak archives)")
        ->required();
    command->add_option(
        "--out", args->Out,
        "Folder that receives Common/ and Local/<language>/ (default: beside the program; the user's data folder when installed)");
    command->add_flag("--mods", args->Mods, "Read the mods in UserMODs (.h5u) as well");
    command->add_flag("--replace", args->Replace,
                      "Replace Common/ and Local/<language>/ even when no import made them (what they hold is lost)");
    command
        ->add_option("--text-lang", args->TextLanguage,
                     "Language 1..3 whose folder takes the texts (default: recognised)")
        ->check(CLI::Range(1, kLanguageCount));
    command->add_option("--threads", args->Threads,
                        "Threads that decode pictures (default: one per processor; at most four per processor)");
    command->callback([args] {
        ImportOptions options;
        options.GameFolder = PathFromUtf8(args->Game);
        options.OutputFolder = args->Out.empty() ? Folders().UserData : PathFromUtf8(args->Out);
        options.WithMods = args->Mods;
        options.ReplaceAnyFolder = args->Replace;
        const LanguageSet& languages = Languages();
        options.Languages = languages.Params;
        options.TextLanguage = args->TextLanguage;
        const int current = languages.LangId;
        options.FallbackLanguage = current >= 1 && current <= kLanguageCount ? current : 1;
        options.ProgramDataFolder = DataFolder();
        options.ProgramLangRoot = LangRoot();
        options.Threads = args->Threads;

        ProgressLine progress;
        auto previous = std::signal(SIGINT, OnInterrupt);
        const ImportReport report = ImportGameData(options, &progress);
        std::signal(SIGINT, previous);
        for (const std::string& line : report.Lines()) std::cout << line << '\n';
        if (!report.NotOurs.empty())
            std::cout << "Choose another output folder with --out, or replace that folder with --replace.\n";
        if (report.Outcome != ImportOutcome::Completed) throw CLI::RuntimeError(1);
    });
}

}  // namespace tarvisk::cli
