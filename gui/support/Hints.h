// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every hint of the main window goes through one filter: shown only while hints are switched on
// (widgets marked to always hint keep theirs), wrapped at the hint width and left on screen for
// the hint pause. A widget with hints per region (a list's items, the skill panel's pictures)
// supplies them through HintSource; an item view's hints are its model's tool-tip texts.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace tarvisk::gui {

class HintSource {
public:
    virtual ~HintSource() = default;
    // The hint at the position, and the area it belongs to; empty when there is none.
    virtual QString HintAt(const QPoint& position, QRect& area) const = 0;
};

class HintFilter : public QObject {
    Q_OBJECT
public:
    // Governs the hints of the window and the widgets inside it; others are left alone.
    explicit HintFilter(QWidget* window);
    ~HintFilter() override;

    void SetShown(bool shown) { shown_ = shown; }
    bool Shown() const { return shown_; }
    void SetWidth(int pixels) { width_ = pixels; }
    void SetPause(int milliseconds) { pause_ = milliseconds; }

    // The widget (and what lies inside it) shows its hints even while hints are off.
    static void KeepHints(QWidget* widget);

    // The hint the widget shows at the position, as the filter finds it.
    static QString HintOf(QWidget* widget, const QPoint& position, QRect& area);

    // Plain text as it is shown: a text wider than the width is wrapped to it.
    QString Wrapped(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Governs(const QWidget* widget) const;
    static bool KeepsHints(const QWidget* widget);

    QWidget* window_;
    bool shown_ = true;
    int width_ = 300;
    int pause_ = 300000;
};

}  // namespace tarvisk::gui
