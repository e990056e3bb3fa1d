// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Alt-key letters for the menus. The language files carry plain captions, so the letters are
// chosen when the captions are set: each item gets a letter of its own within its menu, in
// whatever language the captions are.

#include <QString>

class QMenuBar;

namespace tarvisk::gui {

// The bar's menu titles and, within each menu (submenus too), its items get letters of their
// own. A caption that already has a letter (a recent file's number) keeps it.
void GiveMnemonics(QMenuBar& bar);

// The letter a caption's mark names (lower case), or a null character when it has none.
QChar MnemonicLetter(const QString& caption);

// A caption with its letter mark taken out and "&&" back to "&": what the player reads.
QString WithoutMnemonic(const QString& caption);

}  // namespace tarvisk::gui
