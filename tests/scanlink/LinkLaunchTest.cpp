// SPDX-License-Identifier: GPL-3.0-or-later
// How the window starts the game link: directly on Windows, through the game's own Wine on Linux,
// found from the settings or from a made-up /proc of Wine and Proton processes.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "core/foundation/Platform.h"
#include "core/scanlink/LinkLaunch.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

namespace fs = std::filesystem;
using Variables = std::vector<std::pair<std::string, std::string>>;

// A program folder with the link, folders for Wine installs and prefixes, and a /proc to fill.
class LinkLaunchTest : public ::testing::Test {
protected:
    LinkLaunchTest() {
        link = dir.Write("program/tarvisk-link.exe", "MZ");
        AddStatus(dir / "proc" / "self", "1000");
        host.ProcRoot = dir / "proc";
    }

    fs::path Executable(const std::string& relative) {
        const fs::path file = dir.Write(relative, "#!/bin/sh\n");
        fs::permissions(file, fs::perms::owner_all);
        return file;
    }
    fs::path Folder(const std::string& relative) {
        fs::create_directories(dir / relative);
        return dir / relative;
    }
    void AddStatus(const fs::path& process, const std::string& uid) {
        fs::create_directories(process);
        std::ofstream(process / "status")
            << "Name:\tx\nUid:\t" << uid << "\t" << uid << "\t" << uid << "\t" << uid << "\n";
    }
    // A process of the user (or another) running `exe`, with its environment, command line and
    // start time.
    void AddProcess(int pid, const fs::path& exe, const std::map<std::string, std::string>& environment,
                    const std::string& commandLine = "", unsigned startTime = 100, const std::string& uid = "1000") {
        const fs::path process = dir / "proc" / std::to_string(pid);
        AddStatus(process, uid);
        fs::create_symlink(exe, process / "exe");
        std::string environ;
        for (const auto& [name, value] : environment) environ += name + "=" + value + '\0';
        std::ofstream(process / "environ", std::ios::binary) << environ;
        std::ofstream(process / "cmdline", std::ios::binary) << commandLine << '\0';
        std::ofstream(process / "stat") << pid << " (wine64 (x)) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 "
                                        << startTime << " 0 0\n";
    }

    static std::map<std::string, std::string> AsMap(const Variables& variables) {
        return {variables.begin(), variables.end()};
    }

    test::TempDir dir;
    fs::path link;
    LinkHost host;
};

TEST_F(LinkLaunchTest, OnWindowsTheLinkRunsAsItIs) {
    host.Native = true;
    const LinkLaunch launch = PlanLinkLaunch(link, {}, host);
    EXPECT_EQ(launch.Program, Utf8FromPath(link));
    EXPECT_TRUE(launch.Arguments.empty());
    EXPECT_TRUE(launch.Environment.empty());
}

TEST_F(LinkLaunchTest, AMissingLinkProgramIsReported) {
    host.Native = true;
    const LinkLaunch launch = PlanLinkLaunch(dir / "program" / "nothing.exe", {}, host);
    EXPECT_FALSE(launch.Usable());
    EXPECT_NE(launch.Problem.find("nothing.exe is missing"), std::string::npos);
    EXPECT_EQ(launch.Kind, LinkProblem::NotInstalled);
}

TEST_F(LinkLaunchTest, WithoutWineAndSettingsTheLinkIsOffAndSaysWhy) {
    AddProcess(10, Executable("usr/bin/bash"), {{"WINEPREFIX", Utf8FromPath(Folder("prefix"))}});  // not Wine
    const LinkLaunch launch = PlanLinkLaunch(link, {}, host);
    EXPECT_FALSE(launch.Usable());
    EXPECT_NE(launch.Problem.find("no game runs under Wine or Proton"), std::string::npos);
    EXPECT_EQ(launch.Kind, LinkProblem::NoGame);
}

TEST_F(LinkLaunchTest, TheGamesWineAndPrefixAreFoundWithItsSynchronisation) {
    const fs::path wine = Executable("wine/bin/wine64");
    const fs::path prefix = Folder("games prefix");
    AddProcess(20, wine, {{"WINEPREFIX", Utf8FromPath(prefix)}, {"WINEESYNC", "1"}, {"LD_LIBRARY_PATH", "/elsewhere"}},
               "C:\\Games\\H5\\bin\\H5_Game.exe");
    const LinkLaunch launch = PlanLinkLaunch(link, {}, host);
    ASSERT_TRUE(launch.Usable()) << launch.Problem;
    EXPECT_EQ(launch.Program, Utf8FromPath(wine));
    EXPECT_EQ(launch.Arguments, std::vector<std::string>{Utf8FromPath(link)});
    EXPECT_EQ(AsMap(launch.Environment),
              (std::map<std::string, std::string>{
                  {"WINEPREFIX", Utf8FromPath(prefix)}, {"WINEDEBUG", "-all"}, {"WINEESYNC", "1"}}));
}

TEST_F(LinkLaunchTest, ProtonsPrefixAndLibrariesAreTakenOver) {
    const fs::path preloader = Executable("proton/files/bin/wine-preloader");
    const fs::path wine = Executable("proton/files/bin/wine");
    Executable("proton/files/bin/wine64");
    const fs::path compat = Folder("steam/compatdata/1234");
    Folder("steam/compatdata/1234/pfx");
    AddProcess(30, preloader,
               {{"STEAM_COMPAT_DATA_PATH", Utf8FromPath(compat)},
                {"WINEFSYNC", "1"},
                {"WINEDLLPATH", "/proton/lib"},
                {"LD_LIBRARY_PATH", "/proton/lib64"}},
               "C:\\Games\\H5\\bin\\H5_Game.exe");
    const LinkLaunch launch = PlanLinkLaunch(link, {}, host);
    ASSERT_TRUE(launch.Usable()) << launch.Problem;
    EXPECT_EQ(launch.Program, Utf8FromPath(wine));
    EXPECT_EQ(AsMap(launch.Environment),
              (std::map<std::string, std::string>{{"WINEPREFIX", Utf8FromPath(compat / "pfx")},
                                                  {"WINEDEBUG", "-all"},
                                                  {"WINEFSYNC", "1"},
                                                  {"WINEDLLPATH", "/proton/lib"},
                                                  {"LD_LIBRARY_PATH", "/proton/lib64"}}));
}

TEST_F(LinkLaunchTest, ThePrefixThatRunsAProgramWinsThenTheNewest) {
    const fs::path wine = Executable("wine/bin/wine64");
    const fs::path services = Folder("services only");
    const fs::path older = Folder("older game");
    const fs::path newer = Folder("newer game");
    AddProcess(40, wine, {{"WINEPREFIX", Utf8FromPath(services)}}, "C:\\windows\\system32\\services.exe", 900);
    AddProcess(41, wine, {{"WINEPREFIX", Utf8FromPath(older)}}, "C:\\Games\\H5_Game.exe", 100);
    AddProcess(42, wine, {{"WINEPREFIX", Utf8FromPath(newer)}}, "D:\\H5\\H5_Game.EXE", 200);
    // Another user's game is left alone, however new.
    AddProcess(43, wine, {{"WINEPREFIX", Utf8FromPath(Folder("theirs"))}}, "C:\\H5_Game.exe", 999, "1001");
    const std::optional<GameWine> game = FindGameWine(host.ProcRoot);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Prefix, newer);
    EXPECT_EQ(FindGameWine(host.ProcRoot, older)->Prefix, older);
}

TEST_F(LinkLaunchTest, ADiscoveredPathWithShellCharactersStaysOneArgument) {
    const fs::path wine = Executable("wine $(x);/bin/wine");
    const fs::path prefix = Folder("pfx `id` & more");
    AddProcess(50, wine, {{"WINEPREFIX", Utf8FromPath(prefix)}}, "C:\\H5_Game.exe");
    const LinkLaunch launch = PlanLinkLaunch(link, {}, host);
    ASSERT_TRUE(launch.Usable()) << launch.Problem;
    EXPECT_EQ(launch.Program, Utf8FromPath(wine));
    EXPECT_EQ(AsMap(launch.Environment).at("WINEPREFIX"), Utf8FromPath(prefix));
}

TEST_F(LinkLaunchTest, TheSettingsComeFirst) {
    const fs::path settingsPrefix = Folder("set prefix");
    const fs::path pathWine = Executable("path/wine");
    host.SearchPath = Utf8FromPath(dir / "nowhere") + ":" + Utf8FromPath(dir / "path");
    AddProcess(60, Executable("wine/bin/wine64"), {{"WINEPREFIX", Utf8FromPath(Folder("other"))}}, "C:\\H5_Game.exe");

    const fs::path iniFile = dir.Write(
        "Tarvisk.ini", "[Common]\nLangId=1\nWineCommand=wine\nWinePrefix=" + Utf8FromPath(settingsPrefix) + "\n");
    const WineSettings settings = ReadWineSettings(iniFile);
    EXPECT_EQ(settings.Command, "wine");
    LinkLaunch launch = PlanLinkLaunch(link, settings, host);
    ASSERT_TRUE(launch.Usable()) << launch.Problem;
    EXPECT_EQ(launch.Program, Utf8FromPath(pathWine));
    EXPECT_EQ(AsMap(launch.Environment).at("WINEPREFIX"), Utf8FromPath(settingsPrefix));

    // The prefix alone: wine from PATH, as no game runs in it.
    launch = PlanLinkLaunch(link, {"", Utf8FromPath(settingsPrefix)}, host);
    EXPECT_EQ(launch.Program, Utf8FromPath(pathWine));
}

TEST_F(LinkLaunchTest, UnusableSettingsAreReported) {
    const struct {
        const char* Name;
        WineSettings Settings;
        const char* Problem;
        LinkProblem Kind;
    } cases[] = {
        {"command not found",
         {"no-such-wine", ""},
         "WineCommand of the settings, no-such-wine, is no program",
         LinkProblem::BadWineCommand},
        {"command not a file",
         {"/no/such/wine", ""},
         "WineCommand of the settings, /no/such/wine, is no program",
         LinkProblem::BadWineCommand},
        {"prefix not a folder",
         {"", "/no/such/prefix"},
         "WinePrefix of the settings, /no/such/prefix, is no folder",
         LinkProblem::BadPrefix},
        {"prefix relative", {"", "prefix"}, "WinePrefix of the settings, prefix, is no folder", LinkProblem::BadPrefix},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const LinkLaunch launch = PlanLinkLaunch(link, row.Settings, host);
        EXPECT_FALSE(launch.Usable());
        EXPECT_NE(launch.Problem.find(row.Problem), std::string::npos) << launch.Problem;
        EXPECT_EQ(launch.Kind, row.Kind);
    }
}

}  // namespace
}  // namespace tarvisk
