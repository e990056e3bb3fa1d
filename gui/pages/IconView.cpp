// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/IconView.h"

#include <QEvent>
#include <QMargins>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/support/PageParts.h"

namespace tarvisk::gui {

namespace {

// Around each tile in its cell: the gap between neighbouring tiles is twice this.
constexpr int kMargin = 3;
constexpr QSize kMargins(2 * kMargin, 2 * kMargin);
// Inside a tile: above the picture, below the caption and beside it (clear of the tile's rounded
// edge; the caption has a margin of its own).
constexpr QMargins kPadding(2, 5, 2, 2);
constexpr qreal kRadius = 6;
// A word longer than this many designed cells is elided rather than let one item stretch the grid.
constexpr int kWidestInCells = 2;

// Draws each item as a tile of the grid's size, or, without caption, as a dashed outline.
class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(QSize tile, QObject* parent) : QStyledItemDelegate(parent), tile_(tile) {}

    void SetTile(QSize tile) { tile_ = tile; }

    // Every tile is of the same size, so that the tiles line up.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return tile_; }

    // The tile the item needs for its picture and whole caption, the caption wrapped at a tile's
    // width of `tile`; a word wider than that widens the tile.
    QSize Needed(const QStyleOptionViewItem& option, const QModelIndex& index, QSize tile) const {
        if (IsFree(index)) return {};
        QStyleOptionViewItem inside = option;
        inside.rect = Inside(QRect(QPoint(), tile));
        return QStyledItemDelegate::sizeHint(inside, index).grownBy(kPadding);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRectF tile = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
        const bool free = IsFree(index);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor edge = option.palette.color(QPalette::Mid);
        if (free) {
            edge.setAlpha(140);
            painter->setPen(QPen(edge, 1, Qt::DashLine));
            painter->setBrush(Qt::NoBrush);
        } else {
            painter->setPen(QPen(edge, 1));
            painter->setBrush(option.palette.color(QPalette::AlternateBase));
        }
        painter->drawRoundedRect(tile, kRadius, kRadius);
        painter->restore();
        if (free) return;
        QStyleOptionViewItem inside = option;
        inside.rect = Inside(option.rect);
        QStyledItemDelegate::paint(painter, inside, index);
    }

private:
    static bool IsFree(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString().isEmpty(); }
    // Where the picture and the caption go: clear of the tile's edge.
    static QRect Inside(const QRect& tile) { return tile.marginsRemoved(kPadding); }

    QSize tile_;
};

}  // namespace

IconView::IconView(const char* name, const ImageList& images, QSize designedCell, int columns,
                   QAbstractItemModel* model, QWidget* parent)
    : QListView(parent), designedCell_(designedCell), columns_(columns) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setSpacing(0);
    setItemDelegate(new TileDelegate(designedCell - kMargins, this));
    if (columns_ > 0) setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetUpReadOnlyList(*this, name, images, model);
    connect(model, &QAbstractItemModel::modelReset, this, &IconView::FitCells);
    connect(model, &QAbstractItemModel::layoutChanged, this, &IconView::FitCells);
    connect(model, &QAbstractItemModel::rowsInserted, this, &IconView::FitCells);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &IconView::FitCells);
    connect(model, &QAbstractItemModel::dataChanged, this, &IconView::FitCells);
    FitCells();
}

void IconView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) FitCells();
}

void IconView::FitCells() {
    const QSize cell = CellForCaptions();
    if (cell == gridSize()) return;
    static_cast<TileDelegate*>(itemDelegate())->SetTile(cell - kMargins);
    setGridSize(cell);
    if (columns_ > 0)
        setFixedWidth(columns_ * cell.width() + 2 * frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2);
    emit cellsResized();
}

// The designed cell, grown to the largest tile any item needs with its caption wrapped at the
// designed width (at a wider one it takes no more lines).
QSize IconView::CellForCaptions() const {
    const QSize designedTile = designedCell_ - kMargins;
    QSize tile = designedTile;
    if (model()) {
        const auto& tiles = static_cast<const TileDelegate&>(*itemDelegate());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int row = 0; row < model()->rowCount(rootIndex()); ++row)
            tile = tile.expandedTo(tiles.Needed(option, model()->index(row, 0, rootIndex()), designedTile));
    }
    tile.setWidth(std::min(tile.width(), kWidestInCells * designedTile.width()));
    return tile + kMargins;
}

}  // namespace tarvisk::gui
