// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/gamelink/GameLink.h"

#include "core/scanlink/ScanModels.h"
#include "gui/model/WindowModel.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

GameLink::GameLink(WindowModel& model, QWidget& window)
    : QObject(&window), model_(model), window_(window), client_(*this) {
    connect(&model_, &WindowModel::referenceDataLoaded, this, &GameLink::DataLoaded);
}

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
    if (model_.DataLoaded()) DataLoaded();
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

void GameLink::ShowStatus(const std::string& text) { model_.ShowStatus(ToQ(text)); }

void GameLink::EnableRefresh(bool on) {
    model_.ChangeState([on](WindowState& state) { state.GameLinked = on; });
}

void GameLink::EnableScanPanels(bool on) {
    const scan::ScanState& scanned = client_.State();
    model_.ChangeState([&](WindowState& state) {
        state.PanelsFed = on;
        state.HeroScanFailed = scanned.HeroScanFailed();
        state.TownScanFailed = scanned.TownScanFailed();
        state.WeekScanFailed = scanned.WeekScanFailed();
    });
}

void GameLink::ClearAll() { model_.ClearAll(); }

// ClearAll has already let go of every list and hidden the date.
void GameLink::ClearForRefresh() {}

// A take-over builds the list from the records and hands it to the window; a record the model
// refuses is reported and the window keeps what it showed.
template <typename Build>
void GameLink::TakeOver(Build build) {
    if (!model_.DataLoaded()) return;
    Guarded(model_.Prompts(), &window_, build);
}

void GameLink::TakeOverHeroes(const scan::THeroArr& records) {
    TakeOver([&] {
        model_.TakeOverHeroes(HeroesFromScan(*model_.Data().Rules, records));
        EnableScanPanels(true);
        EnableRefresh(true);
    });
}

void GameLink::TakeOverTowns(const scan::TTownArr& records) {
    TakeOver([&] {
        model_.TakeOverTowns(TownsFromScan(*model_.Data().Db, records));
        EnableScanPanels(true);
    });
}

void GameLink::TakeOverWeeks(const scan::TWeekArr& records) {
    TakeOver([&] { model_.TakeOverWeeks(WeeksFromScan(*model_.Data().Db, records)); });
}

void GameLink::ShowGameDate(std::int32_t) { model_.GameDayTold(); }

void GameLink::LinkNotice(const std::string& text) { qCInfo(lcLink) << ToQ(text); }

}  // namespace tarvisk::gui
