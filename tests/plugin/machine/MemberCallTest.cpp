// SPDX-License-Identifier: GPL-3.0-or-later
// Calls into the game with its member-routine convention, for real.

#include <gtest/gtest.h>

#include "tests/plugin/machine/MachineHarness.h"

namespace {

TEST(MemberCall, PassesObjectAndArgumentsAndRestoresEverythingButTheResult) {
    const std::uint32_t args[] = {0x100};
    // Interrupts stay enabled in user mode (0x200).
    for (const std::uint32_t flags : {0x0202u, 0x0202u | 0x0001u | 0x0040u | 0x0400u | 0x0800u}) {
        SCOPED_TRACE(flags);
        const MachineRegs in{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0,
                             0x66666666, 0x77777777, 0x88888888, flags};
        MachineRegs out{};
        tarvisk_test_call_member_regs(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tarvisk_test_clobber_routine)), 0x5000, args, 1,
            &in, &out);
        // The routine got the object in ECX and the argument on the stack; nothing else changed.
        MachineRegs expected = in;
        expected.eax = 0x5100;
        expected.esp = out.esp;
        ExpectSameRegs(out, expected);
    }
}

}  // namespace
