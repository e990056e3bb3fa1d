// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard help's vocabulary: a row of keys and what they do, and keys by the names the
// player reads. The widgets that handle keys of their own give their rows, so that the help page
// lists what they really do.

#include <QKeySequence>
#include <QList>
#include <QString>

namespace tarvisk::gui {

// Both in the current language.
struct KeyHelp {
    QString Keys;
    QString Action;
};

// Keys (Qt::Key, key combinations or sequences) by their names in the language of Qt's own
// texts, as one list.
template <typename Keys>
QString KeyNames(const Keys& keys) {
    QList<QKeySequence> sequences;
    for (const auto& key : keys) sequences.append(QKeySequence(key));
    return QKeySequence::listToString(sequences, QKeySequence::NativeText);
}

}  // namespace tarvisk::gui
