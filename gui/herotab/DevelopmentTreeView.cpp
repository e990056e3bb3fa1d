// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/herotab/DevelopmentTreeView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/support/ErrorReports.h"

namespace tarvisk::gui {

namespace {
constexpr int kIndent = 35;
constexpr int kPictureSize = 32;
// In a small window the tree keeps room for two rows; the chain below gives way first.
constexpr int kLeastHeight = 2 * (kPictureSize + 4) + 4;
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
    // Deep rows scroll sideways rather than losing their ends to "…".
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMinimumHeight(kLeastHeight);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setAlternatingRowColors(false);
    // Opening a row shows its offers; each of them gets its own offers drawn at once, so that it
    // shows whether it can be opened.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { BuildAt(index, 2); });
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
    if (recursive) collapseAll();
    else collapse(top);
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

void DevelopmentTreeView::contextMenuEvent(QContextMenuEvent* event) {
    emit popupAboutToShow();
    popup_->exec(event->globalPos());
}

}  // namespace tarvisk::gui
