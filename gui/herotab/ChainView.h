// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chain of choices that leads from the hero to the shown state (lsvChain): one item per
// level-up, first choice first, left to right, each with the choice's picture, name and, as its
// hint, its description.

#include <QAbstractListModel>
#include <QListView>
#include <vector>

class QMenu;

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class ImageList;

class ChainModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { StateRole = Qt::UserRole + 1 };

    explicit ChainModel(const ImageList& pictures, QObject* parent = nullptr);

    // The choices that lead to the state (none for the hero itself, or for no state).
    void ShowChainOf(const THeroItem* state);
    void Clear() { ShowChainOf(nullptr); }
    // Captions anew (after a language switch).
    void Refresh();

    const THeroItem* StateAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ImageList& pictures_;
    std::vector<const THeroItem*> chain_;  // first choice first
};

class ChainView : public QListView {
    Q_OBJECT
public:
    ChainView(ChainModel& model, QWidget* parent = nullptr);

    ChainModel& Model() const { return model_; }
    // The popup menu (ppmChain); its items act on the selected item.
    QMenu& PopupMenu() const { return *popup_; }
    // The state of the selected item; nullptr when none is selected.
    const THeroItem* SelectedState() const;

signals:
    void popupAboutToShow();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ChainModel& model_;
    QMenu* popup_;
};

}  // namespace tarvisk::gui
