// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Machine-code helpers of the 32-bit tests: entering a site with chosen registers and catching the
// registers it leaves, and game-like routines with the game's calling convention.

#include <cstdint>

extern "C" {

// Every general register and the flags, in this order.
struct MachineRegs {
    std::uint32_t eax, ecx, edx, ebx, esp, ebp, esi, edi, eflags;
};

// Loads `in` (all but ESP) and jumps to `site`; code there ends by jumping through
// tarvisk_test_capture_ptr, which stores the registers and flags it finds into `out` and returns.
void tarvisk_test_run_site(std::uint32_t site, const MachineRegs* in, MachineRegs* out);
extern std::uint32_t tarvisk_test_capture_ptr;

// Calls tarvisk_call_member with `in` loaded into the registers (all but ESP), and stores the
// registers after it into `out`.
void tarvisk_test_call_member_regs(std::uint32_t routine, std::uint32_t self, const std::uint32_t* args,
                                   std::uint32_t count, const MachineRegs* in, MachineRegs* out);

// The routine of the date site's CALL [EAX + A8]: returns tarvisk_test_day_counter in EAX and leaves
// tarvisk_test_week_context in ECX, and changes the flags as the test of EAX does.
extern char tarvisk_test_date_routine[];
extern std::uint32_t tarvisk_test_day_counter;
extern std::uint32_t tarvisk_test_week_context;

// The fixture's week routine (see GameFixture.h), beginning with the game's week routine
// signature: it is found by the plugin's search and called with the game's convention.
extern char tarvisk_test_week_routine[];

// A careless routine: self in ECX and one stack argument, returns self + argument, and leaves every
// other register, the flags and the direction flag changed.
extern char tarvisk_test_clobber_routine[];

}  // extern "C"

// Every field alike.
void ExpectSameRegs(const MachineRegs& actual, const MachineRegs& expected);

// The fixture's town routines, with the game's convention.
__attribute__((thiscall)) std::uint32_t TestTownType(std::uint32_t town);
__attribute__((thiscall)) void TestTownName(std::uint32_t namePart, std::uint32_t* cell);
