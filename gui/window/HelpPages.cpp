// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/HelpPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "core/foundation/InterfaceTexts.h"
#include "gui/search/FilterDialog.h"
#include "gui/support/KeyHelp.h"
#include "gui/support/Mnemonics.h"
#include "gui/support/NarrowingComboBox.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {

constexpr int kTextWidth = 520;
// The height a dialog takes besides its content: the title bar, the margins and a button row.
constexpr int kDialogAround = 120;

// A page of the Help menu: its content above a Close button.
QVBoxLayout* PageLayout(QDialog& page, const char* name, WindowText caption) {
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

// Every command of the window that has a key (the menu's commands and the search group's
// buttons) and the keys that open the menus, by their captions.
QList<KeyHelp> CommandKeys(const QWidget& window) {
    QList<KeyHelp> keys;
    const auto add = [&keys](const QString& caption, const QKeySequence& key) {
        if (!key.isEmpty() && !caption.isEmpty())
            keys.append({key.toString(QKeySequence::NativeText), PlainCaption(caption)});
    };
    for (const QAction* command : window.findChildren<QAction*>()) add(command->text(), command->shortcut());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        add(button->text(), button->shortcut());
    keys.append({KeyNames(std::array{Qt::Key_F10, Qt::Key_Alt}), LangQ(WindowText::OpenMenus)});
    std::sort(keys.begin(), keys.end(),
              [](const KeyHelp& a, const KeyHelp& b) { return QString::localeAwareCompare(a.Action, b.Action) < 0; });
    return keys;
}

void AddRows(QTableWidget& table, const QList<KeyHelp>& rows) {
    for (const KeyHelp& keys : rows) {
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(keys.Action));
        table.setItem(row, 1, new QTableWidgetItem(keys.Keys));
    }
}

// A heading across both columns above the keys of one part of the window.
void AddHeading(QTableWidget& table, const QString& heading) {
    const int row = table.rowCount();
    table.insertRow(row);
    auto* item = new QTableWidgetItem(heading);
    QFont bold = table.font();
    bold.setBold(true);
    item->setFont(bold);
    table.setItem(row, 0, item);
    table.setSpan(row, 0, 1, 2);
}

// The table shows every row when the screen has room for them; on a lower screen it scrolls.
void FitRows(QTableWidget& table) {
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    table.horizontalHeader()->setStretchLastSection(true);
    table.setMinimumWidth(table.columnWidth(0) + table.columnWidth(1) + 4 * table.frameWidth() + 40);
    int rows = 2 * table.frameWidth();
    for (int row = 0; row < table.rowCount(); ++row) rows += table.rowHeight(row);
    const QScreen* screen = table.screen();
    // Room for the dialog's frame and its Close button below the table.
    const int room = screen ? screen->availableGeometry().height() - kDialogAround : rows;
    table.setMinimumHeight(std::min(rows, room));
}

}  // namespace

GettingStartedDialog::GettingStartedDialog(QWidget* parent) : QDialog(parent) {
    QVBoxLayout* layout = PageLayout(*this, "dlgGettingStarted", WindowText::GettingStartedCommand);
    auto* text = new QLabel(this);
    text->setObjectName("lblGettingStarted");
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setFixedWidth(kTextWidth);
    text->setText(LangQ(WindowText::GettingStartedText));
    layout->insertWidget(0, text);
}

ShortcutsDialog::ShortcutsDialog(QWidget* window) : QDialog(window) {
    QVBoxLayout* layout = PageLayout(*this, "dlgShortcuts", WindowText::ShortcutsCommand);
    auto* table = new QTableWidget(this);
    table->setObjectName("tblShortcuts");
    table->setColumnCount(2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    AddRows(*table, CommandKeys(*window));
    // The controls that take keys of their own.
    AddHeading(*table, LangQ(WindowText::SearchTargetKeys));
    AddRows(*table, NarrowingComboBox::KeyHelpRows());
    AddHeading(*table, LangQ(WindowText::Filter));
    AddRows(*table, FilterDialog::KeyHelpRows());
    FitRows(*table);
    layout->insertWidget(0, table);
}

}  // namespace tarvisk::gui
