// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the development tree (trvSkill): opening a row draws the offers one level further
// so that every shown hero state can be opened in turn; a double click draws a row's own offers;
// the right button selects the row under it before the popup menu (ppmTree) opens on it. The
// column is as wide as the shown rows need, from the deepest shown level and the widest caption,
// and deep levels take less indentation so that a deep path keeps to the view's width.

#include <QTreeView>
#include <functional>

#include "gui/herotab/ShownRows.h"

class QMenu;

namespace tarvisk::gui {

class DevelopmentTreeModel;
class UserPrompts;

class DevelopmentTreeView : public QTreeView {
    Q_OBJECT
public:
    DevelopmentTreeView(DevelopmentTreeModel& model, UserPrompts& prompts, QWidget* parent = nullptr);

    DevelopmentTreeModel& Model() const { return model_; }
    // The popup menu; its items act on the selected row.
    QMenu& PopupMenu() const { return *popup_; }

    // Selects the top row, scrolls to it and closes it (with every row below when recursive).
    void CollapseTree(bool recursive);

    // What the empty tree says, asked for at each paint (it follows the language and the lists).
    void SetEmptyText(std::function<QString()> text) { emptyText_ = std::move(text); }

    // Scrolls sideways as well, to the row's own picture and caption.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // The popup menu is about to open on the selected row (which may be none).
    void popupAboutToShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void BuildAt(const QModelIndex& index, int depth);

    // The shown rows counted as rows open (step 1) and close (step -1): the rows below the
    // parent that show while it is open, at the depth given.
    void CountRowsBelow(const QModelIndex& parent, int depth, int step);
    void CountOpenedOrClosed(const QModelIndex& index, int step);
    void CountInserted(const QModelIndex& parent, int first, int last);
    void CountAllRows();
    bool IsShown(const QModelIndex& index) const;
    // The indentation and the column's width from the counts and the view's width.
    void FitColumn();
    void ScrollSideways(const QModelIndex& index);

    DevelopmentTreeModel& model_;
    UserPrompts& prompts_;
    QMenu* popup_;
    std::function<QString()> emptyText_;
    ShownRows shown_;
};

}  // namespace tarvisk::gui
