// Calls into the game with its member-routine convention, for real.

#include <gtest/gtest.h>

#include "MachineHarness.h"

namespace {

TEST(MemberCall, PassesObjectAndArgumentsAndRestoresEverythingButTheResult)
{
    const std::uint32_t args[] = {0x100};
    // Interrupts stay enabled in user mode (0x200).
    for (const std::uint32_t flags : {0x0202u, 0x0202u | 0x0001u | 0x0040u | 0x0400u | 0x0800u}) {
        SCOPED_TRACE(flags);
        const MachineRegs in{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0,
                             0x66666666, 0x77777777, 0x88888888, flags};
        MachineRegs out{};
        tarvisk_test_call_member_regs(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tarvisk_test_clobber_routine)),
            0x5000, args, 1, &in, &out);
        EXPECT_EQ(out.eax, 0x5100u) << "the routine got the object in ECX and the argument on the stack";
        EXPECT_EQ(out.ecx, in.ecx);
        EXPECT_EQ(out.edx, in.edx);
        EXPECT_EQ(out.ebx, in.ebx);
        EXPECT_EQ(out.ebp, in.ebp);
        EXPECT_EQ(out.esi, in.esi);
        EXPECT_EQ(out.edi, in.edi);
        EXPECT_EQ(out.eflags, in.eflags);
    }
}

}  // namespace
