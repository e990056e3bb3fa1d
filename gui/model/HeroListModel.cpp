// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/model/HeroListModel.h"

#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "gui/support/ImageLists.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

HeroListModel::HeroListModel(const ImageList& pictures, QObject* parent)
    : QAbstractListModel(parent), pictures_(pictures) {
    sorted_.setSourceModel(this);
    sorted_.setSortLocaleAware(true);
    sorted_.setDynamicSortFilter(true);
    sorted_.sort(0);
}

void HeroListModel::SetHeroes(THeroArray* heroes) {
    beginResetModel();
    heroes_ = heroes;
    endResetModel();
}

void HeroListModel::Refresh() {
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::DecorationRole});
}

int HeroListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !heroes_ ? 0 : heroes_->Count();
}

QVariant HeroListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !heroes_ || index.row() >= heroes_->Count()) return {};
    THeroItem& hero = (*heroes_)[index.row()];
    switch (role) {
        case Qt::DisplayRole: return ToQ(ListCaption(hero));
        // The whole of a long name, and where the hero stands in the list: the command-line tool
        // names a hero by that position, while the window sorts the heroes by name.
        case Qt::ToolTipRole:
            return ToQ(ListCaption(hero)) + '\n' +
                   LangQ(WindowText::HeroPosition).replace("<Position>", QString::number(index.row()));
        case Qt::DecorationRole: return pictures_.Icon(FaceImageIndex(hero));
        case HeroRole: return QVariant::fromValue(static_cast<void*>(&hero));
        case PositionRole: return index.row();
        default: return {};
    }
}

THeroItem* HeroListModel::HeroAt(const QModelIndex& sortedIndex) const {
    return sortedIndex.isValid() ? static_cast<THeroItem*>(sortedIndex.data(HeroRole).value<void*>()) : nullptr;
}

int HeroListModel::PositionOf(const THeroItem* hero) const {
    for (int n = 0; hero && n < rowCount(); ++n)
        if (&(*heroes_)[n] == hero) return n;
    return -1;
}

QModelIndex HeroListModel::SortedIndexOf(int position) const {
    return position >= 0 && position < rowCount() ? sorted_.mapFromSource(index(position)) : QModelIndex();
}

}  // namespace tarvisk::gui
