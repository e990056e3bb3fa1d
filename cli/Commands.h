// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of tarvisk-cli, one file each.

#include <CLI/CLI.hpp>

namespace tarvisk::cli {

void AddDataCommand(CLI::App& app);
void AddTreeCommands(CLI::App& app);
void AddReportCommands(CLI::App& app);
void AddSearchCommand(CLI::App& app);
void AddImportCommand(CLI::App& app);

}  // namespace tarvisk::cli
