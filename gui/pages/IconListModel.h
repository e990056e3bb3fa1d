// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the pages' icon lists (army, worn and packed artifacts, spell book, mage guild,
// library, towns). A row shows an entry of the reference data: a caption, a picture of one of the
// window's image lists and a hint. Each row is made by a function that keeps the entry and the
// values the row needs (a troop's count, an artifact's spell and charges), so a language switch
// makes every row again from what it keeps (Relabel); the sorted view of the rows follows.

#include <QAbstractListModel>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvisk::gui {

class ImageList;

// What a row shows. An empty row (a free place of the mage guild) has no caption and no picture;
// any other row without a picture of its own shows a placeholder of the list's size, so that
// every row of a list has the same height and indent and its caption the same place.
struct IconRow {
    std::string Caption;  // a line break as CR LF, as the reference data writes it
    int32_t Image = -1;   // in the model's image list
    std::string Hint;
};

class IconListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using RowMaker = std::function<IconRow()>;
    enum Role { PositionRole = Qt::UserRole + 1 };

    IconListModel(const ImageList& images, QObject* parent = nullptr);

    // One row per maker, in this order; each maker runs once now and again on Relabel.
    void SetRows(std::vector<RowMaker> makers);
    void Clear();
    // Every row made again in the current language.
    void Relabel();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // What the row at this position of the rows (not of the sorted view) shows.
    const IconRow& Row(int position) const { return rows_.at(static_cast<size_t>(position)).Shown; }

    // The rows sorted by caption (kept sorted as captions change).
    QSortFilterProxyModel* Sorted() { return &sorted_; }

private:
    struct MadeRow {
        RowMaker Make;
        IconRow Shown;
    };

    const ImageList& images_;
    QIcon blank_;
    std::vector<MadeRow> rows_;
    QSortFilterProxyModel sorted_;
};

}  // namespace tarvisk::gui
