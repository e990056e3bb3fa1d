// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plugin's state and actions inside the game, over the platform seams.
//
// A request (REQ_HERO, REQ_TOWN, REQ_DATE) remembers the program's window, redirects the kind's
// site and arms the kind; the scan itself runs later, when the game's own code passes the site and
// the stub enters OnHeroSite, OnTownSite or OnDateSite. A scan of an armed kind publishes its
// block once and sends the ready code; the taken code releases the block. REQ_DATE arms the weeks
// as well: they are read right after the date, by the date scan. Every scan reads the game's
// memory through the guarded reader, and a scan that meets unreadable or absurd data publishes
// nothing instead of a half-read block.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/logic/GameCalls.h"
#include "plugin/logic/GameMemory.h"
#include "plugin/logic/Places.h"
#include "plugin/logic/PluginLog.h"
#include "plugin/logic/Redirects.h"
#include "plugin/logic/ScanChannel.h"
#include "protocol/ScanRecords.h"

namespace tarvisk::plugin {

// The seams the plugin works through.
struct PluginParts {
    const GameMemory& memory;
    GameCalls& calls;
    ScanChannel& channel;
    Redirector& redirector;
    PluginLog& log;
};

class ScanPlugin {
public:
    explicit ScanPlugin(const PluginParts& parts);

    // Start-up: the version test, the executable's base for the signature search, and every kind
    // idle with nothing caught.
    void Start(GameAddr moduleBase);
    std::int32_t VersionCode() const { return places_.VersionCode(); }

    // The hook's action for one WM_SCAN; codes that are not for the plugin are ignored.
    void OnScanMessage(std::int64_t wParam, std::intptr_t lParam);

    // Entered from the stubs with the addresses caught at the sites.
    void OnHeroSite(GameAddr heroList);
    void OnTownSite(GameAddr townList);
    void OnDateSite(GameAddr dayCounter, GameAddr weekContext);

private:
    void Request(scan::BlockKind kind, std::intptr_t replyWindow);
    void InstallRedirect(PlaceKind kind);
    void ScanHeroes();
    void ScanTowns();
    void ScanDate();
    void ScanWeeks();
    // Publishes scanned records; an empty list leaves the kind armed, unreadable data (no records)
    // marks it done with nothing published. True when it went on to publish.
    template <typename Records>
    bool PublishRecords(scan::BlockKind kind, const std::optional<Records>& records,
                        std::int64_t (*size)(const Records&), bool (*write)(std::span<std::uint8_t>, const Records&));
    // Marks the kind done and publishes `size` bytes written by `write`; the ready code goes out
    // only when the block was created, mapped and filled exactly.
    template <typename Write>
    void Publish(scan::BlockKind kind, std::int64_t size, Write write);
    bool& Done(scan::BlockKind kind) { return done_[static_cast<int>(kind)]; }
    void Trace(const char* text);

    PluginParts parts_;
    PlaceResolver places_;
    WindowId replyWindow_ = 0;
    std::array<bool, 4> done_{};
    GameAddr heroList_ = NoAddr;
    GameAddr townList_ = NoAddr;
    GameAddr dayCounter_ = NoAddr;
    GameAddr weekContext_ = NoAddr;
    std::int32_t gameDay_ = 0;
    scan::TWeekArr weeks_;
};

}  // namespace tarvisk::plugin
