// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search panel of the hero page: what the search group's controls do, when they are enabled,
// how a search is started, continued and stopped, and how its result is shown; the filter dialog
// and the filter items of the tree's and the chain's popup menus.
//
// The walk runs on a worker (SearchRun). Before it starts, the panel sets it up on the window's
// thread from the state selected in the tree; while it runs, the window's state says so (the hero
// list, the tree, the chain, the town lists, the command menu and the tool bar go off), the stop
// button and the rest stay usable; when it ends, the tree is asked to select the found state.
// The panel works on the window's shared state (WindowModel), follows the hero page's choice
// (HeroSelection) and reaches the tree only through TreeNavigation.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/search/ClassFilters.h"
#include "core/search/HeroSearch.h"

class QMenu;
class QWidget;

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class FilterDialog;
class FilterMenus;
class HeroSelection;
class SearchGroup;
class SearchRun;
class TreeNavigation;
class WindowModel;

// Levels of a hero, first to last.
struct LevelRange {
    int First = 0;
    int Last = 0;
};

class SearchPanel : public QObject {
    Q_OBJECT
public:
    // The model, the selection and the tree must outlive the panel. The group is made here and
    // placed by the window (below the tree); the filter dialog opens over the window, whose
    // closing stops a running walk.
    SearchPanel(WindowModel& model, HeroSelection& selection, TreeNavigation& tree, QWidget& window);
    ~SearchPanel() override;

    SearchGroup& Group() const { return *group_; }
    // The reference data; nullptr until it has loaded.
    const TRefArray* Db() const;
    FilterDialog& Filter() const { return *dialog_; }
    // The filter of every hero class, which the dialog edits and the popup menus ask.
    ClassFilters& Filters() { return filters_; }
    FilterMenus& Menus() const { return *menus_; }
    // The search object; nullptr until the reference data has loaded.
    THeroSearch* Search() const;
    bool Running() const;

    // The filter items go into a popup menu whose choice selected() gives (the tree's, the
    // chain's); with pictures or without.
    void AddFilterItems(QMenu& menu, std::function<const THeroItem*()> selected, bool withPictures, const char* prefix);

    // The captions in the current language (a language switch).
    void ApplyTexts();

    // The first level a new search tests: the shown state's level (1 without one), raised to the
    // start of the hero's level range while the filter is on.
    int SearchStartLevel() const;
    // The last level it tests: the start level plus the depth, at most the top level; while the
    // filter is on, the end of the hero's level range instead.
    int SearchEndLevel() const;
    // The depth (the MaxFind setting).
    int MaxFind() const;
    // The levels between the shown state and the filter's start level that a new search walks
    // through without testing them; from > to when there are none.
    std::pair<int, int> SkippedLevels() const;

    // What the buttons do: a new search from the selected node, the next match, the stop request.
    void StartSearch();
    // A new search from the selected node that tests every level from the one below it to the
    // search's end level, the filter's start level aside.
    void StartSearchFromState();
    void NextSearch();
    void StopSearch();
    // Opens the filter dialog for the shown hero (window-modal); the panel takes the level range
    // and the summary when it closes.
    void OpenFilter();

    // A choice of the tree or the chain into the filter of its hero's class, and into the search's
    // conditions: 1 wanted, 0 unwanted, 2 neutral.
    void AddToFilter(const THeroItem* state, uint8_t filterState);

signals:
    // A walk has ended and its result is shown.
    void searchFinished(const tarvisk::SearchResult& result);
    // A walk the player waited for has ended: the window comes forward with the hero page.
    void resultReady();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDataGoing();
    void OnDataLoaded();
    void OnLanguageSwitched();
    void OnSelectionChanged();
    void OnHeroChanged();
    void OnTargetChanged();
    void OnDepthChanged(int depth);
    void OnFilterSwitched();
    void OnFilterClosed();
    // The confirmed marks of every class go into the template file at once (ClassFilters::SaveMarks).
    void KeepMarks();
    void OnProgress(const SearchProgress& progress);
    void OnFinished(const SearchResult& result);
    void OnFailed(std::exception_ptr error);

    void FillFindSkills(bool keep);
    // The level range the player set in the filter dialog for the shown hero, while the filter is
    // on; nullptr when the depth sets the levels.
    const LevelRange* CountingRange() const;
    // The shown state's level (1 without one): where a search starts unless a range says later.
    int ShownStartLevel() const;
    // The levels beyond the start level a new search walks through.
    int SearchDepth() const;
    // The range the dialog closed with becomes the shown hero's, unless it tests what the depth
    // would: then the depth goes on setting the hero's levels.
    void KeepLevelRange(int first, int last);
    // The window's state and the group's controls as the panel's state says.
    void SetRunning(bool running);
    void UpdateControls();
    void UpdateFindCaption();
    void StartSearchAt(int startLevel, int depth);
    void RunWalk();
    // Whether the search cannot match from its start; if so, that is told.
    bool ToldImpossible();
    void ShowImpossible(const Impossibility& why);
    void ShowFound(const SearchResult& result);
    // The status line tells how the last run ended, again after a language switch.
    void ShowOutcome(std::function<QString()> text);
    void ForgetOutcome() { outcomeText_ = nullptr; }

    WindowModel& model_;
    HeroSelection& selection_;
    TreeNavigation& tree_;
    QWidget& window_;
    SearchGroup* group_;
    ClassFilters filters_;
    std::vector<ClassFilters::Mark> keptMarks_;  // the marks as the template file keeps them
    FilterDialog* dialog_;
    FilterMenus* menus_;
    std::unique_ptr<SearchRun> run_;
    const THeroItem* hero_ = nullptr;  // the hero the tree shows
    // The level range of each hero the player set one for in the filter dialog; a range belongs
    // to its hero, so that another hero searches from its own level.
    std::map<const THeroItem*, LevelRange> ranges_;
    int matches_ = 0;  // the matches the search set up last has found so far
    // A search is set up for the hero and the target shown: "next" may go on with it (unless it
    // has walked to its end).
    bool setUp_ = false;
    // Where the search began: the offers from the hero to its start node.
    std::vector<int> startPath_;
    // The hero of the running walk went away: its result is dropped and the search reset.
    bool dropResult_ = false;
    std::function<QString()> outcomeText_;  // in the current language; empty while none is shown
};

}  // namespace tarvisk::gui
