// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plugin/machine/MachineHarness.h"

#include <gtest/gtest.h>

#include "tests/plugin/support/GameFixture.h"

namespace fixture = tarvisk::plugin::test;

__attribute__((thiscall)) std::uint32_t TestTownType(std::uint32_t town) {
    return *reinterpret_cast<const std::uint32_t*>(town + fixture::TownRaceField);
}

__attribute__((thiscall)) void TestTownName(std::uint32_t namePart, std::uint32_t* cell) {
    *cell = *reinterpret_cast<const std::uint32_t*>(namePart + fixture::NamePartTextField);
}

void ExpectSameRegs(const MachineRegs& actual, const MachineRegs& expected) {
    EXPECT_EQ(actual.eax, expected.eax);
    EXPECT_EQ(actual.ecx, expected.ecx);
    EXPECT_EQ(actual.edx, expected.edx);
    EXPECT_EQ(actual.ebx, expected.ebx);
    EXPECT_EQ(actual.esp, expected.esp);
    EXPECT_EQ(actual.ebp, expected.ebp);
    EXPECT_EQ(actual.esi, expected.esi);
    EXPECT_EQ(actual.edi, expected.edi);
    EXPECT_EQ(actual.eflags, expected.eflags);
}

// MachineRegs offsets: eax 0, ecx 4, edx 8, ebx 12, esp 16, ebp 20, esi 24, edi 28, eflags 32.
asm(R"(
    .data
    .p2align 2
tarvisk_test_saved_esp: .long 0
tarvisk_test_out:       .long 0
tarvisk_test_target:    .long 0
    .globl tarvisk_test_capture_ptr
tarvisk_test_capture_ptr: .long tarvisk_test_capture
    .globl tarvisk_test_day_counter
tarvisk_test_day_counter: .long 0
    .globl tarvisk_test_week_context
tarvisk_test_week_context: .long 0

    .text
    .intel_syntax noprefix

    # Loads every register but ESP and EAX from the MachineRegs at EAX, then the flags, then EAX.
    .macro load_regs
    mov ecx, [eax + 4]
    mov edx, [eax + 8]
    mov ebx, [eax + 12]
    mov ebp, [eax + 20]
    mov esi, [eax + 24]
    mov edi, [eax + 28]
    push dword ptr [eax + 32]
    mov eax, [eax]
    popfd
    .endm

    # Stores every register and the flags into the MachineRegs whose address is at \out.
    .macro store_regs out
    push eax
    mov eax, \out
    pop dword ptr [eax]
    mov [eax + 4], ecx
    mov [eax + 8], edx
    mov [eax + 12], ebx
    mov [eax + 16], esp
    mov [eax + 20], ebp
    mov [eax + 24], esi
    mov [eax + 28], edi
    pushfd
    pop dword ptr [eax + 32]
    .endm

    .globl tarvisk_test_run_site
tarvisk_test_run_site:
    push ebp
    push ebx
    push esi
    push edi
    mov eax, [esp + 20]
    mov [tarvisk_test_target], eax
    mov eax, [esp + 28]
    mov [tarvisk_test_out], eax
    mov eax, [esp + 24]
    mov [tarvisk_test_saved_esp], esp
    load_regs
    jmp dword ptr [tarvisk_test_target]

tarvisk_test_capture:
    store_regs [tarvisk_test_out]
    mov esp, [tarvisk_test_saved_esp]
    cld
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret

    .globl tarvisk_test_call_member_regs
tarvisk_test_call_member_regs:
    push ebp
    push ebx
    push esi
    push edi
    push dword ptr [esp + 32]
    push dword ptr [esp + 32]
    push dword ptr [esp + 32]
    push dword ptr [esp + 32]
    mov eax, [esp + 52]
    load_regs
    call tarvisk_call_member
    lea esp, [esp + 16]
    # `out`, one word further away while store_regs keeps EAX on the stack.
    store_regs [esp + 44]
    cld
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret

    .globl tarvisk_test_date_routine
tarvisk_test_date_routine:
    mov eax, [tarvisk_test_day_counter]
    mov ecx, [tarvisk_test_week_context]
    test eax, eax
    ret

    .globl tarvisk_test_week_routine
tarvisk_test_week_routine:
    # The game's first instructions, byte for byte: SUB ESP, 28; CMP [ESP + 2C], 0; PUSH EBP;
    # MOV EBP, ECX; MOV [ESP + 4], EBP. The answer area is then at [ESP + 30], the count at
    # [ESP + 34].
    .byte 0x83, 0xEC, 0x28, 0x83, 0x7C, 0x24, 0x2C, 0x00, 0x55, 0x8B, 0xE9, 0x89, 0x6C, 0x24, 0x04
    mov eax, [esp + 0x30]
    mov edx, [ebp]
    mov [eax], edx
    mov edx, [ebp + 4]
    mov [eax + 4], edx
    mov edx, [esp + 0x34]
    mov [ebp + 8], edx
    mov ebx, 0xBAD00001
    mov esi, 0xBAD00002
    mov edi, 0xBAD00003
    pop ebp
    add esp, 0x28
    ret 8

    .globl tarvisk_test_clobber_routine
tarvisk_test_clobber_routine:
    mov eax, [esp + 4]
    add eax, ecx
    mov ebx, 0xBAD00001
    mov ecx, 0xBAD00002
    mov edx, 0xBAD00003
    mov esi, 0xBAD00004
    mov edi, 0xBAD00005
    std
    stc
    ret 4

    .att_syntax prefix
)");
