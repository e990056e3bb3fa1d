// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start of the command-line tool: the program's folders (optionally pointed elsewhere) and
// the interface languages, as the window sets them up, but without writing any settings: the
// tool only reads.

#include <CLI/CLI.hpp>
#include <string>

namespace tarvisk::cli {

struct ToolOptions {
    std::string Data;      // the game data folder; default: Common beside the program
    std::string LangRoot;  // the language root; default: Local beside the program
    int Lang = 0;          // 1..3 overrides the language chosen in the settings
};

// The options every subcommand shares, on the tool itself; they may stand before or after the
// subcommand's name.
ToolOptions& SharedToolOptions();
void AddToolOptions(CLI::App& app, ToolOptions& options);

// Folders, "Lang.ini", the settings (read only) and the interface texts.
void StartTool(const ToolOptions& options);

}  // namespace tarvisk::cli
