// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows halves of the plugin's seams, for the plugin's own process.

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "plugin/logic/GameCalls.h"
#include "plugin/logic/GameMemory.h"
#include "plugin/logic/PluginLog.h"
#include "plugin/logic/Redirects.h"
#include "plugin/logic/ScanChannel.h"

namespace tarvisk::plugin {

// Reads the own process's memory after the system has said every page of the range is committed
// and readable; code is what it calls committed and executable. The system's answers for the last
// few regions are kept until ForgetLayout, that is, for one scan at the most.
class ProcessMemory : public GameMemory {
public:
    bool Read(GameAddr at, void* out, std::size_t size) const override;
    bool IsExecutable(GameAddr at) const override;
    void ForgetLayout() const override { known_ = {}; }

private:
    struct Region {
        std::uint64_t start = 0, end = 0;  // [start, end), readable
    };
    // The readable region holding `at`, or nothing.
    std::optional<Region> ReadableRegion(std::uint64_t at) const;

    mutable std::array<Region, 8> known_{};
    mutable std::size_t nextKnown_ = 0;
};

// The named shared-memory blocks on the paging file and the blocking WM_SCAN send.
class SharedMemoryChannel : public ScanChannel {
public:
    std::span<std::uint8_t> CreateBlock(scan::BlockKind kind, std::size_t size) override;
    void ReleaseBlock(scan::BlockKind kind) override;
    void Send(WindowId window, scan::ScanCode code, std::intptr_t lParam) override;

private:
    struct Block {
        HANDLE mapping = nullptr;
        void* view = nullptr;
    };
    std::array<Block, 4> blocks_{};
};

// The game's member routines: on the 32-bit game with its convention (machine code), in the 64-bit
// test build as a test game's plain functions. The game's 8-bit texts are in the system's ANSI code
// page.
class ProcessCalls : public GameCalls {
public:
    std::uint32_t CallMember(GameAddr routine, GameAddr self, std::span<const std::uintptr_t> args) override;
    std::string GameTextToUtf8(std::string_view text) const override;

    // The 64-bit test build: a test game's routine that answers for the week place
    // (windows/testgame/TestGameSites.h).
    using WeekRoutine = std::uint32_t (*)(std::uintptr_t, std::uintptr_t, std::uintptr_t);
    void AnswerWeekPlace(std::uint64_t place, WeekRoutine routine) {
        weekPlace_ = place;
        weekRoutine_ = routine;
    }

private:
    std::uint64_t weekPlace_ = 0;
    WeekRoutine weekRoutine_ = nullptr;
};

// Log files in the "Logs" folder beside the game's executable.
class LogFolder : public LogFiles {
public:
    explicit LogFolder(std::wstring hostFolder) : hostFolder_(std::move(hostFolder)) {}
    bool Append(const std::string& fileName, const std::string& text) override;

private:
    std::wstring hostFolder_;
};

// Makes the code around a jump writable for one atomic store, then puts the protection back.
class ProcessCodeWriter : public CodeWriter {
public:
    bool WriteJump(std::uint64_t at, const JumpBytes& jump) override;
};

}  // namespace tarvisk::plugin
