// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/NarrowingComboBox.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <array>
#include <utility>

#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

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
    lineEdit()->installEventFilter(this);
}

void NarrowingComboBox::ShowSelectedCaption() {
    setEditText(currentIndex() >= 0 ? itemText(currentIndex()) : QString());
    // A caption wider than the box shows its start, as the drop-down's own rows do.
    lineEdit()->home(false);
}

QList<KeyHelp> NarrowingComboBox::KeyHelpRows() {
    return {{LangQ(WindowText::LetterKeys), LangQ(WindowText::NarrowByLetters)},
            {KeyNames(std::array{Qt::Key_Enter}), LangQ(WindowText::TakeMatch)},
            {KeyNames(std::array{Qt::Key_Down, Qt::Key_Up}), LangQ(WindowText::StepMatches)},
            {KeyNames(std::array{Qt::Key_Escape}), LangQ(WindowText::BackToChosen)}};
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

void NarrowingComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
}

bool NarrowingComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && std::exchange(selectOnRelease_, false))
        lineEdit()->selectAll();
    return QComboBox::eventFilter(watched, event);
}

void NarrowingComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The list of matches and the drop-down take the focus only while they show.
    if (event->reason() != Qt::PopupFocusReason) ShowSelectedCaption();
}

}  // namespace tarvisk::gui
