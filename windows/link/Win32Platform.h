// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game link's platform on Windows (and Wine).

#include <windows.h>

#include "windows/link/GamePlatform.h"

namespace tarvisk::link {

class Win32Platform : public GamePlatform {
public:
    // `ownWindow` goes with every WM_SCAN as lParam: the plugin answers to it.
    explicit Win32Platform(HWND ownWindow) : ownWindow_(ownWindow) {}

    std::vector<WindowId> TopLevelWindows() override;
    std::string ClassName(WindowId window) override;
    std::uint32_t ProcessOf(WindowId window) override;
    std::optional<std::uint8_t> ReadProcessByte(std::uint32_t processId, std::uint64_t address) override;
    bool FileExists(const std::string& path) override;
    bool SetHook(WindowId gameWindow, const std::string& pluginPath) override;
    bool SendScan(WindowId window, scan::ScanCode code) override;
    std::optional<std::vector<std::uint8_t>> ReadBlock(std::string_view name, std::size_t size) override;

private:
    HWND ownWindow_;
};

}  // namespace tarvisk::link
