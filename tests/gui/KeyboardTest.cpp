// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven from the keyboard: the menus' Alt letters in every language, F10, the
// commands' keys as the player presses them, and Ctrl+Q while a search runs.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include "core/refdata/RefArray.h"
#include "gui/herotab/HeroTab.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"
#include "gui/search/UpDown.h"
#include "gui/support/Mnemonics.h"
#include "gui/support/WindowTexts.h"
#include "gui/window/HelpPages.h"
#include "tests/gui/LongWalk.h"
#include "tests/gui/WindowHarness.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

Q_DECLARE_METATYPE(tarvisk::SearchResult)

namespace {

// What is wrong with a menu's letters: an item without one, or one taken twice.
QStringList LetterFaults(const QList<QAction*>& items) {
    QStringList faults;
    QSet<QChar> taken;
    for (const QAction* item : items) {
        if (item->isSeparator()) continue;
        const QChar letter = MnemonicLetter(item->text());
        if (letter.isNull()) faults << "no letter: " + item->text();
        else if (taken.contains(letter)) faults << "letter taken twice: " + item->text();
        taken.insert(letter);
        if (item->menu()) faults << LetterFaults(item->menu()->actions());
    }
    return faults;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    MainWindow& Window() { return **window_; }
    SearchPanel& Panel() { return *Window().findChild<SearchPanel*>(); }
    SearchGroup& Group() { return Panel().Group(); }
    // A control of the search group, found by its name as a player's tools would.
    template <typename Widget = QPushButton>
    Widget* Control(const char* name) {
        return Group().findChild<Widget*>(name);
    }
    HeroTab& Tab() { return Window().HeroPage(); }
    const TRefArray& Db() { return *Window().Data().Db; }
    THeroItem& Hero(int position) { return (*Window().Data().Heroes())[position]; }

    // Keys reach the window as the player's would: it is the active window.
    void Activate() {
        QApplication::setActiveWindow(&Window());
        QVERIFY(QTest::qWaitForWindowActive(&Window()));
    }

    void StartLongWalk() {
        gui::test::StartLongWalk(Panel(), Hero(0), Db());
        QVERIFY(Panel().Running());
    }

private slots:
    void initTestCase() { qRegisterMetaType<SearchResult>(); }
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
        QVERIFY(Tab().SelectHero(0));
        Activate();
    }
    void cleanup() { window_.reset(); }

    void everyMenuItemHasALetterOfItsOwn_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("English") << 1;
        QTest::newRow("Russian") << 2;
        QTest::newRow("German") << 3;
    }
    void everyMenuItemHasALetterOfItsOwn() {
        QFETCH(int, lang);
        Window().SwitchLanguage(lang);
        const QStringList faults = LetterFaults(Window().menuBar()->actions());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // What the player reads is the language's caption, the mark taken out.
        QCOMPARE(WithoutMnemonic(Window().findChild<QAction*>("mniSaveHero")->text()),
                 Window().findChild<QAction*>("mniSaveHero")->toolTip());
    }

    void f10OpensTheMenuBar() {
        QVERIFY(!Window().menuBar()->activeAction());
        QTest::keyClick(&Window(), Qt::Key_F10);
        QCOMPARE(Window().menuBar()->activeAction(), Window().findChild<QAction*>("mniActionItem"));
        QTRY_VERIFY(Window().findChild<QMenu*>("mniAction")->isVisible());
        Window().findChild<QMenu*>("mniAction")->close();
    }

    // The keys of the file commands open their dialogs, which the test cancels.
    void theFileCommandsKeysOpenTheirDialogs_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Ctrl+S saves the hero list") << (Qt::CTRL | Qt::Key_S);
        QTest::newRow("Ctrl+E exports the skill order") << (Qt::CTRL | Qt::Key_E);
        QTest::newRow("Ctrl+R writes the report") << (Qt::CTRL | Qt::Key_R);
    }
    void theFileCommandsKeysOpenTheirDialogs() {
        QFETCH(QKeyCombination, key);
        QVERIFY(Tab().SelectPath({1, 2}));  // the skill order needs a chosen row
        QTest::keyClick(&Window(), key.key(), key.keyboardModifiers());
        QCOMPARE(window_->Prompts().Proposed.size(), 1);
    }

    // F3 finds, Shift+F3 goes on with the same walk, Esc stops it; also after the texts were
    // applied again (a button's new text takes its key away).
    void theSearchKeysFindGoOnAndStop() {
        Window().SwitchLanguage(3);
        QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
        StartLongWalk();
        QTest::keyClick(&Window(), Qt::Key_Escape);
        QVERIFY(finished.wait(5000));
        QVERIFY(finished.takeFirst().at(0).value<SearchResult>().Stopped);

        QTest::keyClick(&Window(), Qt::Key_F3, Qt::ShiftModifier);
        QTRY_VERIFY(Panel().Running());  // a button's key clicks it as it is drawn pressed
        QTest::keyClick(&Window(), Qt::Key_Escape);
        QVERIFY(finished.wait(5000));

        Control<QSpinBox>("updFindMax")->setValue(4);
        Group().SelectTarget(Db().SkillCode("HERO_SKILL_COMMAND"), 1);
        QTest::keyClick(&Window(), Qt::Key_F3);
        QVERIFY(finished.wait(20000));
        QVERIFY(!finished.takeLast().at(0).value<SearchResult>().Stopped);  // a new run, to its end
    }

    // Help's shortcuts page lists the window's commands with their keys (the search group's, the
    // menu's, and F10 and Alt for the menus), then the keys of the target box and of the filter
    // dialog under their headings; without the marks, and every row in view.
    void theShortcutsPageListsEveryKey_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("English") << 1;
        QTest::newRow("Russian") << 2;
        QTest::newRow("German") << 3;
    }
    void theShortcutsPageListsEveryKey() {
        QFETCH(int, lang);
        Window().SwitchLanguage(lang);
        ShortcutsDialog page(&Window());
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* table = page.findChild<QTableWidget*>("tblShortcuts");
        // Each section's rows, caption by keys, under the heading they follow ("" for the commands).
        QMap<QString, QMap<QString, QString>> sections;
        QString section;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->columnSpan(row, 0) == 2) section = table->item(row, 0)->text();
            else sections[section].insert(table->item(row, 1)->text(), table->item(row, 0)->text());
        }
        const auto name = [](const QKeySequence& key) { return key.toString(QKeySequence::NativeText); };
        // Whether one of the section's rows names the key among its keys.
        const auto lists = [&](const QString& heading, const QKeySequence& key) {
            return sections.value(heading).keys().join("; ").split("; ").contains(name(key));
        };
        for (const char* key : {"F3", "Shift+F3", "Esc", "Ctrl+O", "Ctrl+E", "Ctrl+R", "Ctrl+Q", "F5", "F10", "Alt"})
            QVERIFY2(lists("", QKeySequence(key)), key);
        QCOMPARE(sections[""].value(name(Qt::Key_F3)), Control("btnFindStart")->text());
        for (const QString& caption : sections[""]) QVERIFY2(MnemonicLetter(caption).isNull(), qPrintable(caption));
        const QString target = LangQ(WindowText::SearchTargetKeys);
        QVERIFY(sections[target].keys().contains(LangQ(WindowText::LetterKeys)));
        for (Qt::Key key : {Qt::Key_Enter, Qt::Key_Up, Qt::Key_Down, Qt::Key_Escape})
            QVERIFY2(lists(target, key), qPrintable(name(key)));
        const QString filter = LangQ(WindowText::Filter);
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_Space,
                            Qt::Key_Minus, Qt::Key_Delete})
            QVERIFY2(lists(filter, key), qPrintable(name(key)));
        for (int row = 0; row < table->rowCount(); ++row)
            QVERIFY2(table->rowViewportPosition(row) + table->rowHeight(row) <= table->viewport()->height(),
                     qPrintable(table->item(row, 0)->text()));
    }

    // The menu is off while a search runs; its quit key is not: the walk stops, the window closes.
    void ctrlQDuringASearchStopsItAndQuits() {
        QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
        StartLongWalk();
        QVERIFY(!Window().findChild<QAction*>("mniActionItem")->isEnabled());
        QTest::keyClick(&Window(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!Window().isVisible());
        QVERIFY(finished.count() == 1 || finished.wait(5000));
        QVERIFY(!Panel().Running());
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
