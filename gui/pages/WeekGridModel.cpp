// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/WeekGridModel.h"

#include <QFont>
#include <QGuiApplication>

#include "core/foundation/Text.h"
#include "core/refdata/RefArray.h"
#include "core/towns/WeekItem.h"
#include "gui/support/Colours.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

// Only the weight: the rest stays the view's font.
QFont BoldFont() {
    QFont bold;
    bold.setBold(true);
    return bold;
}
}  // namespace

void WeekGridModel::SetWeeks(const TWeekArray* weeks) {
    beginResetModel();
    weeks_ = weeks;
    endResetModel();
}

void WeekGridModel::Relabel() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

void WeekGridModel::SetGameDay(int32_t day) {
    const int before = CurrentRow();
    gameDay_ = day;
    const int now = CurrentRow();
    if (now == before) return;
    RepaintRow(before);
    RepaintRow(now);
}

int WeekGridModel::CurrentRow() const {
    for (int row = 0; weeks_ && row < weeks_->Count(); ++row)
        if ((*weeks_)[row].Holds(gameDay_)) return row;
    return -1;
}

void WeekGridModel::RepaintRow(int row) {
    if (row >= 0) emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::FontRole, Qt::BackgroundRole});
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
    // A week type the game's data describes with nothing says so, rather than leave a blank.
    const std::string description = TRefArray::WeekDescription(*type);
    const QString descriptionText = description.empty() ? LangQ(WindowText::NoWeekDescription) : ToQ(description);
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case DateColumn: return ToQ(GameDateText(week->Day, true));
                case WeekColumn: return ToQ(TRefArray::WeekName(*type));
                case DescriptionColumn: return descriptionText;
                default: return {};
            }
        case Qt::ToolTipRole: return descriptionText;
        case Qt::ForegroundRole:
            // The stand-in is dimmed as the style dims a placeholder.
            if (index.column() == DescriptionColumn && description.empty())
                return QGuiApplication::palette().color(QPalette::PlaceholderText);
            return {};
        case Qt::FontRole: return index.row() == CurrentRow() ? QVariant(BoldFont()) : QVariant();
        case Qt::BackgroundRole:
            // The application's palette, as the views use it: a theme switch shows at the next paint.
            return index.row() == CurrentRow() ? QVariant(CurrentRowColour(QGuiApplication::palette())) : QVariant();
        default: return {};
    }
}

QVariant WeekGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return LangQ(Number(WindowText::FirstWeekHeading) + section);
}

}  // namespace tarvisk::gui
