// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search panel of the hero tab: what the search group's controls do, when they are enabled,
// how a search is started, continued and stopped, and how its result is shown; the filter dialog
// and the filter items of the tree's and the chain's popup menus.
//
// The walk runs on a worker (SearchRun). Before it starts, the window sets it up on its own
// thread from the selected node; while it runs, the hero list, the tree, the chain, the town
// lists, the command menu and the tool bar are disabled, the stop button and the rest stay
// usable; when it ends, the window grows its tree along the found path and selects the node.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/search/ClassFilters.h"
#include "core/search/HeroSearch.h"

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class FilterDialog;
class FilterMenus;
class HeroTab;
class MainWindow;
class SearchGroup;
class SearchRun;

class SearchPanel : public QObject {
    Q_OBJECT
public:
    explicit SearchPanel(MainWindow& window);
    ~SearchPanel() override;

    SearchGroup& Group() const { return group_; }
    HeroTab& Tab() const { return tab_; }
    // The reference data; nullptr until it has loaded.
    const TRefArray* Db() const;
    FilterDialog& Filter() const { return *dialog_; }
    // The filter of every hero class, which the dialog edits and the popup menus ask.
    ClassFilters& Filters() { return filters_; }
    FilterMenus& Menus() const { return *menus_; }
    // The search object; nullptr until the reference data has loaded.
    THeroSearch* Search() const;
    bool Running() const;

    // The first level a new search tests: the shown state's level (1 without one), raised to the
    // filter dialog's start level while the filter is on.
    int SearchStartLevel() const;
    // The last level it tests: the start level plus the depth, at most the top level.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDataGoing();
    void OnDataLoaded();
    void OnLanguageSwitched();
    void OnTreeSelectionChanged();
    void OnHeroChanged();
    void OnTargetChanged();
    void OnDepthChanged(int depth);
    void OnFilterSwitched();
    void OnFilterClosed();
    void OnProgress(const SearchProgress& progress);
    void ShowProgress(int position);
    void OnFinished(const SearchResult& result);
    void OnFailed(std::exception_ptr error);

    void FillFindSkills(bool keep);
    void EnableSearchControls(bool on);
    void UpdateFindStart(bool on);
    void UpdateFindCaption();
    void StartSearchAt(int startLevel, int depth);
    void RunWalk();
    void ShowFound(const SearchResult& result);
    // The status line tells how the last run ended, again after a language switch.
    void ShowOutcome(std::function<QString()> text);
    void ForgetOutcome() { outcomeText_ = nullptr; }
    void BringWindowForward();

    MainWindow& window_;
    HeroTab& tab_;
    SearchGroup& group_;
    ClassFilters filters_;
    FilterDialog* dialog_;
    FilterMenus* menus_;
    std::unique_ptr<SearchRun> run_;
    const THeroItem* hero_ = nullptr;  // the hero the tree shows
    int filterStartLevel_ = -1;        // the start level last chosen in the filter dialog
    // Where the search began: the offers from the hero to its start node.
    std::vector<int> startPath_;
    // The hero of the running walk went away: its result is dropped and the search reset.
    bool dropResult_ = false;
    std::function<QString()> outcomeText_;  // in the current language; empty while none is shown
};

}  // namespace tarvisk::gui
