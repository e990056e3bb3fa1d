// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loader library "Hook.dll": has a game process load a plugin on the thread that owns the
// game's main window, so that the plugin's start-up can hook that thread's messages.

#include <windows.h>

#ifdef TARVISK_HOOK_BUILD
#define TARVISK_HOOK_API __declspec(dllexport)
#else
#define TARVISK_HOOK_API __declspec(dllimport)
#endif

extern "C" {

// Has the process that owns `gameWindow` load the plugin at `pluginPath` (its full path, a
// zero-terminated UTF-8 text) on the thread that owns the window, and returns once the plugin's
// start-up has run there. TRUE when the plugin is loaded in the game (also when it already was);
// FALSE when it could not be loaded, the window did not answer within ten seconds, or the game is
// of another bitness than this library; GetLastError then says why. The window hook that carries
// the request is removed before SetHook returns, so a plugin that is missing or refuses to load
// leaves the game as it was.
TARVISK_HOOK_API BOOL SetHook(HWND gameWindow, const char* pluginPath);
}
