// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/machine/Stubs.h"

#include "plugin/machine/AsmNames.h"

extern "C" char tarvisk_hero_stub[], tarvisk_hero_stub_back[];
extern "C" char tarvisk_town_stub[], tarvisk_town_stub_back[];
extern "C" char tarvisk_date_stub[], tarvisk_date_stub_back[];

// Each stub's jump-back place is followed by three spare bytes, so the code writer can put the
// jump in with one 8-byte store without touching the next stub. Until installation the place holds
// breakpoints: the site's jump, written after it, is the only way in.
#define TARVISK_STUB_BEGIN(name) \
    ".p2align 4, 0xCC\n"         \
    ".globl " TARVISK_ASM_NAME(name) "\n" TARVISK_ASM_NAME(name) ":\n"
#define TARVISK_STUB_JUMP_BACK(name)                        \
    ".globl " TARVISK_ASM_NAME(name) "\n" TARVISK_ASM_NAME( \
        name) ":\n"                                         \
              ".byte 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC\n"

// Saves flags and registers, clears the direction flag and keeps the stack pointer in EBP while
// the stack is aligned to 16 bytes for the call; restoring is the mirror image.
#define TARVISK_SAVE_ALL "pushfd\n pushad\n cld\n mov ebp, esp\n and esp, -16\n"
#define TARVISK_RESTORE_ALL "mov esp, ebp\n popad\n popfd\n"

asm(".text\n"
    ".intel_syntax noprefix\n"

    TARVISK_STUB_BEGIN(tarvisk_hero_stub) TARVISK_SAVE_ALL
    "lea eax, [esi + 0x5C]\n"
    "sub esp, 12\n"
    "push eax\n"
    "call " TARVISK_ASM_NAME(tarvisk_hero_site) "\n" TARVISK_RESTORE_ALL "mov ebp, 0x80000000\n" TARVISK_STUB_JUMP_BACK(
        tarvisk_hero_stub_back)

        TARVISK_STUB_BEGIN(
            tarvisk_town_stub) "lea ecx, [edi - 0x174]\n" TARVISK_SAVE_ALL "sub esp, 12\n"
                               "push ecx\n"
                               "call " TARVISK_ASM_NAME(tarvisk_town_site) "\n" TARVISK_RESTORE_ALL
                                   TARVISK_STUB_JUMP_BACK(tarvisk_town_stub_back)

                                       TARVISK_STUB_BEGIN(
                                           tarvisk_date_stub) "call dword ptr [eax + 0xA8]\n" TARVISK_SAVE_ALL
                                                              "sub esp, 8\n"
                                                              "push ecx\n"
                                                              "push eax\n"
                                                              "call " TARVISK_ASM_NAME(
                                                                  tarvisk_date_site) "\n" TARVISK_RESTORE_ALL
                                                                  TARVISK_STUB_JUMP_BACK(tarvisk_date_stub_back)

                                                                      ".att_syntax prefix\n");

namespace tarvisk::plugin {

namespace {

Stub StubAt(const char* entry, const char* jumpBack) {
    return {reinterpret_cast<std::uintptr_t>(entry), reinterpret_cast<std::uintptr_t>(jumpBack)};
}

}  // namespace

StubTable MachineStubs() {
    return {StubAt(tarvisk_hero_stub, tarvisk_hero_stub_back), StubAt(tarvisk_town_stub, tarvisk_town_stub_back),
            StubAt(tarvisk_date_stub, tarvisk_date_stub_back)};
}

}  // namespace tarvisk::plugin
