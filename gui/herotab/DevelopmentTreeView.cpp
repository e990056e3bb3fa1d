// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/DevelopmentTreeView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/support/ErrorReports.h"

namespace tarvisk::gui {

namespace {
constexpr int kIndent = 35;
// The least indentation a deep level gets: room for its branch mark.
constexpr int kLeastIndent = 16;
constexpr int kPictureSize = 32;
// In a small window the tree keeps room for two rows; the chain below gives way first.
constexpr int kLeastHeight = 2 * (kPictureSize + 4) + 4;

// The depth of the rows below the parent: 0 for the top rows.
int DepthBelow(const QModelIndex& parent) {
    int depth = 0;
    for (QModelIndex above = parent; above.isValid(); above = above.parent()) ++depth;
    return depth;
}
}  // namespace

DevelopmentTreeView::DevelopmentTreeView(DevelopmentTreeModel& model, UserPrompts& prompts, QWidget* parent)
    : QTreeView(parent), model_(model), prompts_(prompts), popup_(new QMenu(this)) {
    setObjectName("trvSkill");
    popup_->setObjectName("ppmTree");
    setModel(&model);
    setHeaderHidden(true);
    setIndentation(kIndent);
    setIconSize(QSize(kPictureSize, kPictureSize));
    setUniformRowHeights(true);
    // Deep rows scroll sideways rather than losing their ends to "…". The column gets its width
    // from the counts of the shown rows (FitColumn): measuring its rows, as the header's
    // ResizeToContents does, on every row opened costs milliseconds in a large tree.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(ScrollPerPixel);
    setMinimumHeight(kLeastHeight);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(false);
    // Opening a row shows its offers; each of them gets its own offers drawn at once, so that it
    // shows whether it can be opened. The shown rows are counted first: the offers' rows built
    // then come hidden below the opened row's own.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        CountOpenedOrClosed(index, 1);
        BuildAt(index, 2);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { CountOpenedOrClosed(index, -1); });
    connect(&model, &QAbstractItemModel::rowsInserted, this, &DevelopmentTreeView::CountInserted);
    // A reset closes every row; a layout change comes with every caption changed.
    connect(&model, &QAbstractItemModel::modelReset, this, &DevelopmentTreeView::CountAllRows);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &DevelopmentTreeView::CountAllRows);
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { BuildAt(index, 1); });
}

void DevelopmentTreeView::BuildAt(const QModelIndex& index, int depth) {
    if (model_.StateAt(index)) Guarded(prompts_, this, [&] { model_.BuildTree(index, depth); });
}

void DevelopmentTreeView::CollapseTree(bool recursive) {
    QModelIndex top = model_.index(0, 0);
    if (!top.isValid()) return;
    setCurrentIndex(top);
    scrollTo(top);
    if (recursive) {
        collapseAll();  // which tells no row's closing
        CountAllRows();
    } else collapse(top);
}

void DevelopmentTreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTreeView::scrollTo(index, hint);
    ScrollSideways(index);
    // The scroll bars show or hide only once the events are handled, and take their room from the
    // view then: a row scrolled to the view's edge would be cut. Scroll once more after them.
    QTimer::singleShot(0, this, [this, row = QPersistentModelIndex(index), hint] {
        if (!row.isValid()) return;
        QTreeView::scrollTo(row, hint);
        ScrollSideways(row);
    });
}

void DevelopmentTreeView::ScrollSideways(const QModelIndex& index) {
    // QTreeView scrolls sideways to the column's start only, which a deep row's indentation puts
    // far from the row. Show the row's branch mark, picture and caption; when they are wider than
    // the view, their start.
    const QRect rect = visualRect(index);
    if (!rect.isValid()) return;
    const int left = rect.left() - indentation();
    const int right = rect.left() + sizeHintForIndex(index).width();
    const int room = viewport()->width();
    QScrollBar& bar = *horizontalScrollBar();
    if (left < 0 || right - left > room) bar.setValue(bar.value() + left);
    else if (right > room) bar.setValue(bar.value() + right - room);
}

void DevelopmentTreeView::CountRowsBelow(const QModelIndex& parent, int depth, int step) {
    for (int row = 0; row < model_.rowCount(parent); ++row) {
        const QModelIndex index = model_.index(row, 0, parent);
        const int width = sizeHintForIndex(index).width();
        if (step > 0) shown_.Add(depth, width);
        else shown_.Remove(depth, width);
        if (isExpanded(index)) CountRowsBelow(index, depth + 1, step);
    }
}

void DevelopmentTreeView::CountOpenedOrClosed(const QModelIndex& index, int step) {
    // A row opened below a closed one shows nothing yet; once the closed one opens, its open rows
    // show their rows with it.
    if (!IsShown(index)) return;
    CountRowsBelow(index, DepthBelow(index), step);
    FitColumn();
}

void DevelopmentTreeView::CountInserted(const QModelIndex& parent, int first, int last) {
    if (parent.isValid() && !(isExpanded(parent) && IsShown(parent))) return;
    for (int row = first; row <= last; ++row)
        shown_.Add(DepthBelow(parent), sizeHintForIndex(model_.index(row, 0, parent)).width());
    FitColumn();
}

void DevelopmentTreeView::CountAllRows() {
    shown_.Clear();
    CountRowsBelow({}, 0, 1);
    FitColumn();
}

bool DevelopmentTreeView::IsShown(const QModelIndex& index) const {
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        if (!isExpanded(above)) return false;
    return true;
}

void DevelopmentTreeView::FitColumn() {
    // The top row has its branch mark indented too. Deep paths keep to the view's width while a
    // level keeps room for its branch mark; deeper ones scroll sideways.
    const int levels = shown_.Deepest() + 1;
    const int widest = shown_.Widest();
    const int room = viewport()->width();
    const int indent = levels > 0 ? std::clamp((room - widest) / levels, kLeastIndent, kIndent) : kIndent;
    if (indent != indentation()) setIndentation(indent);
    // At least the view's width, so that the selected row's bar runs across the view.
    header()->resizeSection(0, std::max(levels * indent + widest, room));
}

void DevelopmentTreeView::mousePressEvent(QMouseEvent* event) {
    // The popup menu acts on the row under the pointer; on empty space the selection stays.
    if (event->button() == Qt::RightButton) {
        QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentIndex(index);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void DevelopmentTreeView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!emptyText_ || model_.rowCount() > 0) return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, emptyText_());
}

bool DevelopmentTreeView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) FitColumn();
    return QTreeView::viewportEvent(event);
}

void DevelopmentTreeView::contextMenuEvent(QContextMenuEvent* event) {
    emit popupAboutToShow();
    popup_->exec(event->globalPos());
}

}  // namespace tarvisk::gui
