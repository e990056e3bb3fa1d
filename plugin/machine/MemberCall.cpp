// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/machine/MemberCall.h"

#include "plugin/machine/AsmNames.h"

asm(".text\n"
    ".intel_syntax noprefix\n"
    ".p2align 4, 0xCC\n"
    ".globl " TARVISK_ASM_NAME(tarvisk_call_member) "\n" TARVISK_ASM_NAME(
        tarvisk_call_member) ":\n"
                             "push ebp\n"
                             "mov ebp, esp\n"
                             "pushfd\n"
                             "pushad\n"
                             "cld\n"
                             "mov esi, [ebp + 16]\n"  // args
                             "mov ecx, [ebp + 20]\n"  // count
                             ".Ltarvisk_push_next:\n"
                             "test ecx, ecx\n"
                             "jz .Ltarvisk_pushed\n"
                             "dec ecx\n"
                             "push dword ptr [esi + ecx * 4]\n"
                             "jmp .Ltarvisk_push_next\n"
                             ".Ltarvisk_pushed:\n"
                             "mov ecx, [ebp + 12]\n"       // self
                             "call dword ptr [ebp + 8]\n"  // routine
                             // Back to the saved registers whatever the routine left on the stack; EAX goes into the saved
                             // EAX so that it survives the restore.
                             "lea esp, [ebp - 36]\n"
                             "mov [esp + 28], eax\n"
                             "popad\n"
                             "popfd\n"
                             "pop ebp\n"
                             "ret\n"
                             ".att_syntax prefix\n");
