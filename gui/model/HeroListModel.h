// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heroes of the hero list as rows: caption "Name. Level N" and portrait, in list order; the
// hint adds the hero's position in the list. The hero tab and the armies tab show it sorted by
// caption through Sorted(); a language switch re-captions every row and the sorted view follows.

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

namespace tarvisk {
class THeroArray;
class THeroItem;
}  // namespace tarvisk

namespace tarvisk::gui {

class ImageList;

class HeroListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { HeroRole = Qt::UserRole + 1, PositionRole };

    HeroListModel(const ImageList& pictures, QObject* parent = nullptr);

    // The heroes to show (nothing for none). The list must outlive the model's use of it.
    void SetHeroes(THeroArray* heroes);
    // Captions and portraits anew (after a language switch).
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The rows sorted by caption, as the hero lists show them.
    QSortFilterProxyModel* Sorted() { return &sorted_; }
    // The hero a row of the sorted rows shows; nullptr for none.
    THeroItem* HeroAt(const QModelIndex& sortedIndex) const;
    // The sorted row of the hero at a position of the list.
    QModelIndex SortedIndexOf(int position) const;
    // The position of the hero in the list; -1 when it is not one of the list's.
    int PositionOf(const THeroItem* hero) const;

private:
    const ImageList& pictures_;
    THeroArray* heroes_ = nullptr;
    QSortFilterProxyModel sorted_;
};

}  // namespace tarvisk::gui
