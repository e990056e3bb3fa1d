// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/SearchPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/HeroTab.h"
#include "gui/search/FilterDialog.h"
#include "gui/search/FilterMenus.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchRun.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/window/MainWindow.h"

namespace tarvisk::gui {

namespace {

constexpr int kSearchCaption = 46;

// The offers (1..4) by which the state is reached from its tree's root.
std::vector<int> OffersFromRoot(const THeroItem& state) {
    std::vector<int> offers;
    for (const THeroItem* node = &state; node->Parent; node = node->Parent) offers.push_back(node->OfferTaken());
    std::reverse(offers.begin(), offers.end());
    return offers;
}

}  // namespace

SearchPanel::SearchPanel(MainWindow& window)
    : QObject(&window), window_(window), tab_(window.HeroPage()), group_(tab_.Search()),
      dialog_(new FilterDialog(filters_, window.Images().Picture, window.Prompts(), &window)),
      menus_(new FilterMenus(*this, filters_)) {
    connect(&window_, &MainWindow::referenceDataLoaded, this, &SearchPanel::OnDataLoaded);
    connect(&window_, &MainWindow::referenceDataGoing, this, &SearchPanel::OnDataGoing);
    connect(&tab_, &HeroTab::treeSelectionChanged, this, &SearchPanel::OnTreeSelectionChanged);
    connect(&group_, &SearchGroup::targetChanged, this, &SearchPanel::OnTargetChanged);
    connect(&group_, &SearchGroup::depthChanged, this, &SearchPanel::OnDepthChanged);
    connect(&group_, &SearchGroup::textsApplied, this, &SearchPanel::OnLanguageSwitched);
    connect(group_.chkFilter, &QCheckBox::clicked, this, &SearchPanel::OnFilterSwitched);
    connect(group_.btnFindStart, &QPushButton::clicked, this, &SearchPanel::StartSearch);
    connect(group_.btnFindFromState, &QPushButton::clicked, this, &SearchPanel::StartSearchFromState);
    connect(group_.btnFindNext, &QPushButton::clicked, this, &SearchPanel::NextSearch);
    connect(group_.btnFindStop, &QPushButton::clicked, this, &SearchPanel::StopSearch);
    connect(group_.btnFilter, &QPushButton::clicked, this, &SearchPanel::OpenFilter);
    connect(dialog_, &QDialog::finished, this, &SearchPanel::OnFilterClosed);
    // Closing the window ends a running walk.
    window_.installEventFilter(this);
    if (window_.DataLoaded()) OnDataLoaded();
    UpdateFindCaption();
}

SearchPanel::~SearchPanel() {
    // The walk reads the reference data: it ends before the window lets the data go.
    run_.reset();
}

THeroSearch* SearchPanel::Search() const { return run_ ? &run_->Search() : nullptr; }

bool SearchPanel::Running() const { return run_ && run_->Running(); }

const TRefArray* SearchPanel::Db() const { return window_.Data().Db.get(); }

int SearchPanel::MaxFind() const { return window_.Settings().Values().MaxFind; }

int SearchPanel::SearchStartLevel() const {
    const int current = tab_.CurrentHeroLevel();
    int start = current > 0 ? current : kFirstHeroLevel;
    if (group_.chkFilter->isChecked() && filterStartLevel_ > 0)
        start = current > 0 ? std::max(start, filterStartLevel_) : filterStartLevel_;
    return start;
}

int SearchPanel::SearchEndLevel() const { return std::min(SearchStartLevel() + MaxFind(), kMaxHeroLevel); }

std::pair<int, int> SearchPanel::SkippedLevels() const {
    const int current = tab_.CurrentHeroLevel();
    // The first pass tests the level below the state; a filter starting there skips nothing.
    if (current <= 0 || !group_.chkFilter->isChecked() || filterStartLevel_ <= current + 1) return {1, 0};
    return {current + 1, filterStartLevel_ - 1};
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close && Running()) run_->RequestStop();
    return QObject::eventFilter(watched, event);
}

// The target list and the filter's summary in the new language; the target stays selected.
void SearchPanel::OnLanguageSwitched() {
    UpdateFindCaption();
    if (outcomeText_ && !Running()) window_.ShowStatus(outcomeText_());
    if (!hero_) return;
    FillFindSkills(true);
    if (!group_.btnFilter->toolTip().isEmpty() && Db()) {
        dialog_->Bind(*Db());
        dialog_->SetCurrentClass(hero_->HeroClass);
        dialog_->Commit();
        group_.btnFilter->setToolTip(dialog_->Summary());
    }
}

// The search and the filter were made with the data that goes; OnDataLoaded makes them anew.
void SearchPanel::OnDataGoing() {
    run_.reset();
    ForgetOutcome();
    dialog_->ForgetData();
    group_.btnFilter->setToolTip({});
}

void SearchPanel::OnDataLoaded() {
    if (run_ || !Db()) return;
    run_ = std::make_unique<SearchRun>(*Db());
    connect(run_.get(), &SearchRun::progressed, this, &SearchPanel::OnProgress);
    connect(run_.get(), &SearchRun::finished, this, &SearchPanel::OnFinished);
    connect(run_.get(), &SearchRun::failed, this, &SearchPanel::OnFailed);
    dialog_->Bind(*Db());
}

// ---------------------------------------------------------------------------------------------
// The tree's selection and the controls

void SearchPanel::OnTreeSelectionChanged() {
    const THeroItem* hero = tab_.TreeModel().ShownHero();
    if (hero != hero_) {
        hero_ = hero;
        OnHeroChanged();
    }
    if (Running()) return;
    const QModelIndex selected = tab_.Tree().currentIndex();
    if (tab_.ShownState()) EnableSearchControls(true);
    // A placeholder shows the state it belongs to, but no search starts from it.
    if (selected.isValid() && !tab_.SelectedState()) group_.btnFindStart->setEnabled(false);
    UpdateFindCaption();
}

// Another hero (or none): the walk of the hero before has nothing more to give.
void SearchPanel::OnHeroChanged() {
    if (Running()) {
        dropResult_ = true;
        run_->RequestStop();
    } else if (run_) {
        run_->Search().ResetSearch();
    }
    ForgetOutcome();
    FillFindSkills(false);
    group_.chkFilter->setChecked(false);
    OnFilterSwitched();
    group_.btnFilter->setToolTip({});
    if (!hero_) {
        group_.btnFindStart->setEnabled(false);
        group_.btnFindNext->setEnabled(false);
        group_.pnlFindSkill->setEnabled(false);
    }
}

void SearchPanel::FillFindSkills(bool keep) {
    group_.btnFindStart->setEnabled(false);
    group_.FillTargets(hero_ ? Db() : nullptr, hero_ ? hero_->HeroClass : -1, keep);
    if (hero_) UpdateFindStart(true);
}

void SearchPanel::OnTargetChanged() {
    if (THeroSearch* search = Search(); search && !Running()) {
        search->ClearConditions();
        if (search->TargetId() != group_.Target().Id) search->SetTargetId(-1);
    }
    UpdateFindStart(true);
    EnableSearchControls(true);
}

void SearchPanel::OnDepthChanged(int depth) {
    window_.Settings().Values().MaxFind = depth;
    UpdateFindCaption();
    window_.WriteSettings();
}

void SearchPanel::OnFilterSwitched() {
    group_.btnFilter->setEnabled(group_.chkFilter->isChecked());
    UpdateFindStart(true);
    UpdateFindCaption();
}

void SearchPanel::EnableSearchControls(bool on) {
    window_.State().SearchRunning = !on;
    window_.UpdateEnabling();
    for (QWidget* control :
         {group_.pnlFindSkill, static_cast<QWidget*>(group_.updFindMax), static_cast<QWidget*>(group_.chkFilter)})
        control->setEnabled(on);
    group_.btnFindStop->setEnabled(!on);
    group_.btnFindNext->setVisible(on);
    group_.btnFindStop->setVisible(!on);
    const THeroSearch* search = Search();
    const bool nothingToContinue = !search || (IsNone(search->TargetId()) && search->Conditions().empty());
    group_.btnFindNext->setEnabled(on && !nothingToContinue);
    group_.btnFilter->setEnabled(on && group_.chkFilter->isChecked());
    UpdateFindStart(on);
}

void SearchPanel::UpdateFindStart(bool on) {
    const bool anything = group_.chkFilter->isChecked() || !IsNone(group_.Target().Id);
    group_.btnFindStart->setEnabled(anything && on);
    group_.btnFindFromState->setEnabled(anything && on);
}

void SearchPanel::UpdateFindCaption() {
    group_.ShowDepth(MaxFind());
    group_.setTitle(QString("%1 (%2-%3)").arg(LangQ(kSearchCaption)).arg(SearchStartLevel()).arg(SearchEndLevel()));
    const auto [from, to] = SkippedLevels();
    group_.ShowSkippedLevels(filterStartLevel_, from, to);
}

// ---------------------------------------------------------------------------------------------
// Runs

void SearchPanel::StartSearch() { StartSearchAt(SearchStartLevel(), MaxFind()); }

void SearchPanel::StartSearchFromState() {
    const THeroItem* state = tab_.SelectedState();
    if (!state) return;
    StartSearchAt(state->HeroLevel, SearchEndLevel() - state->HeroLevel);
}

void SearchPanel::StartSearchAt(int startLevel, int depth) {
    if (!run_ || Running()) return;
    const THeroItem* state = tab_.SelectedState();
    if (!state) return;
    // No level-up is left to search: the player learns why rather than "nothing found".
    if (state->AtLastLevel()) {
        ShowOutcome([this, state] { return tab_.SelectedState() == state ? ToQ(LastLevelNote(*state)) : QString(); });
        window_.ShowInfo(LangQ(kSearchCaption), window_.StatusText());
        return;
    }
    THeroSearch& search = run_->Search();
    const SkillChoiceList::Target target = group_.Target();
    const bool ready = Guarded(window_.Prompts(), &window_, [&] {
        search.SetThreads(window_.Settings().Values().SearchThreads);
        search.Setup(*state, target.LevelIndex, target.Id, startLevel, depth);
    });
    if (!ready) return;
    startPath_ = OffersFromRoot(*state);
    if (group_.chkFilter->isChecked()) search.AddConditions(filters_.Rows(state->HeroClass));
    ShowProgress(0);
    RunWalk();
}

void SearchPanel::NextSearch() {
    if (!run_ || Running()) return;
    RunWalk();
}

void SearchPanel::RunWalk() {
    ForgetOutcome();
    EnableSearchControls(false);
    run_->Start();
}

void SearchPanel::StopSearch() {
    if (Running()) run_->RequestStop();
}

void SearchPanel::OnProgress(const SearchProgress& progress) {
    window_.ShowStatus(ToQ(SearchStatusText(progress, Languages().Current())));
    ShowProgress(progress.Position);
}

// The progress bar of the window, in hundredths of the pass.
void SearchPanel::ShowProgress(int position) {
    if (auto* bar = window_.findChild<QProgressBar*>("prgInfo")) {
        bar->setRange(0, 100);
        bar->setValue(position);
    }
}

void SearchPanel::OnFinished(const SearchResult& result) {
    ShowProgress(0);
    if (std::exchange(dropResult_, false)) {
        run_->Search().ResetSearch();
        EnableSearchControls(true);
        emit searchFinished(SearchResult{});
        return;
    }
    window_.State().SearchRunning = false;
    window_.UpdateEnabling();
    BringWindowForward();
    const SearchProgress progress = run_->Search().Progress();
    if (result.Found) {
        ShowFound(result);
    } else if (!result.Stopped) {
        ShowOutcome([progress] { return ToQ(SearchNothingText(progress, Languages().Current())); });
        window_.ShowInfo(LangQ(kSearchCaption), LangQ(itext::SearchFoundNothing));
        run_->Search().SetTargetId(-1);
        run_->Search().RequestStop();
    } else {
        ShowOutcome([progress] { return ToQ(SearchStoppedText(progress, Languages().Current())); });
    }
    EnableSearchControls(true);
    // The player goes on from the found row (keys move through the tree), not from wherever the
    // focus went while the tree was disabled.
    if (result.Found) tab_.Tree().setFocus(Qt::OtherFocusReason);
    emit searchFinished(result);
}

void SearchPanel::OnFailed(std::exception_ptr error) {
    dropResult_ = false;
    ShowProgress(0);
    EnableSearchControls(true);
    ReportError(window_.Prompts(), &window_, error);
    emit searchFinished(SearchResult{});
}

// The tree grows along the path from the hero, the found node is selected and scrolled to, and
// the panels and the chain show it.
void SearchPanel::ShowFound(const SearchResult& result) {
    std::vector<int> path = startPath_;
    path.insert(path.end(), result.Path.begin(), result.Path.end());
    const THeroItem* found = tab_.SelectPath(path) ? tab_.SelectedState() : nullptr;
    if (!found || !Db()) return;
    const TRefArray* db = Db();
    const int32_t choice = found->Choice;
    const int levelIndex = DisplayLevelIndex(*found, choice);
    const int level = found->HeroLevel;
    const int choices = static_cast<int>(path.size());
    ShowOutcome([db, choice, levelIndex, level, choices] {
        return ToQ(SearchFoundText(db->SkillText(choice, levelIndex, false), level, choices, Languages().Current()));
    });
}

void SearchPanel::ShowOutcome(std::function<QString()> text) {
    outcomeText_ = std::move(text);
    window_.ShowStatus(outcomeText_());
}

void SearchPanel::BringWindowForward() {
    if (window_.isMinimized()) window_.showNormal();
    if (!window_.isActiveWindow() && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        window_.raise();
        window_.activateWindow();
    }
    if (auto* pages = window_.findChild<QTabWidget*>("pgcMain")) pages->setCurrentWidget(&tab_);
}

// ---------------------------------------------------------------------------------------------
// The filter

void SearchPanel::OpenFilter() {
    if (!Db()) return;
    dialog_->Bind(*Db());
    if (!hero_) return;
    dialog_->SetCurrentClass(hero_->HeroClass);
    dialog_->BuildRows();
    dialog_->ShowHero(window_.Images().Picture.Pixmap(FaceImageIndex(*hero_)), ToQ(ListCaption(*hero_)));
    dialog_->SetLevelRange(SearchStartLevel(), SearchEndLevel());
    dialog_->open();
}

// Whichever button closed the dialog, the level range counts; the marks only with OK.
void SearchPanel::OnFilterClosed() {
    group_.btnFilter->setToolTip(dialog_->Summary());
    window_.Settings().Values().MaxFind = SearchDepthInRange(dialog_->EndLevel() - dialog_->StartLevel());
    filterStartLevel_ = dialog_->StartLevel();
    UpdateFindCaption();
    window_.WriteSettings();
}

void SearchPanel::AddToFilter(const THeroItem* state, uint8_t filterState) {
    if (!state || IsNone(state->Choice) || !Db() || Running()) return;
    const FilterChoice choice = FilterChoiceOf(*state);
    // A pair already among the search's conditions keeps its state there.
    if (THeroSearch* search = Search()) search->AddCondition(choice.Id, choice.MasteryIndex, filterState);
    dialog_->Bind(*Db());
    dialog_->SetCurrentClass(choice.HeroClass);
    filters_.SetState(choice.HeroClass, choice.Id, choice.MasteryIndex, filterState);
    dialog_->Commit();
    group_.btnFilter->setToolTip(dialog_->Summary());
    if (!group_.chkFilter->isChecked()) {
        group_.chkFilter->setChecked(true);
        OnFilterSwitched();
    }
    EnableSearchControls(true);
}

}  // namespace tarvisk::gui
