// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's questions and messages to the user: file dialogs and message boxes. The window
// asks through this seam so that tests answer in place of the user.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tarvisk::gui {

// One of the window's file dialogs.
struct FileDialogSpec {
    QString Title;
    QStringList Filters;    // each "<name> (<patterns>)", e.g. "Text files (*.txt)"; the first is chosen
    QString DefaultSuffix;  // appended when the name has none
};

// A file dialog's filter: its name and the patterns it shows, as "Hero lists (*.h5z)".
QString NameFilter(const QString& name, const QString& patterns);
// The filter that shows every file, under the given name: "*.*" on Windows as its own dialogs
// write it, "*" elsewhere (where "*.*" would hide the files whose names have no dot).
QString AllFilesFilter(const QString& name);

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString OpenFile(QWidget* parent, const FileDialogSpec& spec, const QString& folder) = 0;
    // Proposes a file (a name in a folder, or a full path); asks before replacing an existing file.
    virtual QString SaveFile(QWidget* parent, const FileDialogSpec& spec, const QString& proposed) = 0;
    virtual void Info(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& caption, const QString& text);
    // A line of text from the user, starting empty; nothing when the user cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt);
};

// The platform's dialogs and message boxes.
class DialogPrompts : public UserPrompts {
public:
    QString OpenFile(QWidget* parent, const FileDialogSpec& spec, const QString& folder) override;
    QString SaveFile(QWidget* parent, const FileDialogSpec& spec, const QString& proposed) override;
    void Info(QWidget* parent, const QString& caption, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
};

}  // namespace tarvisk::gui
