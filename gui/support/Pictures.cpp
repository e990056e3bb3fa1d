// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/Pictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <functional>

#include "core/foundation/Constants.h"

namespace tarvisk::gui {

namespace {

// A square picture drawn on a 16-unit grid at the size, sharp on high-density screens.
QPixmap Drawn(int size, const std::function<void(QPainter&)>& draw) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(Drawn(size, draw));
    return icon;
}

QPen Outline(const QColor& color, qreal width = 1.2) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Disc(QPainter& p, const QColor& fill) {
    p.setPen(Outline(fill.darker(140)));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// An up-pointing chevron whose tip is at (8, top).
void Chevron(QPainter& p, qreal top) {
    QPainterPath path;
    path.moveTo(3.5, top + 5);
    path.lineTo(8, top);
    path.lineTo(12.5, top + 5);
    p.drawPath(path);
}

void DrawMark(QPainter& p, MarkPicture mark) {
    switch (mark) {
        case MarkPicture::Wanted: {
            Disc(p, QColor(0x3c, 0xa0, 0x3c));
            p.setPen(Outline(Qt::white, 2.0));
            p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
            p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
            break;
        }
        case MarkPicture::Unwanted: {
            Disc(p, QColor(0xc8, 0x3c, 0x32));
            p.setPen(Outline(Qt::white, 2.0));
            p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
            break;
        }
        case MarkPicture::Neutral: {
            p.setPen(Outline(QColor(0x80, 0x80, 0x80)));
            p.setBrush(QColor(0xe6, 0xe6, 0xe6));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            break;
        }
        case MarkPicture::CollapseRoot: {
            p.setPen(Outline(QColor(0x35, 0x55, 0x80), 1.6));
            p.setBrush(Qt::NoBrush);
            Chevron(p, 5);
            p.drawLine(QPointF(3, 2.5), QPointF(13, 2.5));
            p.setPen(Outline(QColor(0x35, 0x55, 0x80), 1.0));
            p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
            break;
        }
        case MarkPicture::CollapseAll: {
            p.setPen(Outline(QColor(0x35, 0x55, 0x80), 1.6));
            p.setBrush(Qt::NoBrush);
            Chevron(p, 5);
            Chevron(p, 9.5);
            p.drawLine(QPointF(3, 2.5), QPointF(13, 2.5));
            break;
        }
    }
}

// A sheet of paper with a folded corner, the base of the two export commands.
void DrawPage(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(3, 1.5);
    sheet.lineTo(10, 1.5);
    sheet.lineTo(13.5, 5);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(3, 14.5);
    sheet.closeSubpath();
    p.setPen(Outline(QColor(0x6a, 0x6e, 0x78), 1.0));
    p.setBrush(QColor(0xfb, 0xfb, 0xf8));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(10, 1.5);
    fold.lineTo(10, 5);
    fold.lineTo(13.5, 5);
    p.setBrush(QColor(0xdc, 0xde, 0xe4));
    p.drawPath(fold);
}

// The chain of choices: three steps joined top to bottom on a page.
void DrawChainPage(QPainter& p) {
    DrawPage(p);
    const QColor step(0x2f, 0x7d, 0xc0);
    p.setPen(Outline(step.darker(120), 1.1));
    p.drawLine(QPointF(6, 5.5), QPointF(6, 12));
    p.drawLine(QPointF(6, 8.7), QPointF(9.5, 8.7));
    p.drawLine(QPointF(6, 12), QPointF(9.5, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(step);
    for (QPointF centre : {QPointF(6, 5), QPointF(10.3, 8.7), QPointF(10.3, 12)}) p.drawEllipse(centre, 1.7, 1.7);
}

// The report: a heading and lines of text on a page.
void DrawReportPage(QPainter& p) {
    DrawPage(p);
    p.setPen(Outline(QColor(0x2f, 0x7d, 0xc0), 1.6));
    p.drawLine(QPointF(5, 4.5), QPointF(8.5, 4.5));
    p.setPen(Outline(QColor(0x8a, 0x8e, 0x98), 1.0));
    for (qreal y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(5, y), QPointF(11.5, y));
}

void DrawSword(QPainter& p) {
    const QColor steel(0x5a, 0x5f, 0x6a);
    p.setPen(Outline(steel.darker(130), 1.0));
    p.setBrush(QColor(0xc8, 0xcd, 0xd6));
    QPainterPath blade;
    blade.moveTo(13.5, 2.5);
    blade.lineTo(12.8, 5.2);
    blade.lineTo(6.2, 11.8);
    blade.lineTo(4.2, 9.8);
    blade.lineTo(10.8, 3.2);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setPen(Outline(QColor(0x8a, 0x5a, 0x20), 1.8));
    p.drawLine(QPointF(3.2, 8.8), QPointF(7.2, 12.8));   // cross-guard
    p.drawLine(QPointF(5.2, 10.8), QPointF(2.5, 13.5));  // grip
}

void DrawShield(QPainter& p) {
    QPainterPath shield;
    shield.moveTo(8, 1.5);
    shield.lineTo(14, 3.5);
    shield.cubicTo(14, 9.5, 11.5, 12.5, 8, 14.5);
    shield.cubicTo(4.5, 12.5, 2, 9.5, 2, 3.5);
    shield.closeSubpath();
    p.setPen(Outline(QColor(0x24, 0x48, 0x78), 1.0));
    p.setBrush(QColor(0x46, 0x7c, 0xc0));
    p.drawPath(shield);
    p.setPen(Outline(QColor(0xe8, 0xee, 0xf6), 1.3));
    p.drawLine(QPointF(8, 4), QPointF(8, 12));
}

void DrawBolt(QPainter& p) {
    QPainterPath bolt;
    bolt.moveTo(9.5, 1.0);
    bolt.lineTo(3.5, 9.0);
    bolt.lineTo(7.5, 9.0);
    bolt.lineTo(6.0, 15.0);
    bolt.lineTo(12.5, 6.5);
    bolt.lineTo(8.5, 6.5);
    bolt.closeSubpath();
    p.setPen(Outline(QColor(0x5a, 0x2a, 0x8c), 1.0));
    p.setBrush(QColor(0x9a, 0x5c, 0xd8));
    p.drawPath(bolt);
}

void DrawBook(QPainter& p) {
    p.setPen(Outline(QColor(0x5a, 0x3c, 0x18), 1.0));
    p.setBrush(QColor(0xf4, 0xec, 0xd4));
    QPainterPath left, right;
    left.moveTo(8, 4);
    left.cubicTo(6, 2.5, 3.5, 2.5, 1.5, 3.5);
    left.lineTo(1.5, 13);
    left.cubicTo(3.5, 12, 6, 12, 8, 13.5);
    left.closeSubpath();
    right.moveTo(8, 4);
    right.cubicTo(10, 2.5, 12.5, 2.5, 14.5, 3.5);
    right.lineTo(14.5, 13);
    right.cubicTo(12.5, 12, 10, 12, 8, 13.5);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(Outline(QColor(0x2e, 0x7d, 0x46), 0.9));
    for (qreal y : {6.0, 8.2, 10.4}) {
        p.drawLine(QPointF(3.3, y), QPointF(6.5, y + 0.4));
        p.drawLine(QPointF(9.5, y + 0.4), QPointF(12.7, y));
    }
}

// A mouse seen from above with one button pressed.
void DrawMouse(QPainter& p, bool right) {
    const QRectF body(3.5, 1.5, 9, 13);
    p.setPen(Outline(QColor(0x50, 0x54, 0x5c), 1.0));
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRoundedRect(body, 4.5, 4.5);
    QPainterPath button;
    const qreal middle = 8, bottom = 6.5;
    if (right) {
        button.moveTo(middle, 1.5);
        button.arcTo(QRectF(3.5, 1.5, 9, 9), 90, -90);
        button.lineTo(12.5, bottom);
        button.lineTo(middle, bottom);
    } else {
        button.moveTo(middle, 1.5);
        button.arcTo(QRectF(3.5, 1.5, 9, 9), 90, 90);
        button.lineTo(3.5, bottom);
        button.lineTo(middle, bottom);
    }
    button.closeSubpath();
    p.setBrush(QColor(0x2f, 0x7d, 0xc0));
    p.drawPath(button);
    p.drawLine(QPointF(middle, 1.5), QPointF(middle, bottom));
}

void DrawArrow(QPainter& p) {
    p.setPen(Outline(QColor(0x50, 0x54, 0x5c), 1.6));
    p.drawLine(QPointF(2.5, 8), QPointF(13, 8));
    QPainterPath head;
    head.moveTo(9.5, 4.5);
    head.lineTo(13, 8);
    head.lineTo(9.5, 11.5);
    p.drawPath(head);
}

}  // namespace

QPixmap LegendPixmap(LegendPicture picture, int size) {
    return Drawn(size, [picture](QPainter& p) {
        switch (picture) {
            case LegendPicture::MouseLeft: DrawMouse(p, false); break;
            case LegendPicture::MouseRight: DrawMouse(p, true); break;
            case LegendPicture::Arrow: DrawArrow(p); break;
        }
    });
}

QIcon CommandIcon(CommandPicture picture) {
    QStyle* style = QApplication::style();
    switch (picture) {
        case CommandPicture::LoadHeroes: return style->standardIcon(QStyle::SP_DialogOpenButton);
        case CommandPicture::SaveHeroes: return style->standardIcon(QStyle::SP_DialogSaveButton);
        case CommandPicture::SaveChain: return DrawnIcon(DrawChainPage);
        case CommandPicture::Report: return DrawnIcon(DrawReportPage);
        case CommandPicture::Refresh: return style->standardIcon(QStyle::SP_BrowserReload);
    }
    return {};
}

QIcon MarkIcon(MarkPicture picture) {
    return DrawnIcon([picture](QPainter& p) { DrawMark(p, picture); });
}

QPixmap AttributeSign(int attribute, int size) {
    return Drawn(size, [attribute](QPainter& p) {
        switch (attribute) {
            case Offence: DrawSword(p); break;
            case Defence: DrawShield(p); break;
            case Spellpower: DrawBolt(p); break;
            case Knowledge: DrawBook(p); break;
            default: break;
        }
    });
}

}  // namespace tarvisk::gui
