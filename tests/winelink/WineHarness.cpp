// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/winelink/WineHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "core/foundation/Platform.h"

extern char** environ;

namespace tarvisk::wine {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string EnvironmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The environment of every Wine process: quiet, and without the prompts for Mono and Gecko.
std::map<std::string, std::string> WineEnvironment(std::map<std::string, std::string> extra) {
    extra.emplace("WINEDEBUG", "-all");
    extra.emplace("WINEDLLOVERRIDES", "mscoree,mshtml=");
    return extra;
}

int Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

std::optional<WineSetup> WineSetup::FromEnvironment(std::string& why) {
    WineSetup setup;
    setup.Wine = EnvironmentOr("TARVISK_WINE", "/usr/lib/wine/wine64");
    const std::string build = EnvironmentOr("TARVISK_WINDOWS_BUILD", "");
    if (EnvironmentOr("WINEPREFIX", "").empty() || build.empty()) {
        why = "WINEPREFIX and TARVISK_WINDOWS_BUILD must be set (scripts/wine-run.sh sets them)";
        return std::nullopt;
    }
    setup.WindowsBin = fs::path(build) / "bin";
    setup.TestBin = fs::path(build) / "testbin";
    for (const fs::path& needed :
         {setup.Wine, setup.WindowsBin / "tarvisk-link.exe", setup.WindowsBin / "Hook.dll",
          setup.WindowsBin / "Plugin.dll", setup.TestBin / "tarvisk-testgame.exe", setup.TestBin / "Plugin.dll"}) {
        if (!fs::exists(needed)) {
            why = Utf8FromPath(needed) + " is missing";
            return std::nullopt;
        }
    }
    return setup;
}

// ---- child processes ----

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for " + arguments.front());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (!environment.count(variable.substr(0, variable.find('=')))) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& argument : args) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
    if (failed != 0) throw std::runtime_error(arguments.front() + " cannot be started: " + std::strerror(failed));
    signal(SIGPIPE, SIG_IGN);  // a child that has ended shows as a failed write
}

ChildProcess::~ChildProcess() {
    CloseInput();
    if (!WaitForExit(5s)) {
        Kill();
        WaitForExit(5s);
    }
    if (output_ >= 0) close(output_);
}

void ChildProcess::Write(const std::string& text) {
    if (input_ >= 0 && write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) CloseInput();
}

void ChildProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

std::optional<std::vector<std::uint8_t>> ChildProcess::Read(std::chrono::milliseconds timeout) {
    if (outputEnded_) return std::vector<std::uint8_t>{};
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(65536);
    const ssize_t count = read(output_, bytes.data(), bytes.size());
    if (count <= 0) {
        outputEnded_ = true;
        return std::vector<std::uint8_t>{};
    }
    bytes.resize(static_cast<std::size_t>(count));
    return bytes;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!exitStatus_) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (done < 0 || Clock::now() >= deadline) return std::nullopt;
        // A child's end gives no descriptor to wait on here; look again shortly.
        std::this_thread::sleep_for(20ms);
    }
    return exitStatus_;
}

void ChildProcess::Kill() {
    if (!exitStatus_ && pid_ > 0) kill(pid_, SIGKILL);
}

// ---- the test game ----

TestGame::TestGame(const WineSetup& setup, const std::vector<std::string>& options,
                   const std::map<std::string, std::string>& pluginEnvironment)
    : process_(
          [&] {
              std::vector<std::string> arguments = {Utf8FromPath(setup.Wine),
                                                    Utf8FromPath(setup.TestBin / "tarvisk-testgame.exe")};
              arguments.insert(arguments.end(), options.begin(), options.end());
              return arguments;
          }(),
          WineEnvironment(pluginEnvironment)) {
    const std::string line = ReadLine();
    if (line.rfind("ready ", 0) != 0) throw std::runtime_error("the test game did not start: \"" + line + "\"");
    processId_ = static_cast<std::uint32_t>(std::stoul(line.substr(6)));
}

std::string TestGame::ReadLine() {
    const auto deadline = Clock::now() + EventTimeout;
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto bytes = process_.Read(std::chrono::milliseconds(Remaining(deadline)));
        if (!bytes || bytes->empty()) return {};
        pending_.append(bytes->begin(), bytes->end());
    }
}

std::vector<std::string> TestGame::Modules() {
    process_.Write("modules\n");
    const std::string line = ReadLine();
    std::vector<std::string> modules;
    if (line.rfind("modules ", 0) != 0) return modules;
    for (std::size_t at = 8; at <= line.size();) {
        const std::size_t end = std::min(line.find('|', at), line.size());
        modules.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return modules;
}

bool TestGame::HasModule(const std::string& name) {
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const auto modules = Modules();
    return std::any_of(modules.begin(), modules.end(), [&](const std::string& m) { return lower(m) == lower(name); });
}

void TestGame::Quit() {
    process_.CloseInput();
    process_.WaitForExit(EventTimeout);
}

// ---- the window side ----

void RecordingWindow::TakeOverHeroes(const scan::THeroArr& records) {
    HeroTakeOvers.push_back(records);
    HeroTakeOverTimes.push_back(Clock::now());
}

LinkUnderTest::LinkUnderTest(const WineSetup& setup, const fs::path& programFolder, Plugin plugin,
                             std::chrono::milliseconds tick, PluginBuild build)
    : setup_(setup), folder_(programFolder),
      pluginFile_((build == PluginBuild::Real ? setup.WindowsBin : setup.TestBin) / "Plugin.dll"),
      client_(window_, state_) {
    fs::create_directories(folder_);
    for (const char* file : {"tarvisk-link.exe", "Hook.dll"})
        fs::copy_file(setup.WindowsBin / file, folder_ / file, fs::copy_options::overwrite_existing);
    if (plugin != Plugin::None) AddPlugin();
    if (plugin == Plugin::InPluginsAndBeside)
        fs::copy_file(pluginFile_, folder_ / "Plugin.dll", fs::copy_options::overwrite_existing);

    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{Utf8FromPath(setup.Wine), Utf8FromPath(folder_ / "tarvisk-link.exe"), "--tick-ms",
                                 std::to_string(tick.count())},
        WineEnvironment({}));
    window_.Send = [this](const std::string& line) { process_->Write(line); };
    window_.End = [this] { process_->Kill(); };
    client_.LinkStarted();
}

void LinkUnderTest::AddPlugin() {
    fs::create_directories(folder_ / "Plugins");
    fs::copy_file(pluginFile_, folder_ / "Plugins" / "Plugin.dll", fs::copy_options::overwrite_existing);
}

void LinkUnderTest::Pump(std::chrono::milliseconds timeout) {
    const auto bytes = process_->Read(timeout);
    if (!bytes || bytes->empty()) return;
    const auto now = Clock::now();
    // The harness's own reader sees every frame, also those the client does not show.
    tap_.Feed(*bytes);
    while (auto frame = tap_.Next()) seen_.push_back({std::move(*frame), now});
    client_.Feed(*bytes);
}

bool LinkUnderTest::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline || process_->OutputEnded()) return done();
        Pump(std::chrono::milliseconds(Remaining(deadline)));
    }
    return true;
}

void LinkUnderTest::ReadFor(std::chrono::milliseconds span) {
    const auto deadline = Clock::now() + span;
    while (Clock::now() < deadline && !process_->OutputEnded()) Pump(std::chrono::milliseconds(Remaining(deadline)));
}

std::vector<scan::LinkFrame> LinkUnderTest::Frames(scan::LinkFrameType type, std::size_t from) const {
    std::vector<scan::LinkFrame> frames;
    for (std::size_t i = from; i < seen_.size(); ++i)
        if (seen_[i].Frame.Type == type) frames.push_back(seen_[i].Frame);
    return frames;
}

std::vector<scan::WatchEvent> LinkUnderTest::Watches(std::size_t from) const {
    std::vector<scan::WatchEvent> watches;
    for (const scan::LinkFrame& frame : Frames(scan::LinkFrameType::Watch, from))
        watches.push_back(scan::FrameWatch(frame));
    return watches;
}

}  // namespace tarvisk::wine
