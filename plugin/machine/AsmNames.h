// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names of C symbols as the assembler sees them: 32-bit Windows puts an underscore before them,
// ELF does not.

#if defined(_WIN32) && !defined(_WIN64)
#define TARVISK_ASM_NAME(name) "_" #name
#else
#define TARVISK_ASM_NAME(name) #name
#endif
