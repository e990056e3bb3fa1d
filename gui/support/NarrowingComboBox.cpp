// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/NarrowingComboBox.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace tarvisk::gui {

NarrowingComboBox::NarrowingComboBox(const char* name, int rowsShown, QSize pictureSize, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(name);
    setEditable(true);
    // Typed text only finds rows; it never becomes one.
    setInsertPolicy(QComboBox::NoInsert);
    setIconSize(pictureSize);
    setMaxVisibleItems(rowsShown);
    auto* matches = new QCompleter(model(), this);
    matches->setCompletionMode(QCompleter::PopupCompletion);
    matches->setFilterMode(Qt::MatchContains);
    matches->setCaseSensitivity(Qt::CaseInsensitive);
    matches->setMaxVisibleItems(rowsShown);
    matches->popup()->setIconSize(pictureSize);
    setCompleter(matches);
}

void NarrowingComboBox::ShowSelectedCaption() {
    setEditText(currentIndex() >= 0 ? itemText(currentIndex()) : QString());
    // A caption wider than the box shows its start, as the drop-down's own rows do.
    lineEdit()->home(false);
}

bool NarrowingComboBox::MatchesShown() const { return completer()->popup()->isVisible(); }

// Enter takes the highlighted match, or the first one when the user typed without choosing: a
// fragment that names one row is enough.
void NarrowingComboBox::ChooseMatch() {
    QAbstractItemView* list = completer()->popup();
    QModelIndex match = list->currentIndex();
    if (!match.isValid()) match = list->model()->index(0, completer()->completionColumn());
    list->hide();
    if (const auto* matches = qobject_cast<const QAbstractProxyModel*>(completer()->completionModel()))
        setCurrentIndex(matches->mapToSource(match).row());
    ShowSelectedCaption();
}

// While the matches show, the keys reach the box through the list (QCompleter forwards them).
void NarrowingComboBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (MatchesShown()) {
                ChooseMatch();
                return;
            }
            // A caption typed out in full selects its row (QComboBox does that); anything else
            // goes. The key itself stays unhandled, so that a dialog's default button still works.
            QComboBox::keyPressEvent(event);
            ShowSelectedCaption();
            return;
        case Qt::Key_Escape:
            if (MatchesShown() || currentText() != itemText(currentIndex())) {
                completer()->popup()->hide();
                ShowSelectedCaption();
                return;
            }
            break;
        default: break;
    }
    QComboBox::keyPressEvent(event);
    WidenMatches();
}

// QCompleter makes its list as wide as the box, which would cut the names beside their pictures.
void NarrowingComboBox::WidenMatches() {
    QAbstractItemView* list = completer()->popup();
    if (!list->isVisible()) return;
    const int needed =
        list->sizeHintForColumn(0) + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    if (needed > list->width()) list->resize(needed, list->height());
}

void NarrowingComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The list of matches and the drop-down take the focus only while they show.
    if (event->reason() != Qt::PopupFocusReason) ShowSelectedCaption();
}

}  // namespace tarvisk::gui
