// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/GameWatch.h"

#include <utility>

#include "protocol/GameVersion.h"
#include "protocol/LinkFrames.h"

namespace tarvisk::link {

using scan::LinkFrameType;
using scan::ScanCode;

GameWatch::GameWatch(GamePlatform& platform, FrameSink& frames, std::string programFolder)
    : platform_(platform), frames_(frames), programFolder_(std::move(programFolder)) {}

void GameWatch::Start() {
    timerOn_ = true;
    Tick();
}

void GameWatch::Refresh() {
    heroRequested_ = false;
    townRequested_ = false;
    dateRequested_ = false;
    Start();
}

void GameWatch::Stop() { timerOn_ = false; }

void GameWatch::Tick() {
    if (!timerOn_) return;
    FindGame();
    frames_.Emit(scan::WatchFrame({static_cast<std::int32_t>(processId_), gameVersion_}));
    if (processId_ != 0 && !heroScanFailed_) LoadPlugin();
    else ResetScanLink();
    frames_.Emit(scan::WatchDoneFrame());
}

void GameWatch::OnScanFailed(ScanCode code) {
    if (code == ScanCode::HERO_FAILED) heroScanFailed_ = true;
}

void GameWatch::FindGame() {
    processId_ = 0;
    gameWindow_ = 0;
    for (const WindowId window : platform_.TopLevelWindows()) {
        if (platform_.ClassName(window) != GameClassName) continue;
        gameWindow_ = window;
        processId_ = platform_.ProcessOf(window);
        gameVersion_ = ReadGameVersion();
        return;
    }
}

std::int32_t GameWatch::ReadGameVersion() {
    std::string text;
    for (int i = 0; i < scan::GameVersionLength; ++i) {
        const auto byte = platform_.ReadProcessByte(
            processId_, scan::GameVersionAddress + static_cast<std::uint32_t>(i * scan::GameVersionCharBytes));
        if (!byte) return scan::UnknownGameVersion;
        text += static_cast<char>(*byte);
    }
    return scan::GameVersionCode(text);
}

std::optional<std::string> GameWatch::PluginPath() {
    for (const std::string& path : {programFolder_ + "Plugins\\Plugin.dll", programFolder_ + "Plugin.dll"})
        if (platform_.FileExists(path)) return path;
    return std::nullopt;
}

void GameWatch::LoadPlugin() {
    if (!pluginLoaded_) {
        const auto path = PluginPath();
        if (!path) return;  // tried again on the next tick
        frames_.Emit(scan::TextFrame(LinkFrameType::PluginLoading, *path));
        // The requests go out all the same: a plugin that did not arrive simply never answers.
        if (!platform_.SetHook(gameWindow_, *path))
            frames_.Emit(scan::TextFrame(LinkFrameType::Notice, "The game did not load the plugin " + *path));
        pluginLoaded_ = true;
    }
    SendRequestOnce(heroRequested_, ScanCode::REQ_HERO);
    SendRequestOnce(townRequested_, ScanCode::REQ_TOWN);
    SendRequestOnce(dateRequested_, ScanCode::REQ_DATE);
}

void GameWatch::SendRequestOnce(bool& requested, ScanCode code) {
    if (requested) return;
    requested = true;
    frames_.Emit(scan::CodeFrame(LinkFrameType::Requested, code));
    platform_.SendScan(gameWindow_, code);
}

void GameWatch::ResetScanLink() {
    pluginLoaded_ = false;
    heroRequested_ = false;
    townRequested_ = false;
    dateRequested_ = false;
}

}  // namespace tarvisk::link
