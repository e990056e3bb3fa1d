// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filter items of the development tree's popup menu (ppmTree) and of the chain's (ppmChain):
// put the selected choice into the filter of its hero's class as wanted or unwanted, or take it
// out. Before a menu opens, its items are captioned with the choice's name at its mastery and
// enabled by the choice's state in the filter.

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace tarvisk {
class ClassFilters;
class THeroItem;
}  // namespace tarvisk

namespace tarvisk::gui {

class SearchPanel;

// What a choice puts into a filter: its id, its mastery index (the hero's mastery of a skill
// minus 1, 0 for anything else) and the hero's class.
struct FilterChoice {
    int32_t Id = -1;
    int MasteryIndex = 0;
    int HeroClass = -1;
};
FilterChoice FilterChoiceOf(const THeroItem& state);

// The three filter items of one menu.
struct FilterItems {
    QAction* Wanted = nullptr;
    QAction* Unwanted = nullptr;
    QAction* Neutral = nullptr;
};

class FilterMenus : public QObject {
    Q_OBJECT
public:
    // The class filters must outlive the menus.
    FilterMenus(SearchPanel& panel, const ClassFilters& filters);

    // Puts the items first into a popup menu whose choice selected() gives; with pictures or
    // without. Before the menu opens they are captioned and enabled for that choice.
    void AddTo(QMenu& menu, std::function<const THeroItem*()> selected, bool withPictures, const char* prefix);
    // The items of the menus, in the order they were added (the tree's, then the chain's).
    const FilterItems& ItemsOf(size_t menu) const { return items_.at(menu); }
    const FilterItems& TreeItems() const { return ItemsOf(0); }
    const FilterItems& ChainItems() const { return ItemsOf(1); }

    // Captions and enables the items for a state (none, or the hero itself: bare captions, all
    // disabled): "Must have", "Must not have" and "Remove from filter", with the choice's name.
    void PrepareFilterMenu(const THeroItem* state, const FilterItems& items);

private:
    FilterItems AddItems(QMenu& menu, bool withPictures, const char* prefix);

    SearchPanel& panel_;
    const ClassFilters& filters_;
    std::vector<FilterItems> items_;
};

}  // namespace tarvisk::gui
