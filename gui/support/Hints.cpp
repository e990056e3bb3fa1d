// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/Hints.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace tarvisk::gui {

namespace {
constexpr const char* kKeepHints = "tarviskKeepsHints";
}

HintFilter::HintFilter(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

HintFilter::~HintFilter() { qApp->removeEventFilter(this); }

void HintFilter::KeepHints(QWidget* widget) { widget->setProperty(kKeepHints, true); }

bool HintFilter::KeepsHints(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget->property(kKeepHints).toBool()) return true;
    return false;
}

bool HintFilter::Governs(const QWidget* widget) const { return widget && widget->window() == window_; }

QString HintFilter::HintOf(QWidget* widget, const QPoint& position, QRect& area) {
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget()); view && view->viewport() == widget) {
        QModelIndex index = view->indexAt(position);
        area = view->visualRect(index);
        return index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
    }
    if (auto* source = dynamic_cast<HintSource*>(widget)) return source->HintAt(position, area);
    area = widget->rect();
    return widget->toolTip();
}

QString HintFilter::Wrapped(const QString& text) const {
    QFontMetrics metrics(QToolTip::font());
    if (width_ <= 0 || metrics.horizontalAdvance(text) <= width_) return text;
    // Rich text in a table of the hint's width makes the tip wrap there.
    return QString("<table width=\"%1\"><tr><td>%2</td></tr></table>").arg(width_).arg(text.toHtmlEscaped());
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!Governs(widget)) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QRect area;
    QString text = (shown_ || KeepsHints(widget)) ? HintOf(widget, help->pos(), area) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), Wrapped(text), widget, area, pause_);
    }
    return true;
}

}  // namespace tarvisk::gui
