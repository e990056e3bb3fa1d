// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/Mnemonics.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>

namespace tarvisk::gui {

namespace {

constexpr QChar kMark('&');

QString Escaped(QString text) { return text.replace(kMark, QString(2, kMark)); }

// Where a letter could go, best first: the first letters of words, then every other letter or
// digit, so that "Save hero list" takes S, then H, then L before any inner letter.
QList<qsizetype> Candidates(const QString& caption) {
    QList<qsizetype> starts;
    QList<qsizetype> inner;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption[i].isLetterOrNumber()) continue;
        (i == 0 || !caption[i - 1].isLetterOrNumber() ? starts : inner).append(i);
    }
    return starts + inner;
}

// The caption with a letter no earlier item of its menu took; unchanged (ampersands escaped)
// when every letter is taken: the item is still reached with the arrow keys.
QString WithMnemonic(const QString& caption, QString& taken) {
    if (const QChar own = MnemonicLetter(caption); !own.isNull()) {
        taken += own;
        return caption;
    }
    for (const qsizetype at : Candidates(caption)) {
        const QChar letter = caption[at].toLower();
        if (taken.contains(letter)) continue;
        taken += letter;
        return Escaped(caption.left(at)) + kMark + Escaped(caption.mid(at));
    }
    return Escaped(caption);
}

void GiveMnemonics(const QList<QAction*>& items) {
    QString taken;
    for (QAction* item : items) {
        if (item->isSeparator() || item->text().isEmpty()) continue;
        item->setText(WithMnemonic(item->text(), taken));
        if (QMenu* menu = item->menu()) GiveMnemonics(menu->actions());
    }
}

}  // namespace

void GiveMnemonics(QMenuBar& bar) { GiveMnemonics(bar.actions()); }

// "&&" is a plain ampersand, not a mark.
QChar MnemonicLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != kMark) continue;
        if (caption[i + 1] != kMark) return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

QString WithoutMnemonic(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == kMark && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

}  // namespace tarvisk::gui
