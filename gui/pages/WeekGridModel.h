// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The week history as a grid: a heading row (date, week, description) and one row per week in
// list order, its date in the week-only form, the name and the description of its week type. A
// week whose type the reference data does not know leaves its row empty; without weeks the grid
// holds one empty row. Every cell of a row hints at its week type's description. The row of the
// week the game is in stands out (bold, on a background tinged with the palette's highlight);
// without a known game day none does. Texts are read in the current language whenever they are
// shown; Relabel tells the views.

#include <QAbstractTableModel>
#include <cstdint>

namespace tarvisk {
class TWeekArray;
class TWeekItem;
}  // namespace tarvisk

namespace tarvisk::gui {

class WeekGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn = 0, WeekColumn, DescriptionColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // The weeks to show (nothing for none). The list must outlive the model's use of it.
    void SetWeeks(const TWeekArray* weeks);
    void Relabel();
    // The game day (scan::UnknownGameDay, or any negative day, when it is not known).
    void SetGameDay(int32_t day);
    // The row of the week the game is in; -1 for none.
    int CurrentRow() const;

    // The week a row shows; nullptr for the empty row.
    const TWeekItem* WeekAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void RepaintRow(int row);

    const TWeekArray* weeks_ = nullptr;
    int32_t gameDay_ = -1;
};

}  // namespace tarvisk::gui
