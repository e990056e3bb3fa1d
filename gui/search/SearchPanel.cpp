// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/SearchPanel.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "core/search/FilterTemplate.h"
#include "gui/model/HeroSelection.h"
#include "gui/model/WindowModel.h"
#include "gui/search/FilterDialog.h"
#include "gui/search/FilterMenus.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchRun.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {


// The offers (1..4) by which the state is reached from its tree's root.
std::vector<int> OffersFromRoot(const THeroItem& state) {
    std::vector<int> offers;
    for (const THeroItem* node = &state; node->Parent; node = node->Parent) offers.push_back(node->OfferTaken());
    std::reverse(offers.begin(), offers.end());
    return offers;
}

}  // namespace

SearchPanel::SearchPanel(WindowModel& model, HeroSelection& selection, TreeNavigation& tree, QWidget& window)
    : QObject(&window), model_(model), selection_(selection), tree_(tree), window_(window),
      group_(new SearchGroup(model.Images().Picture)),
      dialog_(new FilterDialog(filters_, model.Images().Picture, model.Prompts(), &window)),
      menus_(new FilterMenus(*this, filters_)) {
    connect(&model_, &WindowModel::referenceDataLoaded, this, &SearchPanel::OnDataLoaded);
    connect(&model_, &WindowModel::referenceDataGoing, this, &SearchPanel::OnDataGoing);
    connect(&selection_, &HeroSelection::changed, this, &SearchPanel::OnSelectionChanged);
    // The ranges' heroes go with their list.
    connect(&model_, &WindowModel::listsGoing, this, [this](ListKinds kinds) {
        if (kinds.Heroes) ranges_.clear();
    });
    connect(group_, &SearchGroup::targetChanged, this, &SearchPanel::OnTargetChanged);
    connect(group_, &SearchGroup::depthChanged, this, &SearchPanel::OnDepthChanged);
    connect(group_, &SearchGroup::textsApplied, this, &SearchPanel::OnLanguageSwitched);
    connect(group_, &SearchGroup::filterSwitched, this, &SearchPanel::OnFilterSwitched);
    connect(group_, &SearchGroup::findClicked, this, &SearchPanel::StartSearch);
    connect(group_, &SearchGroup::findFromStateClicked, this, &SearchPanel::StartSearchFromState);
    connect(group_, &SearchGroup::nextClicked, this, &SearchPanel::NextSearch);
    connect(group_, &SearchGroup::stopClicked, this, &SearchPanel::StopSearch);
    connect(group_, &SearchGroup::filterClicked, this, &SearchPanel::OpenFilter);
    connect(dialog_, &QDialog::finished, this, &SearchPanel::OnFilterClosed);
    // Closing the window ends a running walk.
    window_.installEventFilter(this);
    if (model_.DataLoaded()) OnDataLoaded();
    UpdateFindCaption();
}

SearchPanel::~SearchPanel() {
    // The walk reads the reference data: it ends before the window lets the data go.
    run_.reset();
}

THeroSearch* SearchPanel::Search() const { return run_ ? &run_->Search() : nullptr; }

bool SearchPanel::Running() const { return run_ && run_->Running(); }

const TRefArray* SearchPanel::Db() const { return model_.Data().Db.get(); }

int SearchPanel::MaxFind() const { return model_.Settings().Values().MaxFind; }

void SearchPanel::AddFilterItems(QMenu& menu, std::function<const THeroItem*()> selected, bool withPictures,
                                 const char* prefix) {
    menus_->AddTo(menu, std::move(selected), withPictures, prefix);
}

void SearchPanel::ApplyTexts() { group_->ApplyTexts(); }

const LevelRange* SearchPanel::CountingRange() const {
    if (!hero_ || !group_->FilterOn()) return nullptr;
    const auto range = ranges_.find(hero_);
    return range == ranges_.end() ? nullptr : &range->second;
}

int SearchPanel::ShownStartLevel() const {
    const int current = selection_.ShownLevel();
    return current > 0 ? current : kFirstHeroLevel;
}

int SearchPanel::SearchStartLevel() const {
    const LevelRange* range = CountingRange();
    return range ? std::max(ShownStartLevel(), range->First) : ShownStartLevel();
}

// A state selected beyond the range's end leaves no level to test, rather than moving the range.
int SearchPanel::SearchDepth() const {
    const LevelRange* range = CountingRange();
    return range ? std::max(range->Last - SearchStartLevel(), 0) : MaxFind();
}

int SearchPanel::SearchEndLevel() const {
    return SearchLevelsOf(selection_.ShownLevel(), SearchStartLevel(), SearchDepth()).Last;
}

std::pair<int, int> SearchPanel::SkippedLevels() const {
    const int current = selection_.ShownLevel();
    if (current <= 0) return {1, 0};
    return SearchLevelsOf(current, SearchStartLevel(), SearchDepth()).Skipped();
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close && Running()) run_->RequestStop();
    return QObject::eventFilter(watched, event);
}

// The target list and the filter's summary in the new language; the target stays selected.
void SearchPanel::OnLanguageSwitched() {
    UpdateFindCaption();
    if (outcomeText_ && !Running()) model_.ShowStatus(outcomeText_());
    if (!hero_) return;
    FillFindSkills(true);
    if (!group_->FilterSummary().isEmpty() && Db()) {
        dialog_->Bind(*Db());
        dialog_->SetCurrentClass(hero_->HeroClass);
        dialog_->Commit();
        group_->SetFilterSummary(dialog_->Summary());
    }
}

// The search and the filter were made with the data that goes; OnDataLoaded makes them anew.
void SearchPanel::OnDataGoing() {
    run_.reset();
    setUp_ = false;
    ForgetOutcome();
    dialog_->ForgetData();
    group_->SetFilterSummary({});
}

void SearchPanel::OnDataLoaded() {
    if (run_ || !Db()) return;
    run_ = std::make_unique<SearchRun>(*Db());
    connect(run_.get(), &SearchRun::progressed, this, &SearchPanel::OnProgress);
    connect(run_.get(), &SearchRun::finished, this, &SearchPanel::OnFinished);
    connect(run_.get(), &SearchRun::failed, this, &SearchPanel::OnFailed);
    dialog_->Bind(*Db());
    filters_.RestoreMarks(ReadSearchIni().File);
    keptMarks_ = filters_.Marks();
}

// ---------------------------------------------------------------------------------------------
// The hero page's choice and the controls

void SearchPanel::OnSelectionChanged() {
    if (selection_.Hero() != hero_) {
        hero_ = selection_.Hero();
        OnHeroChanged();
    }
    UpdateControls();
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
    setUp_ = false;
    // The line of the last run (or of the walk going) told of the hero before.
    if (outcomeText_ || Running()) model_.ShowStatus({});
    ForgetOutcome();
    FillFindSkills(false);
    group_->SetFilterOn(false);
    group_->SetFilterSummary({});
    OnFilterSwitched();
}

void SearchPanel::FillFindSkills(bool keep) {
    group_->FillTargets(hero_ ? Db() : nullptr, hero_ ? hero_->HeroClass : -1, keep);
}

// A search for another target is not continued: "next" waits for a new start.
void SearchPanel::OnTargetChanged() {
    const THeroSearch* search = Search();
    const SkillChoiceList::Target target = group_->Target();
    if (!Running() && search && (search->TargetId() != target.Id || search->TargetMasteryIndex() != target.LevelIndex))
        setUp_ = false;
    UpdateControls();
}

void SearchPanel::OnDepthChanged(int depth) {
    model_.Settings().Values().MaxFind = depth;
    UpdateFindCaption();
    model_.WriteSettings();
}

void SearchPanel::OnFilterSwitched() {
    UpdateControls();
    UpdateFindCaption();
}

void SearchPanel::SetRunning(bool running) {
    model_.ChangeState([running](WindowState& state) { state.SearchRunning = running; });
    UpdateControls();
}

void SearchPanel::UpdateControls() {
    const bool running = Running();
    const bool idleWithHero = hero_ && !running;
    const bool anything = group_->FilterOn() || !IsNone(group_->Target().Id);
    const THeroSearch* search = Search();
    SearchGroupState state;
    state.Running = running;
    state.Choices = idleWithHero;
    // The depth does not count while the hero's level range does.
    state.Depth = idleWithHero && !CountingRange();
    // A placeholder shows the state it belongs to, but no search starts from it.
    state.Find = idleWithHero && anything && selection_.Selected();
    state.Next = idleWithHero && setUp_ && search && !search->Exhausted();
    state.FilterButton = idleWithHero && group_->FilterOn();
    group_->Show(state);
}

// The levels a search would test; without a hero there are none to tell.
void SearchPanel::UpdateFindCaption() {
    group_->ShowDepth(MaxFind());
    const QString caption = LangQ(WindowText::SearchCaption);
    group_->setTitle(hero_ ? QString("%1 (%2-%3)").arg(caption).arg(SearchStartLevel()).arg(SearchEndLevel())
                           : caption);
    const auto [from, to] = SkippedLevels();
    const LevelRange* range = CountingRange();
    group_->ShowSkippedLevels(range ? range->First : SearchStartLevel(), from, to);
}

// ---------------------------------------------------------------------------------------------
// Runs

void SearchPanel::StartSearch() { StartSearchAt(SearchStartLevel(), SearchDepth()); }

void SearchPanel::StartSearchFromState() {
    const THeroItem* state = selection_.Selected();
    if (!state) return;
    StartSearchAt(state->HeroLevel, SearchEndLevel() - state->HeroLevel);
}

void SearchPanel::StartSearchAt(int startLevel, int depth) {
    if (!run_ || Running()) return;
    const THeroItem* state = selection_.Selected();
    if (!state) return;
    // No level-up is left to search: the player learns why rather than "nothing found".
    if (state->AtLastLevel()) {
        ShowOutcome([this, state] { return selection_.Selected() == state ? ToQ(LastLevelNote(*state)) : QString(); });
        model_.ShowInfo(LangQ(WindowText::SearchCaption), model_.StatusText());
        return;
    }
    THeroSearch& search = run_->Search();
    const SkillChoiceList::Target target = group_->Target();
    const bool ready = Guarded(model_.Prompts(), &window_, [&] {
        search.SetThreads(model_.Settings().Values().SearchThreads);
        search.Setup(*state, target.LevelIndex, target.Id, startLevel, depth);
    });
    if (!ready) return;
    startPath_ = OffersFromRoot(*state);
    matches_ = 0;
    if (group_->FilterOn()) search.AddConditions(filters_.Rows(state->HeroClass));
    model_.ShowProgress(0);
    RunWalk();
}

void SearchPanel::NextSearch() {
    if (!run_ || Running()) return;
    RunWalk();
}

// Goes on with whatever the search is set up with (a test may set it up itself).
void SearchPanel::RunWalk() {
    setUp_ = true;
    ForgetOutcome();
    if (ToldImpossible()) return;
    run_->Start();
    SetRunning(true);
}

// A search the rules or the filter rule out is told at once, without a walk; there is nothing
// for "next" to go on with.
bool SearchPanel::ToldImpossible() {
    const Impossibility why = run_->Search().Impossible();
    if (!why) return false;
    setUp_ = false;
    ShowImpossible(why);
    UpdateControls();
    return true;
}

void SearchPanel::ShowImpossible(const Impossibility& why) {
    const TRefArray* db = Db();
    const int heroClass = hero_ ? hero_->HeroClass : -1;
    ShowOutcome([db, why, heroClass] { return ToQ(SearchNeverText(why, *db, heroClass, Languages().Current())); });
    model_.ShowInfo(LangQ(WindowText::SearchCaption), model_.StatusText());
}

void SearchPanel::StopSearch() {
    if (Running()) run_->RequestStop();
}

void SearchPanel::OnProgress(const SearchProgress& progress) {
    if (dropResult_) return;  // the walk of a hero no longer shown
    const std::string target = Db() ? Db()->SkillText(progress.TargetId, progress.TargetMasteryIndex, false) : "";
    model_.ShowStatus(ToQ(SearchStatusText(progress, target, Languages().Current())));
    model_.ShowProgress(progress.Position);
}

void SearchPanel::OnFinished(const SearchResult& result) {
    model_.ShowProgress(0);
    if (std::exchange(dropResult_, false)) {
        run_->Search().ResetSearch();
        setUp_ = false;
        SetRunning(false);
        emit searchFinished(SearchResult{});
        return;
    }
    model_.ChangeState([](WindowState& state) { state.SearchRunning = false; });
    emit resultReady();
    const SearchProgress progress = run_->Search().Progress();
    if (result.Found) {
        ShowFound(result);
    } else if (result.Never) {
        ShowImpossible(result.Never);
    } else if (!result.Stopped) {
        ShowOutcome([progress] { return ToQ(SearchNothingText(progress, Languages().Current())); });
        model_.ShowInfo(LangQ(WindowText::SearchCaption), LangQ(itext::SearchFoundNothing));
    } else {
        ShowOutcome([progress] { return ToQ(SearchStoppedText(progress, Languages().Current())); });
    }
    UpdateControls();
    // The player goes on from the found row (keys move through the tree), not from wherever the
    // focus went while the tree was disabled.
    if (result.Found) tree_.FocusTree();
    emit searchFinished(result);
}

void SearchPanel::OnFailed(std::exception_ptr error) {
    dropResult_ = false;
    model_.ShowProgress(0);
    SetRunning(false);
    ReportError(model_.Prompts(), &window_, error);
    emit searchFinished(SearchResult{});
}

// The tree grows along the path from the hero, the found node is selected and scrolled to, and
// the panels and the chain show it.
void SearchPanel::ShowFound(const SearchResult& result) {
    std::vector<int> path = startPath_;
    path.insert(path.end(), result.Path.begin(), result.Path.end());
    const THeroItem* found = tree_.SelectPath(path) ? selection_.Selected() : nullptr;
    if (!found || !Db()) return;
    const TRefArray* db = Db();
    const int32_t choice = found->Choice;
    const int levelIndex = DisplayLevelIndex(*found, choice);
    const int level = found->HeroLevel;
    const int choices = static_cast<int>(path.size());
    const int match = ++matches_;
    ShowOutcome([db, choice, levelIndex, level, choices, match] {
        const QString found =
            ToQ(SearchFoundText(db->SkillText(choice, levelIndex, false), level, choices, Languages().Current()));
        return LangQ(WindowText::MatchNumber).replace("<Found>", found).replace("<Number>", QString::number(match));
    });
}

void SearchPanel::ShowOutcome(std::function<QString()> text) {
    outcomeText_ = std::move(text);
    model_.ShowStatus(outcomeText_());
}

// ---------------------------------------------------------------------------------------------
// The filter

void SearchPanel::OpenFilter() {
    if (!Db()) return;
    dialog_->Bind(*Db());
    if (!hero_) return;
    dialog_->SetCurrentClass(hero_->HeroClass);
    dialog_->BuildRows();
    dialog_->ShowHero(model_.Images().Picture.Pixmap(FaceImageIndex(*hero_)), ToQ(ListCaption(*hero_)));
    const LevelRange* range = CountingRange();
    dialog_->SetLevelRange(range ? range->First : SearchStartLevel(), SearchEndLevel());
    dialog_->open();
}

// Whichever button closed the dialog, the level range counts; the marks only with OK.
void SearchPanel::OnFilterClosed() {
    group_->SetFilterSummary(dialog_->Summary());
    KeepLevelRange(dialog_->StartLevel(), dialog_->EndLevel());
    UpdateControls();
    UpdateFindCaption();
    KeepMarks();
}

void SearchPanel::KeepLevelRange(int first, int last) {
    if (!hero_) return;
    ranges_.erase(hero_);
    // The levels the depth sets, against those the range would.
    if (std::max(ShownStartLevel(), first) != SearchStartLevel() || last != SearchEndLevel())
        ranges_[hero_] = {first, last};
}

// The marks are the player's work, kept as they are made so that a restart (or a crash) loses none.
// The file is written only when they changed: a damaged one stays as it is until then.
void SearchPanel::KeepMarks() {
    if (filters_.Marks() == keptMarks_) return;
    keptMarks_ = filters_.Marks();
    try {
        IniFile file = SearchIniForWrite();
        filters_.SaveMarks(file);
        file.Save();
    } catch (...) {
        model_.ShowStatus(LangQ(WindowText::FileNotWritten) + ": " + ErrorText(std::current_exception()));
    }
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
    KeepMarks();
    group_->SetFilterSummary(dialog_->Summary());
    if (!group_->FilterOn()) {
        group_->SetFilterOn(true);
        OnFilterSwitched();
    }
    UpdateControls();
}

}  // namespace tarvisk::gui
