// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window starts the game link process (tarvisk-link.exe). On Windows it runs directly. On
// Linux it runs through Wine in the game's own prefix, with the game's Wine, so that it sees the
// game's windows: the wine program and the prefix come from the settings ("WineCommand",
// "WinePrefix" in section "Common" of "Tarvisk.ini"), and what they leave open is found from the
// user's own running Wine or Proton processes (their environment and executable under /proc).
//
// Nothing found here ever passes through a shell: the plan is a program, its arguments and
// environment variables, which the window hands to the system as they are.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvisk {

// The game link's name in the program folder.
inline constexpr const char* LinkProgramName = "tarvisk-link.exe";

// What the settings say about Wine; empty texts when not set.
struct WineSettings {
    std::string Command;  // the wine program: a path, or a name looked up in PATH
    std::string Prefix;   // the Wine prefix the game runs in
};
// Reads "WineCommand" and "WinePrefix" of section "Common"; a missing file sets neither.
WineSettings ReadWineSettings(const std::filesystem::path& settingsFile);

// What a running Wine or Proton process of the user tells about the game's Wine.
struct GameWine {
    std::filesystem::path Wine;    // the wine program beside the process's executable
    std::filesystem::path Prefix;  // WINEPREFIX, Proton's STEAM_COMPAT_DATA_PATH + "/pfx", or ~/.wine
    // Variables the link needs to share the game's Wine server and libraries.
    std::vector<std::pair<std::string, std::string>> Environment;
};

// The system as the planning sees it; tests hand in a made-up /proc.
struct LinkHost {
    bool Native = false;                       // Windows: the link runs as it is
    std::filesystem::path ProcRoot = "/proc";  // its "self" is this process
    std::string SearchPath;                    // PATH, for a wine command given by name

    static LinkHost OfThisSystem();
};

// The user's own Wine processes (same real user id as "self") that show a usable prefix and a wine
// program beside their executable. When several prefixes run, the one of a process that runs a
// program of its own (not one of Wine's in C:\windows) wins, then the most recently started.
// `wantedPrefix` keeps only processes in that prefix. Nothing when none fits.
std::optional<GameWine> FindGameWine(const std::filesystem::path& procRoot,
                                     const std::filesystem::path& wantedPrefix = {});

// Why the link cannot run, in kinds a player is told of (GameStatus.h words them).
enum class LinkProblem {
    None,
    NotInstalled,    // no link program beside the program
    BadPrefix,       // the settings' WinePrefix is no folder
    BadWineCommand,  // the settings' WineCommand is no program
    NoGame,          // no game runs under Wine or Proton
    NoWine,          // no wine program to run the link with
    NotStarted,      // the system would not start it
};

// How to start the link: a program with its arguments and the variables to set on top of the
// window's environment, or, when it cannot run, an empty program, the kind of problem and the
// details (for the log). All in UTF-8, whatever the paths hold.
struct LinkLaunch {
    std::string Program;
    std::vector<std::string> Arguments;
    std::vector<std::pair<std::string, std::string>> Environment;
    LinkProblem Kind = LinkProblem::None;
    std::string Problem;

    bool Usable() const { return !Program.empty(); }
};

// The plan for the link program `linkProgram` (its full path).
LinkLaunch PlanLinkLaunch(const std::filesystem::path& linkProgram, const WineSettings& settings,
                          const LinkHost& host = LinkHost::OfThisSystem());

}  // namespace tarvisk
