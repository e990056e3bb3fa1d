// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/ChainView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "core/report/HeroTexts.h"
#include "gui/support/ImageLists.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

ChainModel::ChainModel(const ImageList& pictures, QObject* parent) : QAbstractListModel(parent), pictures_(pictures) {}

void ChainModel::ShowChainOf(const THeroItem* state) {
    beginResetModel();
    chain_ = state ? state->CollectChain() : std::vector<const THeroItem*>{};
    endResetModel();
}

void ChainModel::Refresh() {
    if (!chain_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::ToolTipRole});
}

const THeroItem* ChainModel::StateAt(int row) const {
    return row >= 0 && row < rowCount() ? chain_[static_cast<size_t>(row)] : nullptr;
}

int ChainModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(chain_.size());
}

QVariant ChainModel::data(const QModelIndex& index, int role) const {
    const THeroItem* state = StateAt(index.row());
    if (!index.isValid() || !state) return {};
    switch (role) {
        case Qt::DisplayRole:
            return ToQ(ChoiceText(*state)) + '\n' + LangQ(itext::LevelWord) + ' ' + QString::number(state->HeroLevel);
        case Qt::DecorationRole: return pictures_.Icon(ChoiceImageIndex(*state));
        case Qt::ToolTipRole: return ToQ(ChoiceDescription(*state));
        case StateRole: return QVariant::fromValue(const_cast<void*>(static_cast<const void*>(state)));
        default: return {};
    }
}

namespace {
constexpr int kPictureSize = 32;
constexpr QSize kItemGrid(136, 96);  // room for a long word, three lines and the level under the picture
}  // namespace

ChainView::ChainView(ChainModel& model, QWidget* parent) : QListView(parent), model_(model), popup_(new QMenu(this)) {
    setObjectName("lsvChain");
    popup_->setObjectName("ppmChain");
    setModel(&model);
    setViewMode(IconMode);
    // One strip in the order the choices are taken, scrolled sideways when it is long.
    setFlow(LeftToRight);
    setWrapping(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(Adjust);
    setMovement(Static);
    setWordWrap(true);
    setIconSize(QSize(kPictureSize, kPictureSize));
    setGridSize(kItemGrid);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    // In a small window the chain gives way to the tree above it.
    setMinimumHeight(kPictureSize + 8);
    // The last step is the state just selected (a search's match, say): a long chain shows its end.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        doItemsLayout();  // now, rather than once the events are handled: the scroll bar's range follows it
        horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    });
}

const THeroItem* ChainView::SelectedState() const { return model_.StateAt(currentIndex().row()); }

void ChainView::contextMenuEvent(QContextMenuEvent* event) {
    if (popup_->isEmpty()) return;
    emit popupAboutToShow();
    popup_->exec(event->globalPos());
}

}  // namespace tarvisk::gui
