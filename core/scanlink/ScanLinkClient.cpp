// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scanlink/ScanLinkClient.h"

#include <algorithm>
#include <utility>

#include "core/foundation/InterfaceTexts.h"
#include "core/scanlink/GameStatus.h"

namespace tarvisk {

using scan::BlockKind;
using scan::LinkFrameType;

scan::ScanState& ProcessScanState() {
    static scan::ScanState state;
    return state;
}

ScanLinkClient::ScanLinkClient(ScanLinkWindow& window, scan::ScanState& state, Clock clock)
    : window_(window), state_(state), clock_(std::move(clock)) {}

// ---- the link process ----

void ScanLinkClient::LinkStarted() {
    reader_ = {};
    linkRunning_ = true;
    greeted_ = false;
    brokenReason_.clear();
    startedAt_ = clock_();
    if (watching_) Send(scan::LinkCommand::Watch);
}

void ScanLinkClient::Feed(std::span<const std::uint8_t> bytes) {
    if (!linkRunning_ || !brokenReason_.empty()) return;
    reader_.Feed(bytes);
    try {
        while (auto frame = reader_.Next()) {
            Handle(*frame);
            if (!brokenReason_.empty()) return;
        }
    } catch (const scan::LinkFrameError& error) {
        Break(error.what());
    }
}

std::chrono::milliseconds ScanLinkClient::LinkEnded(std::string_view why) {
    linkRunning_ = false;
    if (clock_() - startedAt_ >= HealthyRun) failedRuns_ = 0;
    const auto delay = std::min(MaxRestartDelay, FirstRestartDelay * (1 << std::min(failedRuns_, 5)));
    ++failedRuns_;
    const std::string reason = brokenReason_.empty() ? std::string(why) : brokenReason_;
    const std::string lastStatus = shownStatus_;
    Show(LinkStoppedText(reason, delay));
    // Put back once the next link has greeted, unless the watch shows its own line by then.
    shownStatus_ = lastStatus;
    faultShown_ = true;
    return delay;
}

void ScanLinkClient::LinkUnavailable(std::string_view why) {
    linkRunning_ = false;
    Show(LinkOffText(why));
}

// ---- the window's commands ----

void ScanLinkClient::GoTimer() {
    watching_ = true;
    Send(scan::LinkCommand::Watch);
}

void ScanLinkClient::Refresh() {
    ClearAll();
    window_.ClearForRefresh();
    // The link sends the three requests again; the plugin stays loaded in the game.
    Send(scan::LinkCommand::Refresh);
    Show(LangText(itext::Refreshing));
    watching_ = true;
}

void ScanLinkClient::TakenOverFromFile() {
    StopWatch();
    Show(ServedStatusText(gameVersion_));
}

// ---- frames ----

void ScanLinkClient::Handle(const scan::LinkFrame& frame) {
    if (!greeted_ && frame.Type != LinkFrameType::Hello) return Break("the link did not greet first");
    if (const auto kind = scan::BlockKindOfFrame(frame.Type)) return OnBlock(*kind, frame);
    switch (frame.Type) {
        case LinkFrameType::Hello: return OnHello(frame);
        case LinkFrameType::Watch: return OnWatch(scan::FrameWatch(frame));
        case LinkFrameType::WatchDone: return OnWatchDone();
        case LinkFrameType::PluginLoading:
            if (tickOpen_) Show(LangText(itext::LoadingPlugin));
            return;
        case LinkFrameType::ScanFailed: {
            // DATE_FAILED changes nothing visible: the date stays as it is.
            const scan::ScanCode code = scan::FrameCode(frame);
            if (code != scan::FailedCode(scan::KindOfCode(code)))
                return Break("ScanFailed frame with " + std::string(scan::ScanCodeName(code)));
            state_.TakeFailure(scan::KindOfCode(code));
            return;
        }
        case LinkFrameType::Notice: return window_.LinkNotice(scan::FrameText(frame));
        case LinkFrameType::Requested: return;
        default: return;
    }
}

void ScanLinkClient::OnHello(const scan::LinkFrame& frame) {
    const std::int32_t version = scan::FrameVersion(frame);
    if (greeted_ || version != scan::LinkFrameVersion)
        return Break("the link speaks frame version " + std::to_string(version) + ", this program " +
                     std::to_string(scan::LinkFrameVersion));
    greeted_ = true;
    // A link back after a fault: the line from before the fault returns, unless the watch is
    // about to show its own.
    if (faultShown_ && !watching_) Show(shownStatus_);
    faultShown_ = false;
}

// A tick of the watch: the game found or not. A tick that comes after the window stopped the
// watch (the link had not heard of it yet) is ignored, as a stopped timer does not tick.
void ScanLinkClient::OnWatch(const scan::WatchEvent& event) {
    if (!watching_) return;
    window_.EnableRefresh(false);
    processId_ = static_cast<std::uint32_t>(event.ProcessId);
    if (processId_ != 0) gameVersion_ = event.GameVersion;
    tickStatus_ = GameStatusText(spinnerPos_, processId_, gameVersion_, state_.HeroScanFailed());
    if (processId_ != 0 && !state_.HeroScanFailed()) {
        window_.EnableScanPanels(true);  // the link now loads the plugin and sends the requests
    } else {
        window_.EnableScanPanels(false);
        ClearAll();  // the link forgets the plugin
    }
    tickOpen_ = true;
}

// The end of a tick: its line is shown while the watch still runs (heroes or towns taken over
// during the tick have stopped it and shown their own), and the mark turns.
void ScanLinkClient::OnWatchDone() {
    if (!tickOpen_) return;
    tickOpen_ = false;
    if (watching_) Show(tickStatus_);
    spinnerPos_ = NextSpinnerPos(spinnerPos_);
}

void ScanLinkClient::OnBlock(BlockKind kind, const scan::LinkFrame& frame) {
    try {
        state_.Take(kind, frame.Payload);
    } catch (const scan::ScanDecodeError& error) {
        // The link decoded this block before forwarding it: the two programs disagree.
        return Break(error.what());
    }
    switch (kind) {
        case BlockKind::Hero:
            StopWatch();
            window_.TakeOverHeroes(state_.Heroes());
            Show(ServedStatusText(gameVersion_));
            return;
        case BlockKind::Town:
            StopWatch();
            window_.TakeOverTowns(state_.Towns());
            Show(ServedStatusText(gameVersion_));
            return;
        case BlockKind::Date: return window_.ShowGameDate(state_.GameDay());
        case BlockKind::Week: return window_.TakeOverWeeks(state_.Weeks());
    }
}

// ---- helpers ----

void ScanLinkClient::StopWatch() {
    if (!watching_) return;
    watching_ = false;
    Send(scan::LinkCommand::Stop);
}

void ScanLinkClient::ClearAll() {
    state_.SetGameDay(0);
    window_.ClearAll();
}

void ScanLinkClient::Send(scan::LinkCommand command) {
    if (linkRunning_ && brokenReason_.empty()) window_.SendToLink(scan::LinkCommandLine(command));
}

void ScanLinkClient::Show(const std::string& text) {
    shownStatus_ = text;
    faultShown_ = false;
    window_.ShowStatus(text);
}

void ScanLinkClient::Break(std::string reason) {
    brokenReason_ = std::move(reason);
    tickOpen_ = false;
    window_.EndLink();
}

}  // namespace tarvisk
