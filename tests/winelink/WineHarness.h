// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the Windows pieces of the game link under Wine and plays the window's part against them:
// the test game, and a link process whose output goes into the core's ScanLinkClient exactly as
// the window will feed it. Used by the end-to-end tests and the link benchmark.
//
// The environment says where things are (scripts/wine-run.sh sets it up):
//   WINEPREFIX                a prefix made for this run
//   TARVISK_WINE              the wine program (default /usr/lib/wine/wine64)
//   TARVISK_WINDOWS_BUILD     the mingw-w64 build folder holding bin/ and testbin/

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/scanlink/ScanLinkClient.h"
#include "protocol/LinkFrames.h"
#include "protocol/ScanState.h"

namespace tarvisk::wine {

using namespace std::chrono_literals;

// Waits for events, never a fixed time; this is only how long before giving up.
inline constexpr std::chrono::milliseconds EventTimeout = 30s;

struct WineSetup {
    std::filesystem::path Wine;
    std::filesystem::path WindowsBin;  // tarvisk-link.exe, Hook.dll, Plugin.dll (the plugin)
    std::filesystem::path TestBin;     // tarvisk-testgame.exe, Plugin.dll (the test plugin)

    // From the environment; nothing when it does not name a usable setup (the reason in `why`).
    static std::optional<WineSetup> FromEnvironment(std::string& why);
};

// A child process with pipes on its standard input and output. Ended (killed if need be) when
// destroyed.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Write(const std::string& text);
    void CloseInput();
    // Bytes of its output that arrive within `timeout`; empty at the end of the output.
    std::optional<std::vector<std::uint8_t>> Read(std::chrono::milliseconds timeout);
    // Its exit status once it has ended within `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    void Kill();
    bool OutputEnded() const { return outputEnded_; }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool outputEnded_ = false;
    std::optional<int> exitStatus_;
};

// The test game under Wine (see windows/testgame/TestGame.cpp for its options).
class TestGame {
public:
    TestGame(const WineSetup& setup, const std::vector<std::string>& options = {},
             const std::map<std::string, std::string>& pluginEnvironment = {});

    // Its Windows process id, as the link reports it.
    std::uint32_t ProcessId() const { return processId_; }
    // The file names of the modules loaded in it.
    std::vector<std::string> Modules();
    bool HasModule(const std::string& name);
    // Closes the game and waits until it has ended.
    void Quit();

private:
    std::string ReadLine();

    ChildProcess process_;
    std::string pending_;
    std::uint32_t processId_ = 0;
};

// Everything the window side saw: the client's calls and, beside them, every frame on the wire.
class RecordingWindow : public ScanLinkWindow {
public:
    std::function<void(const std::string&)> Send;
    std::function<void()> End;

    std::vector<std::string> Statuses;
    std::vector<scan::THeroArr> HeroTakeOvers;
    std::vector<scan::TTownArr> TownTakeOvers;
    std::vector<scan::TWeekArr> WeekTakeOvers;
    std::vector<std::int32_t> Dates;
    std::vector<bool> PanelStates;
    int ClearAlls = 0;
    std::vector<std::string> Notices;
    // Moments of the hero take-overs (the benchmark).
    std::vector<std::chrono::steady_clock::time_point> HeroTakeOverTimes;

    void SendToLink(const std::string& line) override { Send(line); }
    void EndLink() override { End(); }
    void ShowStatus(const std::string& text) override { Statuses.push_back(text); }
    void EnableRefresh(bool) override {}
    void EnableScanPanels(bool on) override { PanelStates.push_back(on); }
    void ClearAll() override { ++ClearAlls; }
    void ClearForRefresh() override {}
    void TakeOverHeroes(const scan::THeroArr& records) override;
    void TakeOverTowns(const scan::TTownArr& records) override { TownTakeOvers.push_back(records); }
    void TakeOverWeeks(const scan::TWeekArr& records) override { WeekTakeOvers.push_back(records); }
    void ShowGameDate(std::int32_t day) override { Dates.push_back(day); }
    void LinkNotice(const std::string& text) override { Notices.push_back(text); }
};

// A frame as the harness saw it go by, with the moment it arrived.
struct SeenFrame {
    scan::LinkFrame Frame;
    std::chrono::steady_clock::time_point At;
};

// A program folder with the link, the loader and (when asked) a plugin in "Plugins", the link
// running in it under Wine, and the client reading its output.
class LinkUnderTest {
public:
    enum class Plugin { None, InPlugins, InPluginsAndBeside };
    // Which Plugin.dll: the plugin itself, or the test plugin, which can be told to misbehave in
    // ways the plugin never does (TARVISK_TEST_PLUGIN_FAULT in the game's environment).
    enum class PluginBuild { Real, Test };

    LinkUnderTest(const WineSetup& setup, const std::filesystem::path& programFolder, Plugin plugin,
                  std::chrono::milliseconds tick = 100ms, PluginBuild build = PluginBuild::Real);

    // Puts the plugin into "Plugins" afterwards.
    void AddPlugin();

    // Reads the link's output until `done` holds; false when it did not within the time-out.
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = EventTimeout);
    // Reads what arrives within `span`, for checking that something does not happen.
    void ReadFor(std::chrono::milliseconds span);

    // The frames of one type seen so far, and from a given index on.
    std::vector<scan::LinkFrame> Frames(scan::LinkFrameType type, std::size_t from = 0) const;
    std::size_t FrameCount() const { return seen_.size(); }
    const std::vector<SeenFrame>& Seen() const { return seen_; }
    // The Watch events seen so far.
    std::vector<scan::WatchEvent> Watches(std::size_t from = 0) const;

    ScanLinkClient& Client() { return client_; }
    RecordingWindow& Window() { return window_; }
    ChildProcess& Process() { return *process_; }
    const scan::ScanState& State() const { return state_; }

private:
    void Pump(std::chrono::milliseconds timeout);

    const WineSetup& setup_;
    std::filesystem::path folder_;
    std::filesystem::path pluginFile_;
    RecordingWindow window_;
    scan::ScanState state_;
    ScanLinkClient client_;
    std::unique_ptr<ChildProcess> process_;
    scan::LinkFrameReader tap_;
    std::vector<SeenFrame> seen_;
};

}  // namespace tarvisk::wine
