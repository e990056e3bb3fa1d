// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A process short of address space, as on a system whose limits are low: the work of a small
// test still fits, a few thread stacks (8 MiB each by default) do not. For a death test's child
// process only: the limit cannot be raised again.

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace tarvisk::test {

// The sanitizers reserve terabytes of address space for themselves; under them the limit
// cannot be tried.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// Limits the address space to what the process maps now and `headroom` bytes more.
inline bool LimitAddressSpace(size_t headroom) {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    if (pages == 0) return false;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit both{limit, limit};
    return setrlimit(RLIMIT_AS, &both) == 0;
}

}  // namespace tarvisk::test
