// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Help menu's pages besides the About box: a short getting-started text, and the keyboard
// shortcuts of the window's commands. Both are in the interface language they were made in.

#include <QDialog>

namespace tarvisk::gui {

class GettingStartedDialog : public QDialog {
    Q_OBJECT
public:
    explicit GettingStartedDialog(QWidget* parent);
};

// The shortcuts are read from the commands of `window` as they are (captions and keys), so the
// list never lags behind a command added or a language switched; the target box and the filter
// dialog, which take keys of their own, give theirs below, each under its heading.
class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget* window);
};

}  // namespace tarvisk::gui
