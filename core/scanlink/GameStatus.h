// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the game link in the status line: the watch's line with its activity mark, what
// is shown once data has arrived, and what is shown when the link process fails.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/scanlink/LinkLaunch.h"

namespace tarvisk {

inline constexpr int kSpinnerPositions = 8;

// The activity mark at position 0..7 of "|\-/|\-/".
char ActivityMark(int spinnerPos);
// The position after `spinnerPos`; after 7 comes 0.
int NextSpinnerPos(int spinnerPos);

// "version 3.1" for the known version, "unknown version" otherwise (in the current language).
std::string GameVersionText(std::int32_t gameVersion);

// The line of one watch tick: " <mark> Looking for the game ... " followed by "game not
// running" when no game was found (processId 0), else "found, <version>. " and "Heroes cannot
// be found" or "Connected".
std::string GameStatusText(int spinnerPos, std::uint32_t processId, std::int32_t gameVersion, bool heroScanFailed);

// After heroes or towns have been taken over: "Data received", and ". Unknown game version"
// when the version is not known.
std::string ServedStatusText(std::int32_t gameVersion);

// The link process ended: "Game link stopped: <reason>. restarting in <n> s".
std::string LinkStoppedText(std::string_view reason, std::chrono::milliseconds restartIn);
// The link cannot run at all: "Game link off: <reason>".
std::string LinkOffText(std::string_view reason);
// A reason for the lines above, in a player's words: why the link cannot run, or how it ended
// (an exit code, or a crash).
std::string LinkProblemText(LinkProblem problem);
std::string LinkEndText(bool crashed, int exitCode);

}  // namespace tarvisk
