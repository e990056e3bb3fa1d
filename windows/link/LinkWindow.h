// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link's hidden message window: it receives the plugin's WM_SCAN answers, runs the game
// watch's timer and carries out the window's commands, all on the link's one thread.

#include <windows.h>

#include <memory>

#include "windows/link/GameWatch.h"
#include "windows/link/ScanReceiver.h"
#include "windows/link/Win32Platform.h"

namespace tarvisk::link {

class LinkWindow {
public:
    LinkWindow(FrameSink& frames, UINT tickMs);
    ~LinkWindow();

    HWND Handle() const { return window_; }
    // The message loop; returns when the link is told to quit.
    int Run();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void RunCommand(WPARAM command);
    // Arms or disarms the system timer to match the watch.
    void SyncTimer();

    FrameSink& frames_;
    UINT tickMs_;
    HWND window_ = nullptr;
    bool timerArmed_ = false;
    std::unique_ptr<Win32Platform> platform_;
    std::unique_ptr<GameWatch> watch_;
    std::unique_ptr<ScanReceiver> receiver_;
};

}  // namespace tarvisk::link
