// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's part of the game link: the client (core/scanlink) decides what the link's frames
// mean; this class does what the client asks of the window (the status line, the scan-fed
// panels, the refresh command, the take-overs of heroes, towns, date and weeks into the window's
// lists) and runs the link process. The window owns one; without a link plan (tests, the
// screenshot command) no link process runs and the commands still work.

#include <QObject>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "core/foundation/Folders.h"
#include "core/scanlink/ScanLinkClient.h"
#include "gui/gamelink/LinkProcess.h"

namespace tarvisk::gui {

class WindowModel;

class GameLink : public QObject, public ScanLinkWindow {
    Q_OBJECT
public:
    // What the game sends goes into the model; errors are shown over the window.
    GameLink(WindowModel& model, QWidget& window);

    // The link program of the installed program (tarvisk-link.exe in the program folder), run
    // through the game's Wine where it is not Windows; the Wine settings are read from the
    // settings file at every start, so an edit counts without a restart.
    static LinkProcess::Planner InstalledLink(const ProgramFolders& folders, std::filesystem::path settingsFile);

    // The link to run once the reference data has loaded (or at once when it has).
    void RunLink(LinkProcess::Planner planner);

    // ---- what the window tells the link ----
    // The refresh command.
    void Refresh();
    // Heroes from a hero list file were taken over: the watch stops.
    void TakenOverFromFile();

    ScanLinkClient& Client() { return client_; }
    // The link process; nothing while no link plan was given.
    LinkProcess* Process() const { return process_.get(); }

    // ---- ScanLinkWindow ----
    void SendToLink(const std::string& commandLine) override;
    void EndLink() override;
    void ShowStatus(const std::string& text) override;
    void EnableRefresh(bool on) override;
    void EnableScanPanels(bool on) override;
    void ClearAll() override;
    void ClearForRefresh() override;
    void TakeOverHeroes(const scan::THeroArr& records) override;
    void TakeOverTowns(const scan::TTownArr& records) override;
    void TakeOverWeeks(const scan::TWeekArr& records) override;
    void ShowGameDate(std::int32_t gameDay) override;
    void LinkNotice(const std::string& text) override;

private:
    // The reference data has loaded: the link runs and the game watch starts.
    void DataLoaded();
    template <typename Build>
    void TakeOver(Build build);

    WindowModel& model_;
    QWidget& window_;
    ScanLinkClient client_;
    LinkProcess::Planner planner_;
    std::unique_ptr<LinkProcess> process_;  // declared after the client it feeds: ends first
};

}  // namespace tarvisk::gui
