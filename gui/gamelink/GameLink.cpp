// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/gamelink/GameLink.h"

#include "core/scanlink/ScanModels.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/window/MainWindow.h"

namespace tarvisk::gui {

GameLink::GameLink(MainWindow& window) : QObject(&window), window_(window), client_(*this) {}

namespace {
// The link program lies beside the program (a build folder, Windows) or, for a program installed
// on Linux, among the Windows pieces in the "windows" folder of the program's shared data.
std::filesystem::path LinkProgram(const ProgramFolders& folders) {
    const auto installed = folders.Program / "windows" / LinkProgramName;
    std::error_code ec;
    return std::filesystem::is_regular_file(installed, ec) ? installed : folders.Program / LinkProgramName;
}
}  // namespace

LinkProcess::Planner GameLink::InstalledLink(const ProgramFolders& folders, std::filesystem::path settingsFile) {
    return [link = LinkProgram(folders), settingsFile = std::move(settingsFile)] {
        return PlanLinkLaunch(link, ReadWineSettings(settingsFile));
    };
}

void GameLink::RunLink(LinkProcess::Planner planner) {
    planner_ = std::move(planner);
    if (window_.DataLoaded()) DataLoaded();
}

// ---- the window's commands ----

void GameLink::DataLoaded() {
    if (planner_ && !process_) process_ = std::make_unique<LinkProcess>(client_, planner_, nullptr);
    client_.GoTimer();
    if (process_) process_->Start();
}

void GameLink::Refresh() { client_.Refresh(); }

void GameLink::TakenOverFromFile() {
    client_.TakenOverFromFile();
    // Refresh asks the game again, when there is a link to ask it through.
    EnableRefresh(client_.LinkRunning());
}

// ---- what the client asks of the window ----

void GameLink::SendToLink(const std::string& commandLine) {
    if (process_) process_->Write(commandLine);
}

void GameLink::EndLink() {
    if (process_) process_->Kill();
}

void GameLink::ShowStatus(const std::string& text) { window_.ShowStatus(ToQ(text)); }

void GameLink::EnableRefresh(bool on) {
    window_.State().GameLinked = on;
    window_.UpdateEnabling();
}

void GameLink::EnableScanPanels(bool on) {
    WindowState& state = window_.State();
    const scan::ScanState& scanned = client_.State();
    state.PanelsFed = on;
    state.HeroScanFailed = scanned.HeroScanFailed();
    state.TownScanFailed = scanned.TownScanFailed();
    state.WeekScanFailed = scanned.WeekScanFailed();
    window_.UpdateEnabling();
}

void GameLink::ClearAll() { window_.ClearAll(); }

// ClearAll has already let go of every list and hidden the date.
void GameLink::ClearForRefresh() {}

// A take-over builds the list from the records and hands it to the window; a record the model
// refuses is reported and the window keeps what it showed.
template <typename Build>
void GameLink::TakeOver(Build build) {
    if (!window_.DataLoaded()) return;
    Guarded(window_.Prompts(), &window_, build);
}

void GameLink::TakeOverHeroes(const scan::THeroArr& records) {
    TakeOver([&] {
        window_.TakeOverHeroes(HeroesFromScan(*window_.Data().Rules, records));
        EnableScanPanels(true);
        EnableRefresh(true);
    });
}

void GameLink::TakeOverTowns(const scan::TTownArr& records) {
    TakeOver([&] {
        window_.TakeOverTowns(TownsFromScan(*window_.Data().Db, records));
        EnableScanPanels(true);
    });
}

void GameLink::TakeOverWeeks(const scan::TWeekArr& records) {
    TakeOver([&] { window_.TakeOverWeeks(WeeksFromScan(*window_.Data().Db, records)); });
}

void GameLink::ShowGameDate(std::int32_t) { window_.ShowGameDate(); }

void GameLink::LinkNotice(const std::string& text) { qCInfo(lcLink) << ToQ(text); }

}  // namespace tarvisk::gui
