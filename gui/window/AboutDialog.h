// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's name and version, its licence, and the libraries the window is
// built on with theirs. Its texts follow the interface language it was made in.

#include <QDialog>

namespace tarvisk::gui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};

}  // namespace tarvisk::gui
