// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero's attributes by source (grpHeroAttr's content): a column per attribute in the game's
// order (Offence, Defence, Spellpower, Knowledge) under its sign, a row per source (as read, from
// levels, from Learning, from perks) and the totals. Zeros are grey, other values black.

#include <QWidget>
#include <array>

#include "core/foundation/Constants.h"

class QLabel;

namespace tarvisk {
class THeroItem;
}

namespace tarvisk::gui {

class AttributePanel : public QWidget {
    Q_OBJECT
public:
    // The rows: the four sources (TAttrItem's groups 1..4) and the total.
    static constexpr int kRows = 5;
    static constexpr int kTotalRow = 4;

    explicit AttributePanel(QWidget* parent = nullptr);

    void ShowState(const THeroItem& state);
    // Every value 0 (grey).
    void Clear();
    void ApplyTexts();

    // The value label of a row (0..4) and an attribute (internal index).
    QLabel* Value(int row, int attribute) const { return values_[row][attribute]; }
    QLabel* Caption(int row) const { return captions_[row]; }
    QLabel* Sign(int attribute) const { return signs_[attribute]; }

private:
    static void ShowValue(QLabel& label, int32_t value);

    std::array<QLabel*, kRows> captions_{};
    std::array<std::array<QLabel*, kAttributeCount>, kRows> values_{};
    std::array<QLabel*, kAttributeCount> signs_{};
};

}  // namespace tarvisk::gui
