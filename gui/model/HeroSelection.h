// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the hero page has chosen, for the parts of the window that act on it (the search, the file
// commands): the hero whose development tree shows, the state whose skills and attributes the
// panels show, and the state selected in the tree. The hero page keeps it up to date and signals
// every change; what the others want of the tree in turn they ask through TreeNavigation.

#include <QObject>
#include <vector>

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class HeroSelection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The hero whose tree shows; nullptr when none.
    const THeroItem* Hero() const { return hero_; }
    // The state the panels show (a placeholder's parent for a placeholder); nullptr when none.
    const THeroItem* Shown() const { return shown_; }
    // The hero state selected in the tree; nullptr for a placeholder or no selection.
    THeroItem* Selected() const { return selected_; }
    // A row is selected that holds no state of its own (a placeholder).
    bool PlaceholderSelected() const { return placeholder_; }
    // The level of the shown state; -1 when none.
    int ShownLevel() const;

    // The hero page's choice; changed follows.
    void Set(const THeroItem* hero, const THeroItem* shown, THeroItem* selected, bool placeholder);

signals:
    void changed();

private:
    const THeroItem* hero_ = nullptr;
    const THeroItem* shown_ = nullptr;
    THeroItem* selected_ = nullptr;
    bool placeholder_ = false;
};

// What the parts of the window may ask of the tree that shows the chosen hero.
class TreeNavigation {
public:
    virtual ~TreeNavigation() = default;
    // Selects the state reached from the hero by taking these offers (1..4 each), building and
    // opening the rows on the way and bringing it into view; false when the path takes an empty
    // offer or no hero is shown.
    virtual bool SelectPath(const std::vector<int>& offers) = 0;
    // The keyboard goes on from the tree (after a search has left it disabled).
    virtual void FocusTree() = 0;
};

}  // namespace tarvisk::gui
