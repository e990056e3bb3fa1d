// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/HelpPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/foundation/InterfaceTexts.h"
#include "gui/support/Mnemonics.h"
#include "gui/support/QtText.h"

namespace tarvisk::gui {

namespace {

constexpr int kTextWidth = 520;

// A page of the Help menu: its content above a Close button.
QVBoxLayout* PageLayout(QDialog& page, const char* name, int caption) {
    page.setObjectName(name);
    page.setWindowTitle(LangQ(caption));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &page);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &page, &QDialog::reject);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(buttons);
    return layout;
}

// A command's caption without its mnemonic mark and trailing dots.
QString PlainCaption(const QString& command) {
    QString caption = WithoutMnemonic(command);
    while (caption.endsWith(QChar(0x2026)) || caption.endsWith('.')) caption.chop(1);
    return caption;
}

// Every command of the window that has a key: the menu's commands and the search group's buttons.
QList<std::pair<QString, QKeySequence>> CommandKeys(const QWidget& window) {
    QList<std::pair<QString, QKeySequence>> keys;
    for (const QAction* command : window.findChildren<QAction*>())
        if (!command->shortcut().isEmpty() && !command->text().isEmpty())
            keys.append({command->text(), command->shortcut()});
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!button->shortcut().isEmpty() && !button->text().isEmpty())
            keys.append({button->text(), button->shortcut()});
    return keys;
}

}  // namespace

GettingStartedDialog::GettingStartedDialog(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = PageLayout(*this, "dlgGettingStarted", itext::GettingStartedCommand);
    auto* text = new QLabel(this);
    text->setObjectName("lblGettingStarted");
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFixedWidth(kTextWidth);
    text->setText(LangQ(itext::GettingStartedText));
    layout->insertWidget(0, text);
}

ShortcutsDialog::ShortcutsDialog(QWidget* window) : QDialog(window) {
    QVBoxLayout* layout = PageLayout(*this, "dlgShortcuts", itext::ShortcutsCommand);
    auto* table = new QTableWidget(this);
    table->setObjectName("tblShortcuts");
    table->setColumnCount(2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    for (const auto& [caption, keys] : CommandKeys(*window)) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(PlainCaption(caption)));
        table->setItem(row, 1, new QTableWidgetItem(keys.toString(QKeySequence::NativeText)));
    }
    table->sortItems(0);
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setMinimumWidth(table->columnWidth(0) + table->columnWidth(1) + 4 * table->frameWidth() + 40);
    layout->insertWidget(0, table);
}

}  // namespace tarvisk::gui
