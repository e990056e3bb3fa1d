// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-cli: the reference data, hero lists and level-up predictions from the command line.

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ToolStart.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Platform.h"
#include "core/hero/HeroItem.h"

int main(int argc, char** argv) {
    using namespace tarvisk;
    SpareNodeScope spares;      // for every tree the command grows
    UseBinaryStandardOutput();  // reports and chains carry their own CR LF
    CLI::App app{"Tarvisk command-line tool", "tarvisk-cli"};
    app.require_subcommand(1);
    app.fallthrough();  // the shared options may follow the subcommand's name

    cli::ToolOptions& options = cli::SharedToolOptions();
    cli::AddToolOptions(app, options);
    // Runs after parsing, before the chosen subcommand.
    app.parse_complete_callback([&options] { cli::StartTool(options); });

    for (auto addCommand : {cli::AddDataCommand, cli::AddTreeCommands, cli::AddReportCommands, cli::AddSearchCommand})
        addCommand(app);
#ifdef TARVISK_HAS_IMPORT
    cli::AddImportCommand(app);
#endif

    // The arguments in UTF-8 (on Windows argv would be in the ANSI code page).
    std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& argument : arguments) utf8Argv.push_back(argument.data());
    try {
        app.parse(static_cast<int>(utf8Argv.size()), utf8Argv.data());
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const FatalError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const TarviskError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
