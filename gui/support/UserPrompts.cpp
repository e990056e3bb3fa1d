// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/UserPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tarvisk::gui {

namespace {

// A file dialog as the window's dialogs are set up: the filters, the default suffix, no
// read-only box.
void Prepare(QFileDialog& dialog, const FileDialogSpec& spec) {
    dialog.setWindowTitle(spec.Title);
    dialog.setNameFilters(spec.Filters);
    dialog.setDefaultSuffix(spec.DefaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
}

QString Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QString NameFilter(const QString& name, const QString& patterns) { return name + " (" + patterns + ")"; }

QString AllFilesFilter(const QString& name) {
#ifdef Q_OS_WIN
    return NameFilter(name, "*.*");
#else
    return NameFilter(name, "*");
#endif
}

QString DialogPrompts::OpenFile(QWidget* parent, const FileDialogSpec& spec, const QString& folder) {
    QFileDialog dialog(parent, QString(), folder);
    Prepare(dialog, spec);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

QString DialogPrompts::SaveFile(QWidget* parent, const FileDialogSpec& spec, const QString& proposed) {
    QFileDialog dialog(parent);
    Prepare(dialog, spec);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    return Chosen(dialog);
}

bool UserPrompts::Ask(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> UserPrompts::AskText(QWidget* parent, const QString& caption, const QString& prompt) {
    bool ok = false;
    QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return text;
}

void DialogPrompts::Info(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::information(parent, caption, text);
}

void DialogPrompts::Error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

}  // namespace tarvisk::gui
