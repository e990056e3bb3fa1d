// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/IconListModel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "gui/support/ImageLists.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {
// Where an entry has no picture: a dashed frame in the style's colours, so that the row still
// lines up and reads as "no picture" rather than as a gap.
QIcon PlaceholderPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(QApplication::palette().color(QPalette::Mid), 1, Qt::DashLine);
    painter.setPen(pen);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -2, -2));
    return QIcon(picture);
}
}  // namespace

IconListModel::IconListModel(const ImageList& images, QObject* parent) : QAbstractListModel(parent), images_(images) {
    blank_ = PlaceholderPicture(images.Size());
    sorted_.setSourceModel(this);
    sorted_.setSortLocaleAware(true);
    sorted_.setDynamicSortFilter(true);
    sorted_.sort(0);
}

void IconListModel::SetRows(std::vector<RowMaker> makers) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(makers.size());
    for (RowMaker& make : makers) {
        IconRow shown = make();
        rows_.push_back({std::move(make), std::move(shown)});
    }
    endResetModel();
}

void IconListModel::Clear() { SetRows({}); }

void IconListModel::Relabel() {
    if (rows_.empty()) return;
    for (MadeRow& row : rows_) row.Shown = row.Make();
    emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole});
}

int IconListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant IconListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const IconRow& row = Row(index.row());
    switch (role) {
        case Qt::DisplayRole: return ToQ(row.Caption).replace("\r\n", "\n");
        case Qt::DecorationRole: {
            QIcon icon = images_.Icon(row.Image);
            return icon.isNull() && !row.Caption.empty() ? blank_ : icon;
        }
        case Qt::ToolTipRole: return row.Hint.empty() ? QVariant() : QVariant(ToQ(row.Hint));
        case PositionRole: return index.row();
        default: return {};
    }
}

}  // namespace tarvisk::gui
