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

        Group().updFindMax->setValue(4);
        Group().SelectTarget(Db().SkillCode("HERO_SKILL_COMMAND"), 1);
        QTest::keyClick(&Window(), Qt::Key_F3);
        QVERIFY(finished.wait(20000));
        QVERIFY(!finished.takeLast().at(0).value<SearchResult>().Stopped);  // a new run, to its end
    }

    // Help's shortcuts page lists the search group's keys with the menu's, without the marks.
    void theShortcutsPageListsEveryKey() {
        ShortcutsDialog page(&Window());
        auto* table = page.findChild<QTableWidget*>("tblShortcuts");
        QMap<QString, QString> keys;
        for (int row = 0; row < table->rowCount(); ++row)
            keys.insert(table->item(row, 1)->text(), table->item(row, 0)->text());
        for (const char* key : {"F3", "Shift+F3", "Esc", "Ctrl+O", "Ctrl+E", "Ctrl+R", "Ctrl+Q", "F5"})
            QVERIFY2(keys.contains(QKeySequence(key).toString(QKeySequence::NativeText)), key);
        QCOMPARE(keys.value(QKeySequence("F3").toString(QKeySequence::NativeText)), Group().btnFindStart->text());
        for (const QString& caption : keys) QVERIFY2(MnemonicLetter(caption).isNull(), qPrintable(caption));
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
