# SPDX-License-Identifier: GPL-3.0-or-later
# 32-bit x86 Linux (gcc -m32 from gcc-multilib), static, run under qemu-i386: the plugin's machine
# code and scanners on the game's architecture, on a kernel that runs no 32-bit programs itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32")
set(CMAKE_CXX_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)
