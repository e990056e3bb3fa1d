// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link's standard input: one command per line from the window. Read on a thread of its own
// and posted to the link's window, so commands are handled between the window's messages. The
// end of the input ends the link, so it never outlives the window that started it.

#include <windows.h>

#include <memory>

#include "windows/link/GamePlatform.h"

namespace tarvisk::link {

// The message that carries a command (its LinkCommand in wParam) to the link's window.
inline constexpr UINT WM_LINK_COMMAND = WM_APP + 1;

// Starts the reader. A line that is no command is answered with a Notice frame; the reader keeps
// its share of the frames' output until the process ends.
void StartCommandInput(HANDLE input, HWND linkWindow, std::shared_ptr<FrameSink> frames);

}  // namespace tarvisk::link
