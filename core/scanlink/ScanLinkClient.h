// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of the game link. The link process (tarvisk-link) does the Windows part: it
// watches for the game, has it load the plugin, sends the requests and forwards every block the
// plugin publishes as a frame on its output. The window runs that process and hands its output
// to this client; the client keeps the game watch's state as the window sees it (the status line
// with its activity mark, the scan-fed panels, whether the watch runs), decodes each block with
// the protocol reader into the scan state and has the window take it over, in the order the link
// received them. It also tells the window when to end a link that writes garbage and how long
// to wait before starting a new one.
//
// Every call into the client and every call it makes into the window happen on one thread (the
// window's), the one that reads the process's output.

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/LinkFrames.h"
#include "protocol/ScanState.h"

namespace tarvisk {

// The program's one scan state: what the game sent last and the game day, fed by the link client
// (and the game day by a hero list file), read by the window's models and reports.
scan::ScanState& ProcessScanState();

// What the client needs of the window.
class ScanLinkWindow {
public:
    virtual ~ScanLinkWindow() = default;

    // Writes a command line to the running link process's input.
    virtual void SendToLink(const std::string& commandLine) = 0;
    // Ends the running link process (its output held something that is no frame); LinkEnded
    // follows when it has ended.
    virtual void EndLink() = 0;

    // Panel 1 of the status bar.
    virtual void ShowStatus(const std::string& text) = 0;
    // The refresh menu item and tool button.
    virtual void EnableRefresh(bool on) = 0;
    // The panels fed by scans; the scan state's failure flags keep some of them disabled.
    virtual void EnableScanPanels(bool on) = 0;
    // Clears everything scanned from the views (the client has already set the game day to 0).
    virtual void ClearAll() = 0;
    // Refresh, after ClearAll: removes every status-bar panel after the first, and frees the
    // hero list and the town list (the week list stays).
    virtual void ClearForRefresh() = 0;

    // Take-overs of the records just received: the view's part (the list rebuilt from the
    // records, see ScanModels.h, the views filled, the scan panels and commands enabled). The
    // client has stopped the watch before and shows the status afterwards. A take-over reports
    // its own errors (a malformed record) and raises none.
    virtual void TakeOverHeroes(const scan::THeroArr& records) = 0;
    virtual void TakeOverTowns(const scan::TTownArr& records) = 0;
    virtual void TakeOverWeeks(const scan::TWeekArr& records) = 0;
    // The game day in panel 2 of the status bar.
    virtual void ShowGameDate(std::int32_t gameDay) = 0;

    // Something the link refused or could not do (a bad block, a plugin that did not load), for
    // a log; nothing the player needs to act on.
    virtual void LinkNotice(const std::string& text) { (void)text; }
};

class ScanLinkClient {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The longest wait before a failed link is started again; a link that ran for a minute
    // counts as healthy and its successor starts after the shortest wait.
    static constexpr std::chrono::milliseconds MaxRestartDelay{30000};
    static constexpr std::chrono::milliseconds FirstRestartDelay{1000};
    static constexpr std::chrono::seconds HealthyRun{60};

    explicit ScanLinkClient(ScanLinkWindow& window, scan::ScanState& state = ProcessScanState(),
                            Clock clock = std::chrono::steady_clock::now);

    // ---- the link process ----

    // A new link process runs; it is told to watch when the watch is on.
    void LinkStarted();
    // Bytes of its output, in any pieces. Frames are handled as soon as they are whole.
    void Feed(std::span<const std::uint8_t> bytes);
    // The process has ended (`why`: its exit, as the window saw it). Shows that in the status
    // line and returns how long to wait before starting the next one.
    std::chrono::milliseconds LinkEnded(std::string_view why);
    // The link cannot be started at all (no Wine, no link program): the status line says why.
    void LinkUnavailable(std::string_view why);

    // ---- the window's commands ----

    // Starts the game watch (once the reference data has loaded).
    void GoTimer();
    // The refresh command: clears what was scanned and asks the game again.
    void Refresh();
    // Heroes from a hero list file were taken over: the watch stops and the status line says
    // that data has arrived, as after heroes from the game.
    void TakenOverFromFile();

    // ---- state ----

    bool Watching() const { return watching_; }
    bool LinkRunning() const { return linkRunning_; }
    std::uint32_t GameProcessId() const { return processId_; }
    std::int32_t GameVersion() const { return gameVersion_; }
    int SpinnerPos() const { return spinnerPos_; }
    const scan::ScanState& State() const { return state_; }

private:
    void Handle(const scan::LinkFrame& frame);
    void OnHello(const scan::LinkFrame& frame);
    void OnWatch(const scan::WatchEvent& event);
    void OnWatchDone();
    void OnBlock(scan::BlockKind kind, const scan::LinkFrame& frame);
    void StopWatch();
    void ClearAll();
    void Send(scan::LinkCommand command);
    void Show(const std::string& text);
    void Break(std::string reason);

    ScanLinkWindow& window_;
    scan::ScanState& state_;
    Clock clock_;

    // The game watch as the window sees it.
    bool watching_ = false;
    int spinnerPos_ = 0;
    std::uint32_t processId_ = 0;
    std::int32_t gameVersion_ = -1;  // kept from the last game found
    bool tickOpen_ = false;          // a Watch frame was taken and its WatchDone is due
    std::string tickStatus_;         // the tick's line, shown at WatchDone while the watch runs
    std::string shownStatus_;        // the last line this client showed

    // The link process.
    scan::LinkFrameReader reader_;
    bool linkRunning_ = false;
    bool greeted_ = false;      // its Hello has come
    bool faultShown_ = false;   // the status line shows a link fault
    std::string brokenReason_;  // set when its output held something that is no frame
    std::chrono::steady_clock::time_point startedAt_{};
    int failedRuns_ = 0;
};

}  // namespace tarvisk
