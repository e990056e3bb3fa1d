// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calls into the 32-bit game with its member-routine convention (32-bit x86 machine code): the
// object in ECX, `count` stack arguments pushed last to first, the routine removes them, the result
// in EAX. Every general register and the flags are saved before the call and restored after it, so
// a routine that does not keep them cannot disturb the plugin. Only EBP must survive the routine,
// as it does in every x86 calling convention: it finds the saved registers again.

#include <cstdint>

extern "C" std::uint32_t tarvisk_call_member(std::uint32_t routine, std::uint32_t self, const std::uint32_t* args,
                                             std::uint32_t count);
