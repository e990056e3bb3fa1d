// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list of many rows that the user narrows by typing: any part of a row's caption,
// in any case, lists the rows that contain it, pictures and all, and choosing one of them selects
// that row as the drop-down would. Typed text is never a row of its own: what does not lead to a
// row goes back to the selected row's caption when the box loses the focus or Esc is pressed.
// However the box gets the focus (a click too, not only Tab), its caption is selected, so that
// the first letter typed starts a new name rather than adding to the one shown.

#include <QComboBox>

#include "gui/support/KeyHelp.h"

namespace tarvisk::gui {

class NarrowingComboBox : public QComboBox {
public:
    // rowsShown: how many rows the drop-down and the list of matches show before they scroll;
    // pictureSize: the rows' pictures in both, and beside the caption.
    NarrowingComboBox(const char* name, int rowsShown, QSize pictureSize, QWidget* parent);

    // The box shows the selected row's caption again (nothing without a selection).
    void ShowSelectedCaption();

    // The keys the box takes and what they do, for the keyboard help.
    static QList<KeyHelp> KeyHelpRows();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MatchesShown() const;
    void ChooseMatch();
    void WidenMatches();

    // The click that brought the focus has not ended yet: its release selects the caption (the
    // press itself placed the cursor).
    bool selectOnRelease_ = false;
};

}  // namespace tarvisk::gui
