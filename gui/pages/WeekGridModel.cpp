// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WeekGridModel.h"

#include "foundation/Text.h"
#include "refdata/RefArray.h"
#include "support/QtText.h"
#include "towns/WeekItem.h"

namespace tarvisk::gui {

namespace {
constexpr int kFirstHeading = 88;  // 88 date, 89 week, 90 description
}

void WeekGridModel::SetWeeks(const TWeekArray* weeks) {
    beginResetModel();
    weeks_ = weeks;
    endResetModel();
}

void WeekGridModel::Relabel() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

const TWeekItem* WeekGridModel::WeekAt(int row) const {
    return weeks_ && row >= 0 && row < weeks_->Count() ? &(*weeks_)[row] : nullptr;
}

int WeekGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The grid never shows the heading row alone.
    return weeks_ && weeks_->Count() > 0 ? weeks_->Count() : 1;
}

int WeekGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WeekGridModel::data(const QModelIndex& index, int role) const {
    const TWeekItem* week = index.isValid() ? WeekAt(index.row()) : nullptr;
    const TWeekRefItem* type = week ? week->WeekRef : nullptr;
    if (!type) return {};
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case DateColumn: return ToQ(GameDateText(week->Day, true));
                case WeekColumn: return ToQ(TRefArray::WeekName(*type));
                case DescriptionColumn: return ToQ(TRefArray::WeekDescription(*type));
                default: return {};
            }
        case Qt::ToolTipRole: return ToQ(TRefArray::WeekDescription(*type));
        default: return {};
    }
}

QVariant WeekGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return LangQ(kFirstHeading + section);
}

}  // namespace tarvisk::gui
