// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's one piece of the operating system beyond Qt: on POSIX systems a termination signal
// (the session ending, Ctrl+C in a terminal) ends the program as its exit command does. Windows
// asks a program to end through its windows (WM_CLOSE, WM_ENDSESSION), which Qt handles itself.

namespace tarvisk::gui {

// Called once the application object exists.
void QuitOnTerminationSignals();

}  // namespace tarvisk::gui
