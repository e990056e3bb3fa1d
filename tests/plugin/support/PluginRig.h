// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ScanPlugin over a GameArena with a recording channel and redirector in place of Windows.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "plugin/logic/ScanPlugin.h"
#include "protocol/ScanBlocks.h"
#include "tests/plugin/support/GameArena.h"

namespace tarvisk::plugin::test {

struct SentMessage {
    WindowId window = 0;
    scan::ScanCode code{};
    std::intptr_t lParam = 0;
    bool operator==(const SentMessage&) const = default;
};

// Keeps the blocks in memory and records every send and release.
class RecordingChannel : public ScanChannel {
public:
    std::span<std::uint8_t> CreateBlock(scan::BlockKind kind, std::size_t size) override;
    void ReleaseBlock(scan::BlockKind kind) override;
    void Send(WindowId window, scan::ScanCode code, std::intptr_t lParam) override;

    // The kind's block as it stood when its ready code was sent (nothing when none was).
    std::optional<std::vector<std::uint8_t>> LastPublished(scan::BlockKind kind) const;
    // Whether the kind's block is held (created and not yet released).
    bool Holds(scan::BlockKind kind) const { return held_[Index(kind)].has_value(); }

    std::vector<SentMessage> sent;
    // Creating blocks fails while this is set.
    bool failCreate = false;

private:
    static int Index(scan::BlockKind kind) { return static_cast<int>(kind); }
    std::array<std::optional<std::vector<std::uint8_t>>, 4> held_;
    std::array<std::optional<std::vector<std::uint8_t>>, 4> published_;
};

class RecordingRedirector : public Redirector {
public:
    bool Install(PlaceKind kind, GameAddr site) override {
        installed.emplace_back(kind, site);
        return true;
    }
    std::vector<std::pair<PlaceKind, GameAddr>> installed;
};

inline constexpr WindowId ProgramWindow = 0x5150;

struct PluginRig {
    // With `logFiles`, the plugin logs into them as with the log switch on.
    explicit PluginRig(GameArena& arena, LogFiles* logFiles = nullptr)
        : log(logFiles, logFiles != nullptr), plugin({arena.Memory(), arena.Calls(), channel, redirector, log}) {
        plugin.Start(arena.ModuleBase());
    }

    // Sends `code` to the plugin's hook as the program does (lParam: the program's window).
    void Hook(scan::ScanCode code) {
        plugin.OnScanMessage(static_cast<std::int64_t>(code), static_cast<std::intptr_t>(ProgramWindow));
    }

    scan::THeroArr Heroes() const;
    scan::TTownArr Towns() const;
    std::int32_t Day() const;
    scan::TWeekArr Weeks() const;
    // The ready codes sent so far, in order.
    std::vector<scan::ScanCode> Ready() const;

    RecordingChannel channel;
    RecordingRedirector redirector;
    PluginLog log;
    ScanPlugin plugin;
};

// The game's signatures for the hero, town and date sites, placed where the plugin's search finds
// them; the sites' addresses.
struct PlantedSites {
    GameAddr hero = 0, town = 0, date = 0;
};
PlantedSites PlantSites(GameArena& arena);

}  // namespace tarvisk::plugin::test
