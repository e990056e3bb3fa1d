// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pages/RowLabelColumn.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "gui/pages/IconView.h"

namespace tarvisk::gui {

namespace {
// Between a label and the row's first cell.
constexpr int kGap = 4;
}  // namespace

RowLabelColumn::RowLabelColumn(const char* name, IconView& view, int cellsPerRow, QWidget* parent)
    : QWidget(parent), name_(QString::fromUtf8(name)), view_(view), cellsPerRow_(cellsPerRow) {
    setObjectName(name_ + "Column");
    // The view lays its rows out only when it next gets to it: the labels follow once it has.
    QAbstractItemModel* model = view_.model();
    connect(model, &QAbstractItemModel::modelReset, this, &RowLabelColumn::PlaceSoon);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RowLabelColumn::PlaceSoon);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RowLabelColumn::PlaceSoon);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RowLabelColumn::PlaceSoon);
    connect(&view_, &IconView::cellsResized, this, &RowLabelColumn::PlaceSoon);
    connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &RowLabelColumn::PlaceSoon);
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
}

void RowLabelColumn::SetTexts(const QStringList& texts) {
    while (labels_.size() < texts.size()) {
        auto* label = new QLabel(this);
        label->setObjectName(name_ + QString::number(labels_.size() + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels_.append(label);
    }
    int widest = 0;
    for (qsizetype row = 0; row < labels_.size(); ++row) {
        labels_[row]->setText(row < texts.size() ? texts[row] : QString());
        widest = std::max(widest, labels_[row]->sizeHint().width());
    }
    setFixedWidth(widest + kGap);
    PlaceSoon();
}

bool RowLabelColumn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) PlaceSoon();
    return QWidget::eventFilter(watched, event);
}

void RowLabelColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceSoon();
}

void RowLabelColumn::PlaceSoon() {
    if (placing_) return;
    placing_ = true;
    QMetaObject::invokeMethod(this, &RowLabelColumn::Place, Qt::QueuedConnection);
}

void RowLabelColumn::Place() {
    placing_ = false;
    const QAbstractItemModel& model = *view_.model();
    for (qsizetype row = 0; row < labels_.size(); ++row) {
        QLabel* label = labels_[row];
        const QModelIndex first = model.index(static_cast<int>(row) * cellsPerRow_, 0, view_.rootIndex());
        const QRect cell = first.isValid() ? view_.visualRect(first) : QRect();
        label->setVisible(cell.isValid());
        if (!cell.isValid()) continue;
        const QPoint top = mapFrom(window(), view_.viewport()->mapTo(window(), cell.topLeft()));
        label->setGeometry(0, top.y(), width() - kGap, cell.height());
    }
}

}  // namespace tarvisk::gui
