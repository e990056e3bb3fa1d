// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number that the user steps with up and down buttons or types (the search depth, the filter's
// level range).

#include <QSpinBox>

namespace tarvisk::gui {

class UpDown : public QSpinBox {
public:
    UpDown(const char* name, int least, int most, int value, QWidget* parent) : QSpinBox(parent) {
        setObjectName(name);
        setRange(least, most);
        setValue(value);
        // A typed number counts once it is complete (Enter, leaving the box), not digit by digit:
        // "25" would otherwise set 2 first, and every value is stored and searched with.
        setKeyboardTracking(false);
    }
};

}  // namespace tarvisk::gui
