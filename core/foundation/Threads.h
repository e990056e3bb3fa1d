// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting worker threads the way every pool of the program does: a count the player asked for
// (or one per processor), kept to a sensible multiple of the processors, and started as far as
// the system allows. A system short of address space or threads refuses some; the pool then works
// with the threads it got, the calling thread among them, instead of failing.

#include <functional>
#include <thread>
#include <vector>

namespace tarvisk {

// More threads than this per processor only share the same processors and cost memory.
constexpr unsigned kMostThreadsPerProcessor = 4;

// The processors the system reports (at least 1).
unsigned ProcessorCount() noexcept;

// The threads a pool uses when asked for `asked` (0: one per processor): at least 1, at most
// kMostThreadsPerProcessor per processor.
unsigned UsableThreadCount(unsigned asked) noexcept;

// Starts up to `count` more threads running `body` and adds them to `threads`; returns how many
// the system started (those it refused are simply not there).
unsigned StartThreads(std::vector<std::thread>& threads, unsigned count, const std::function<void()>& body);

}  // namespace tarvisk
