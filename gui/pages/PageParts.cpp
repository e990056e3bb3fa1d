// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PageParts.h"

#include <QGroupBox>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "support/ImageLists.h"

namespace tarvisk::gui {

QGroupBox* NewGroup(const char* name, const char* builtInCaption, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(builtInCaption), parent);
    group->setObjectName(name);
    return group;
}

QVBoxLayout* FillWith(QGroupBox* group, QWidget* content) {
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(content);
    return layout;
}

namespace {

QListView* NewReadOnlyList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setIconSize(images.Size());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

// Draws each item of an icon view as a tile filling its grid cell, and an item without caption
// (a free place of the mage guild) as a dashed outline, so that the places read as a grid.
class TileDelegate : public QStyledItemDelegate {
public:
    TileDelegate(QSize cell, QObject* parent) : QStyledItemDelegate(parent), cell_(cell) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return cell_ - QSize(2 * kMargin, 2 * kMargin);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRectF tile = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
        const bool free = index.data(Qt::DisplayRole).toString().isEmpty();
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
        inside.rect.adjust(0, kPadding, 0, 0);  // the picture clear of the tile's edge
        QStyledItemDelegate::paint(painter, inside, index);
    }

private:
    static constexpr int kMargin = 3;
    static constexpr int kPadding = 5;
    static constexpr qreal kRadius = 6;
    QSize cell_;
};

}  // namespace

QListView* NewSmallIconList(const char* name, const ImageList& images, QAbstractItemModel* model, QWidget* parent) {
    QListView* view = NewReadOnlyList(name, images, model, parent);
    view->setUniformItemSizes(true);
    // The selected row stays in sight when the list is sorted anew (a language switch).
    QObject::connect(model, &QAbstractItemModel::layoutChanged, view, [view] { view->scrollTo(view->currentIndex()); });
    return view;
}

QListView* NewIconView(const char* name, const ImageList& images, QSize cell, QAbstractItemModel* model,
                       QWidget* parent) {
    QListView* view = NewReadOnlyList(name, images, model, parent);
    view->setViewMode(QListView::IconMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setMovement(QListView::Static);
    view->setGridSize(cell);
    view->setWordWrap(true);
    view->setTextElideMode(Qt::ElideRight);
    view->setSpacing(0);
    view->setItemDelegate(new TileDelegate(cell, view));
    return view;
}

}  // namespace tarvisk::gui
