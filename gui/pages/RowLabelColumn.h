// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column of labels beside an icon view, one for each row of its grid (the mage guild's levels).
// Each label stays level with its row as the view scrolls and its cells grow; a row the view does
// not have (an empty list) shows no label. The column is as wide as its widest label.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace tarvisk::gui {

class IconView;

class RowLabelColumn : public QWidget {
    Q_OBJECT
public:
    // The labels are named `name` followed by the row's number from 1.
    RowLabelColumn(const char* name, IconView& view, int cellsPerRow, QWidget* parent);

    // One text per row, the first row's first.
    void SetTexts(const QStringList& texts);
    const QList<QLabel*>& Labels() const { return labels_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceSoon();
    void Place();

    QString name_;
    IconView& view_;
    int cellsPerRow_;
    QList<QLabel*> labels_;
    bool placing_ = false;
};

}  // namespace tarvisk::gui
