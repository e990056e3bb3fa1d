// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of the development tree (trvSkill): opening a row draws the offers one level further
// so that every shown hero state can be opened in turn; a double click draws a row's own offers;
// the right button selects the row under it before the popup menu (ppmTree) opens on it.

#include <QTreeView>
#include <functional>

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

signals:
    // The popup menu is about to open on the selected row (which may be none).
    void popupAboutToShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildAt(const QModelIndex& index, int depth);

    DevelopmentTreeModel& model_;
    UserPrompts& prompts_;
    QMenu* popup_;
    std::function<QString()> emptyText_;
};

}  // namespace tarvisk::gui
