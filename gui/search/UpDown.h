// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number that the user steps with up and down buttons but cannot type (the search depth, the
// filter's level range).

#include <QLineEdit>
#include <QSpinBox>

namespace tarvisk::gui {

class UpDown : public QSpinBox {
public:
    UpDown(const char* name, int least, int most, int value, QWidget* parent) : QSpinBox(parent) {
        setObjectName(name);
        setRange(least, most);
        setValue(value);
        lineEdit()->setReadOnly(true);
    }
};

}  // namespace tarvisk::gui
