// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the standard buttons, the file dialogs, the input and message boxes) in the
// interface language: Qt's translation of its base library, qtbase_<code>.qm, installed as the
// application's translator at each language switch. The files come with Qt's translations (on
// Debian qt6-translations-l10n); the Windows build carries them in "translations" beside the
// program. English, or a language whose file is nowhere, leaves Qt's built-in English texts.

#include <QObject>
#include <QStringList>

class QTranslator;

namespace tarvisk::gui {

// Where Qt's translations are looked for, in order: "translations" beside the program, then Qt's
// own folder.
QStringList QtTranslationFolders();

class QtTranslations : public QObject {
    Q_OBJECT
public:
    explicit QtTranslations(QObject* parent);

    // Qt's texts in the language with this Windows primary language identifier (the language
    // list's code). Returns whether a translation is in use.
    bool Use(int primaryLanguage);

private:
    QTranslator* translator_;
    bool installed_ = false;
};

}  // namespace tarvisk::gui
