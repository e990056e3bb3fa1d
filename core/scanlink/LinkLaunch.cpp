// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scanlink/LinkLaunch.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

namespace tarvisk {

namespace fs = std::filesystem;

namespace {

using Variables = std::map<std::string, std::string>;

// A file below /proc, whole; empty when it cannot be read (the process has gone).
std::string ReadProcFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The NUL-separated pieces of an environ or cmdline file.
std::vector<std::string> NulSeparated(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

Variables EnvironmentOf(const fs::path& process) {
    Variables variables;
    for (const std::string& entry : NulSeparated(ReadProcFile(process / "environ"))) {
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos && equals > 0)
            variables.emplace(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return variables;
}

// The real user id of a process ("Uid:" line of its status), or nothing.
std::optional<std::string> RealUserOf(const fs::path& process) {
    std::istringstream status(ReadProcFile(process / "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Uid:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            std::string real;
            if (fields >> real) return real;
        }
    }
    return std::nullopt;
}

// Field 22 of its stat line: when it started, in clock ticks after boot.
unsigned long long StartTimeOf(const fs::path& process) {
    const std::string stat = ReadProcFile(process / "stat");
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number) {
        if (number == 22) return std::strtoull(field.c_str(), nullptr, 10);
    }
    return 0;
}

// Whether the process runs a program of its own rather than one of Wine's services.
bool RunsOwnProgram(const fs::path& process) {
    const std::vector<std::string> arguments = NulSeparated(ReadProcFile(process / "cmdline"));
    if (arguments.empty()) return false;
    std::string program = arguments.front();
    std::transform(program.begin(), program.end(), program.begin(), LowerAscii);
    const bool windowsProgram = program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
    return windowsProgram && program.find("\\windows\\") == std::string::npos;
}

bool IsExecutableFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
               fs::perms::none;
}

bool IsWineExecutable(const fs::path& exe) { return Utf8FromPath(exe.filename()).rfind("wine", 0) == 0; }

// The wine program beside a Wine process's executable: "wine" runs programs of both bitnesses
// where the system has both, "wine64" is Debian's 64-bit-only one.
std::optional<fs::path> WineBeside(const fs::path& exe) {
    for (const char* name : {"wine", "wine64"}) {
        const fs::path candidate = exe.parent_path() / name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

// The prefix a Wine process runs in, as its environment says.
fs::path PrefixOf(const Variables& variables) {
    if (auto it = variables.find("WINEPREFIX"); it != variables.end() && !it->second.empty())
        return PathFromUtf8(it->second);
    if (auto it = variables.find("STEAM_COMPAT_DATA_PATH"); it != variables.end() && !it->second.empty())
        return PathFromUtf8(it->second) / "pfx";
    if (auto it = variables.find("HOME"); it != variables.end() && !it->second.empty())
        return PathFromUtf8(it->second) / ".wine";
    return {};
}

bool IsUsablePrefix(const fs::path& prefix) {
    std::error_code error;
    return prefix.is_absolute() && fs::is_directory(prefix, error);
}

// The variables the link takes over from the game's process: the synchronisation the game's Wine
// server uses, and under Proton where its libraries are.
std::vector<std::pair<std::string, std::string>> SharedVariables(const Variables& variables) {
    std::vector<const char*> names = {"WINEESYNC", "WINEFSYNC"};
    if (variables.count("STEAM_COMPAT_DATA_PATH")) names.insert(names.end(), {"WINEDLLPATH", "LD_LIBRARY_PATH"});
    std::vector<std::pair<std::string, std::string>> shared;
    for (const char* name : names) {
        if (auto it = variables.find(name); it != variables.end()) shared.emplace_back(it->first, it->second);
    }
    return shared;
}

struct Candidate {
    GameWine Wine;
    bool OwnProgram = false;
    unsigned long long StartTime = 0;
};

std::optional<fs::path> FindInSearchPath(const std::string& name, const std::string& searchPath) {
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string folder = searchPath.substr(start, end - start);
        const fs::path candidate = PathFromUtf8(folder) / PathFromUtf8(name);
        if (!folder.empty() && IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// The wine program the settings name: a path as it stands, a bare name looked up in PATH.
std::optional<fs::path> ResolveWineCommand(const std::string& command, const std::string& searchPath) {
    if (command.find('/') != std::string::npos) {
        const fs::path program = PathFromUtf8(command);
        return IsExecutableFile(program) ? std::optional(program) : std::nullopt;
    }
    return FindInSearchPath(command, searchPath);
}

}  // namespace

WineSettings ReadWineSettings(const fs::path& settingsFile) {
    const IniFile ini(settingsFile);
    return {ini.ReadString("Common", "WineCommand", ""), ini.ReadString("Common", "WinePrefix", "")};
}

LinkHost LinkHost::OfThisSystem() {
    LinkHost host;
#ifdef _WIN32
    host.Native = true;
#endif
    if (const char* path = std::getenv("PATH")) host.SearchPath = path;
    return host;
}

std::optional<GameWine> FindGameWine(const fs::path& procRoot, const fs::path& wantedPrefix) {
    const std::optional<std::string> self = RealUserOf(procRoot / "self");
    if (!self) return std::nullopt;
    std::optional<Candidate> best;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(procRoot, error)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Wine's own processes first (a link is cheaper to read than a status file), then only the
        // user's own: another user's game is none of this program's business.
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
        if (linkError || !IsWineExecutable(exe)) continue;
        if (RealUserOf(entry.path()) != self) continue;
        const Variables variables = EnvironmentOf(entry.path());
        const fs::path prefix = PrefixOf(variables);
        if (!IsUsablePrefix(prefix) || (!wantedPrefix.empty() && prefix != wantedPrefix)) continue;
        const std::optional<fs::path> wine = WineBeside(exe);
        if (!wine) continue;
        Candidate candidate{
            {*wine, prefix, SharedVariables(variables)}, RunsOwnProgram(entry.path()), StartTimeOf(entry.path())};
        if (!best || std::tie(candidate.OwnProgram, candidate.StartTime) > std::tie(best->OwnProgram, best->StartTime))
            best = std::move(candidate);
    }
    if (!best) return std::nullopt;
    return std::move(best->Wine);
}

LinkLaunch PlanLinkLaunch(const fs::path& linkProgram, const WineSettings& settings, const LinkHost& host) {
    LinkLaunch launch;
    std::error_code error;
    if (!fs::is_regular_file(linkProgram, error)) {
        launch.Kind = LinkProblem::NotInstalled;
        launch.Problem = Utf8FromPath(linkProgram) + " is missing";
        return launch;
    }
    if (host.Native) {
        launch.Program = Utf8FromPath(linkProgram);
        return launch;
    }

    const fs::path settingsPrefix = PathFromUtf8(settings.Prefix);
    if (!settingsPrefix.empty() && !IsUsablePrefix(settingsPrefix)) {
        launch.Kind = LinkProblem::BadPrefix;
        launch.Problem = "the WinePrefix of the settings, " + settings.Prefix + ", is no folder";
        return launch;
    }
    const std::optional<GameWine> game = FindGameWine(host.ProcRoot, settingsPrefix);

    std::optional<fs::path> wine;
    if (!settings.Command.empty()) {
        wine = ResolveWineCommand(settings.Command, host.SearchPath);
        if (!wine) {
            launch.Kind = LinkProblem::BadWineCommand;
            launch.Problem = "the WineCommand of the settings, " + settings.Command + ", is no program";
            return launch;
        }
    } else if (game) {
        wine = game->Wine;
    } else if (!settingsPrefix.empty()) {
        wine = FindInSearchPath("wine", host.SearchPath);
        if (!wine) wine = FindInSearchPath("wine64", host.SearchPath);
    }
    const fs::path prefix = !settingsPrefix.empty() ? settingsPrefix : game ? game->Prefix : fs::path();
    if (prefix.empty()) {
        launch.Kind = LinkProblem::NoGame;
        launch.Problem = "no game runs under Wine or Proton (WinePrefix in the settings names the game's prefix)";
        return launch;
    }
    if (!wine) {
        launch.Kind = LinkProblem::NoWine;
        launch.Problem = "no wine program found (WineCommand in the settings names it)";
        return launch;
    }

    launch.Program = Utf8FromPath(*wine);
    launch.Arguments = {Utf8FromPath(linkProgram)};
    launch.Environment = {{"WINEPREFIX", Utf8FromPath(prefix)}, {"WINEDEBUG", "-all"}};
    if (game) launch.Environment.insert(launch.Environment.end(), game->Environment.begin(), game->Environment.end());
    return launch;
}

}  // namespace tarvisk
