// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three stubs the redirected sites jump into (32-bit x86 machine code), and the entries they
// call. Each stub keeps the game's general registers and flags as the displaced instruction alone
// would leave them: it saves all of them around the scan, clears the direction flag and aligns the
// stack for the C++ code, and redoes the instruction the site's jump covered:
//
//   hero: save; catch ESI + 5C; scan; restore; MOV EBP, 80000000; jump back to site + 5
//   town: LEA ECX, [EDI - 174]; save; catch ECX; scan; restore; jump back to site + 6
//   date: CALL [EAX + A8]; save; catch EAX (the call's result) and ECX; scan; restore; jump back
//         to site + 6
//
// The jump back is a 5-byte place at the end of each stub, written at installation.

#include <cstdint>

#include "plugin/logic/Redirects.h"

// Entered by the stubs; defined by whoever links them (the plugin, or the machine tests).
extern "C" void tarvisk_hero_site(std::uint32_t heroList);
extern "C" void tarvisk_town_site(std::uint32_t townList);
extern "C" void tarvisk_date_site(std::uint32_t dayCounter, std::uint32_t weekContext);

namespace tarvisk::plugin {

// The stubs' entries and jump-back places, for JumpRedirector.
StubTable MachineStubs();

}  // namespace tarvisk::plugin
