// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game watch. While its timer runs, every tick looks for the game's main window (the topmost
// top-level window of class "H5"), reads the game's version from the game process, has the game
// load the plugin once and sends the three scan requests once per plugin load. When the game is
// gone, or the plugin has reported that it cannot find the heroes, every tick forgets the plugin
// and the requests, so a new game process gets the plugin again.
//
// Each tick is reported as a Watch frame (what was found), then the frames of what the tick did
// (PluginLoading, Requested, and whatever the game answers while a request is being sent), then
// WatchDone. The window composes its status line from them.

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/ScanMessage.h"
#include "windows/link/GamePlatform.h"

namespace tarvisk::link {

inline constexpr std::string_view GameClassName = "H5";

class GameWatch {
public:
    // `programFolder` ends with a path delimiter; the plugin is looked for in its "Plugins"
    // folder first, then in the folder itself.
    GameWatch(GamePlatform& platform, FrameSink& frames, std::string programFolder);

    // The timer on, and a tick at once.
    void Start();
    // The three requests are sent again on the tick that follows at once; the plugin stays
    // loaded, so the game is not asked to load it a second time.
    void Refresh();
    // The timer off. Heroes or towns received stop the watch, as does the window's command.
    void Stop();
    bool TimerOn() const { return timerOn_; }

    // One tick of the timer; nothing while the timer is off.
    void Tick();

    // A failure answer of the plugin. After HERO_FAILED the game is never asked again while the
    // link runs.
    void OnScanFailed(scan::ScanCode code);

    // The game window found by the last tick; 0 when there was none.
    WindowId GameWindow() const { return gameWindow_; }
    std::uint32_t ProcessId() const { return processId_; }
    std::int32_t GameVersion() const { return gameVersion_; }
    bool PluginLoaded() const { return pluginLoaded_; }

private:
    void FindGame();
    std::int32_t ReadGameVersion();
    void LoadPlugin();
    std::optional<std::string> PluginPath();
    void SendRequestOnce(bool& requested, scan::ScanCode code);
    void ResetScanLink();

    GamePlatform& platform_;
    FrameSink& frames_;
    std::string programFolder_;

    bool timerOn_ = false;
    WindowId gameWindow_ = 0;
    std::uint32_t processId_ = 0;
    std::int32_t gameVersion_ = -1;  // kept from the last game found
    bool pluginLoaded_ = false;
    bool heroRequested_ = false;
    bool townRequested_ = false;
    bool dateRequested_ = false;
    bool heroScanFailed_ = false;
};

}  // namespace tarvisk::link
