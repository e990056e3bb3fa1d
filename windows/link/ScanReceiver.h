// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handler of WM_SCAN on the link's window: the plugin's ready and failure answers.
//
// A ready answer names a block and its size. The block is opened by name, read and closed, and
// decoded with the protocol reader; only a block that decodes completely is acknowledged to the
// game and forwarded to the window as a frame of its own bytes. A block that cannot be opened or
// decoded is refused with a Notice frame: no acknowledgement, nothing forwarded, and the link
// goes on.

#include <cstdint>

#include "protocol/ScanState.h"
#include "windows/link/GamePlatform.h"
#include "windows/link/GameWatch.h"

namespace tarvisk::link {

class ScanReceiver {
public:
    ScanReceiver(GamePlatform& platform, GameWatch& watch, FrameSink& frames);

    void OnScanMessage(std::int64_t wParam, std::int64_t lParam);

    // What this link last received of each kind (its own copy; the window decodes the frames).
    const scan::ScanState& Received() const { return received_; }

private:
    void TakeBlock(scan::BlockKind kind, std::int64_t announcedSize);
    void Refuse(const std::string& why);

    GamePlatform& platform_;
    GameWatch& watch_;
    FrameSink& frames_;
    scan::ScanState received_;
};

}  // namespace tarvisk::link
