// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/link/CommandInput.h"

#include <string>
#include <thread>

#include "windows/link/CommandLines.h"
#include "windows/wintext/WinText.h"

namespace tarvisk::link {

namespace {

// After the input has ended, the link's window has this long to finish what it is doing (a send
// to a game that hangs) before the process ends anyway.
constexpr DWORD QuitGraceMs = 5000;

void ReadCommands(HANDLE input, CommandLines& lines) {
    win::ReadLines(input, [&](std::string_view line) { lines.Line(line); });
    lines.End();
    Sleep(QuitGraceMs);
    ExitProcess(0);
}

}  // namespace

void StartCommandInput(HANDLE input, HWND linkWindow, std::shared_ptr<FrameSink> frames) {
    auto post = [linkWindow](scan::LinkCommand command) {
        PostMessageW(linkWindow, WM_LINK_COMMAND, static_cast<WPARAM>(command), 0);
    };
    std::thread([input, lines = CommandLines(post, std::move(frames))]() mutable {
        ReadCommands(input, lines);
    }).detach();
}

}  // namespace tarvisk::link
