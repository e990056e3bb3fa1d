// SPDX-License-Identifier: GPL-3.0-or-later
// The filter dialog, as the player uses it from the search group: the rows' marks by mouse and
// keyboard, their colours in light and dark themes, OK and Cancel, and the templates per hero
// class in Search.ini.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "core/foundation/IniFile.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/search/FilterTemplate.h"
#include "core/search/SkillPickers.h"
#include "gui/search/FilterDialog.h"
#include "gui/support/Colours.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "tests/gui/SearchWindow.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

class FilterDialogTest : public SearchWindowTest {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
    }
    void cleanup() { window_.reset(); }

    void rowsCycleWithTheMouseButtons();
    void rowsTakeKeysForTheButtons_data();
    void rowsTakeKeysForTheButtons();
    void tabReachesEachPanelAndArrowsStepWithinIt();
    void homeAndEndGoToThePanelsEnds_data();
    void homeAndEndGoToThePanelsEnds();
    void marksKeepTheirContrastInLightAndDarkThemes_data();
    void marksKeepTheirContrastInLightAndDarkThemes();
    void okConfirmsCancelRestoresAndTheSummaryListsTheMarks();
    void templateButtonsFollowTheRows();
    void templatesAreShownPerClassAndWrittenBack();
    void aDamagedTemplateFileIsReportedOnce();
    void marksNotKeptAsATemplateComeBackAfterARestart();
};

void FilterDialogTest::rowsCycleWithTheMouseButtons() {
    QCOMPARE(NextFilterState(MustNotHave, Qt::LeftButton), MustHave);
    QCOMPARE(NextFilterState(MustHave, Qt::LeftButton), NoCondition);
    QCOMPARE(NextFilterState(NoCondition, Qt::LeftButton), MustHave);
    QCOMPARE(NextFilterState(MustNotHave, Qt::RightButton), NoCondition);
    QCOMPARE(NextFilterState(MustHave, Qt::RightButton), MustNotHave);
    QCOMPARE(NextFilterState(NoCondition, Qt::RightButton), MustNotHave);
    QCOMPARE(NextFilterState(MustHave, Qt::MiddleButton), MustHave);

    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QVERIFY(Dialog().RowCount() > 3);
    const std::vector<std::pair<Qt::MouseButton, uint8_t>> clicks = {
        {Qt::LeftButton, MustHave},     {Qt::LeftButton, NoCondition},  {Qt::LeftButton, MustHave},
        {Qt::RightButton, MustNotHave}, {Qt::RightButton, NoCondition}, {Qt::RightButton, MustNotHave}};
    for (auto [button, state] : clicks) {
        QTest::mouseClick(Dialog().RowLabel(2), button);
        QCOMPARE(Dialog().ShownState(2), state);
    }
    const QColor unwanted = Colour(Dialog().RowLabel(2));
    QVERIFY(unwanted.red() > 2 * unwanted.green());
    Dialog().reject();
}

// A focused row takes Space as the left button, "-" (the keypad's too) and Delete as the right one;
// with Shift, Space is no button.
void FilterDialogTest::rowsTakeKeysForTheButtons_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("states");  // after each press
    const QList<int> asLeft{MustHave, NoCondition, MustHave}, asRight{MustNotHave, NoCondition, MustNotHave};
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << asLeft;
    QTest::newRow("minus") << Qt::Key_Minus << Qt::KeyboardModifiers() << asRight;
    QTest::newRow("the keypad's minus") << Qt::Key_Minus << Qt::KeyboardModifiers(Qt::KeypadModifier) << asRight;
    QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers() << asRight;
    QTest::newRow("Shift+Space") << Qt::Key_Space << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QList<int>{NoCondition, NoCondition};
}

void FilterDialogTest::rowsTakeKeysForTheButtons() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, states);
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QWidget* row = Dialog().RowWidget(2);
    row->setFocus(Qt::TabFocusReason);
    for (int state : states) {
        QTest::keyClick(row, key, modifiers);
        QCOMPARE(Dialog().ShownState(2), state);
    }
    QCOMPARE(Dialog().ShownState(1), NoCondition);
    Dialog().reject();
}

// Tab reaches each panel at one row, first its first one, later the one left there; Up and Down
// step within the panel, and the panel scrolls to show the row.
void FilterDialogTest::tabReachesEachPanelAndArrowsStepWithinIt() {
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QTRY_VERIFY(Dialog().isActiveWindow());  // the platform activates a window shown
    TMemArray rows;
    const int skillRows = BuildFilterRows(Db(), Hero(0).HeroClass, rows).SkillRows;
    QVERIFY(skillRows > 1 && Dialog().RowCount() > skillRows + 1);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return QApplication::focusWidget();
    };
    Dialog().cmbTemplate->setFocus(Qt::TabFocusReason);
    QCOMPARE(press(Qt::Key_Tab), Dialog().RowWidget(0));
    QCOMPARE(press(Qt::Key_Tab), Dialog().RowWidget(skillRows));
    QCOMPARE(press(Qt::Key_Up), Dialog().RowWidget(skillRows));  // the panel's first row
    QCOMPARE(press(Qt::Key_Down), Dialog().RowWidget(skillRows + 1));
    QCOMPARE(press(Qt::Key_Tab), Dialog().btnOk);
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), Dialog().RowWidget(skillRows + 1));
    QCOMPARE(press(Qt::Key_Tab, Qt::ShiftModifier), Dialog().RowWidget(0));
    for (int row = 1; row < skillRows; ++row) QCOMPARE(press(Qt::Key_Down), Dialog().RowWidget(row));
    QCOMPARE(press(Qt::Key_Down), Dialog().RowWidget(skillRows - 1));  // the perks are another panel's
    const auto* box = Dialog().findChild<QScrollArea*>("slbSkill");
    const QWidget* last = Dialog().RowWidget(skillRows - 1);
    QVERIFY(box->verticalScrollBar()->value() > 0);
    // Scrolled so that the row shows from top to bottom (a row may be wider than the panel).
    const int top = last->mapTo(box->viewport(), QPoint()).y();
    QVERIFY(top >= 0 && top + last->height() <= box->viewport()->height());
    Dialog().reject();
}

// Home and End go to the first and the last row of the focused row's panel, which scrolls to show
// it; a key that marks then marks that row.
void FilterDialogTest::homeAndEndGoToThePanelsEnds_data() {
    QTest::addColumn<bool>("perks");
    QTest::newRow("the skills") << false;
    QTest::newRow("the perks") << true;
}

void FilterDialogTest::homeAndEndGoToThePanelsEnds() {
    QFETCH(bool, perks);
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QTRY_VERIFY(Dialog().isActiveWindow());
    TMemArray rows;
    const int skillRows = BuildFilterRows(Db(), Hero(0).HeroClass, rows).SkillRows;
    const int first = perks ? skillRows : 0;
    const int last = perks ? Dialog().RowCount() - 1 : skillRows - 1;
    QVERIFY(last > first + 2);
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return QApplication::focusWidget();
    };
    Dialog().RowWidget(first + 1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(press(Qt::Key_End), Dialog().RowWidget(last));
    const auto* box = Dialog().findChild<QScrollArea*>(perks ? "slbPerk" : "slbSkill");
    const QWidget* shown = Dialog().RowWidget(last);
    const int top = shown->mapTo(box->viewport(), QPoint()).y();
    QVERIFY(top >= 0 && top + shown->height() <= box->viewport()->height());
    QCOMPARE(press(Qt::Key_Delete), Dialog().RowWidget(last));
    QCOMPARE(Dialog().ShownState(last), MustNotHave);
    QCOMPARE(Dialog().ShownState(first + 1), NoCondition);
    QCOMPARE(press(Qt::Key_End), Dialog().RowWidget(last));
    QCOMPARE(press(Qt::Key_Home), Dialog().RowWidget(first));
    QCOMPARE(press(Qt::Key_Home), Dialog().RowWidget(first));
    QCOMPARE(box->verticalScrollBar()->value(), 0);
    Dialog().reject();
}

// The filter's marks and the texts stay readable under a dark desktop theme as under a light one.
void FilterDialogTest::marksKeepTheirContrastInLightAndDarkThemes_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    QTest::newRow("dark") << DarkPalette();
}
void FilterDialogTest::marksKeepTheirContrastInLightAndDarkThemes() {
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();  // the widgets hear of the new palette
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    const QColor base = palette.color(QPalette::Base);
    for (auto [button, state] : {std::pair{Qt::LeftButton, MustHave}, {Qt::RightButton, MustNotHave}}) {
        QCOMPARE(Dialog().ShownState(3), NoCondition);
        QTest::mouseClick(Dialog().RowLabel(3), button);
        QCOMPARE(Dialog().ShownState(3), state);
        const QColor mark = Colour(Dialog().RowLabel(3));
        QVERIFY2(ContrastRatio(mark, base) >= 4.5, qPrintable(mark.name() + " on " + base.name()));
        QCOMPARE(state == MustHave ? mark.green() > mark.red() : mark.red() > mark.green(), true);
        QTest::mouseClick(Dialog().RowLabel(3), button);  // the same button again: no mark
    }
    Dialog().reject();
    // The attribute panel's figures: the palette's text, zeros faint.
    const auto values = (*window_)->findChildren<QLabel*>(QRegularExpression("^lbl\\w+Attr\\d$"));
    QVERIFY(values.size() >= 16);
    for (const QLabel* value : values)
        QVERIFY2(ContrastRatio(value->palette().color(QPalette::WindowText), palette.color(QPalette::Window)) >= 2.5,
                 qPrintable(value->objectName() + ": " + value->text()));
    QApplication::setPalette(before);
    QCoreApplication::processEvents();
}

void FilterDialogTest::okConfirmsCancelRestoresAndTheSummaryListsTheMarks() {
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QTest::mouseClick(Dialog().RowLabel(0), Qt::LeftButton);
    QTest::mouseClick(Dialog().RowLabel(1), Qt::RightButton);
    QTest::mouseClick(Dialog().RowLabel(3), Qt::LeftButton);
    const auto name = [this](int row) {
        const TFilterRow& r = Panel().Filters().Rows(Hero(0).HeroClass)[static_cast<size_t>(row)];
        return ToQ(r.Entry->NameAt(r.LevelIndex));
    };
    Dialog().btnOk->click();
    QVERIFY(!Dialog().isVisible());
    const QString summary = "+ " + name(0) + "\n+ " + name(3) + "\n\n- " + name(1);
    QCOMPARE(Dialog().Summary(), summary);
    QCOMPARE(Control("btnFilter")->toolTip(), summary);

    // Marks changed and cancelled go back to what OK confirmed, colours and marks alike.
    Control("btnFilter")->click();
    QCOMPARE(Dialog().ShownState(0), MustHave);
    QTest::mouseClick(Dialog().RowLabel(0), Qt::RightButton);
    QTest::mouseClick(Dialog().RowLabel(5), Qt::LeftButton);
    Dialog().btnClear->click();
    QCOMPARE(Dialog().ShownState(3), NoCondition);
    Dialog().btnCancel->click();
    QCOMPARE(Dialog().ShownState(0), MustHave);
    QCOMPARE(Dialog().ShownState(1), MustNotHave);
    QCOMPARE(Dialog().ShownState(5), NoCondition);
    QCOMPARE(Colour(Dialog().RowLabel(0)), QColor(0, 128, 0));
    QCOMPARE(Control("btnFilter")->toolTip(), summary);

    // The search takes the confirmed marks as its conditions.
    Group().SelectTarget(-1, 0);
    Control("btnFindStart")->click();
    QCOMPARE(Panel().Search()->Conditions().size(), size_t{3});
    Control("btnFindStop")->click();
    QTRY_VERIFY(!Panel().Running());
}

void FilterDialogTest::templateButtonsFollowTheRows() {
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QVERIFY(!Dialog().spbSave->isEnabled());  // every row neutral
    QVERIFY(!Dialog().spbDelete->isEnabled());
    QTest::mouseClick(Dialog().RowLabel(0), Qt::LeftButton);
    QVERIFY(Dialog().spbSave->isEnabled());

    window_->Prompts().Texts = {QString("Mine")};
    Dialog().spbSave->click();
    QCOMPARE(Dialog().cmbTemplate->currentText(), QString("Mine"));
    QVERIFY(!Dialog().spbSave->isEnabled());  // the rows are the template's
    QVERIFY(Dialog().spbDelete->isEnabled());
    QTest::mouseClick(Dialog().RowLabel(4), Qt::RightButton);
    QVERIFY(Dialog().spbSave->isEnabled());
    QTest::mouseClick(Dialog().RowLabel(4), Qt::RightButton);
    QVERIFY(!Dialog().spbSave->isEnabled());

    // Overwriting asks first; No keeps the template as it was.
    QTest::mouseClick(Dialog().RowLabel(4), Qt::RightButton);
    Dialog().spbSave->click();
    QVERIFY(window_->Prompts().Questions.last().endsWith("[Mine] ?"));
    QCOMPARE(IniFile(SearchIniPath()).Keys("0").size(), size_t{3});
    window_->Prompts().Confirmations = {true};
    Dialog().spbSave->click();
    QCOMPARE(IniFile(SearchIniPath()).Keys("0").size(), size_t{4});
    QVERIFY(!Dialog().spbSave->isEnabled());

    // Choosing the first item: no template is current.
    Dialog().cmbTemplate->setCurrentIndex(0);
    emit Dialog().cmbTemplate->activated(0);
    QVERIFY(!Dialog().spbDelete->isEnabled());
    QVERIFY(Dialog().spbSave->isEnabled());
    Dialog().cmbTemplate->setCurrentIndex(1);
    emit Dialog().cmbTemplate->activated(1);

    window_->Prompts().Confirmations = {false, true};
    Dialog().spbDelete->click();
    QCOMPARE(Dialog().cmbTemplate->count(), 2);
    Dialog().spbDelete->click();
    QCOMPARE(Dialog().cmbTemplate->count(), 1);
    QVERIFY(!Dialog().spbDelete->isEnabled());
    QVERIFY(!IniFile(SearchIniPath()).SectionExists("0"));
    Dialog().reject();
}

void FilterDialogTest::templatesAreShownPerClassAndWrittenBack() {
    int other = 1;
    while (Hero(other).HeroClass == Hero(0).HeroClass) ++other;
    const std::string classA = std::to_string(Hero(0).HeroClass), classB = std::to_string(Hero(other).HeroClass);
    TMemArray rows;
    BuildFilterRows(Db(), Hero(0).HeroClass, rows);
    const int32_t firstId = rows[0].Entry->ID;
    WriteSearchIni("[0]\nName=A\nRace=" + classA + "\n0=0," + std::to_string(firstId) +
                   ",1\n[1]\nName=B\nRace=" + classB + "\n[2]\nName=C\nRace=" + classA + "\n");
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QCOMPARE(Dialog().cmbTemplate->count(), 3);
    QCOMPARE(Dialog().cmbTemplate->itemText(1), QString("A"));
    QCOMPARE(Dialog().cmbTemplate->itemText(2), QString("C"));
    Dialog().cmbTemplate->setCurrentIndex(1);
    emit Dialog().cmbTemplate->activated(1);
    QCOMPARE(Dialog().ShownState(0), MustHave);
    Dialog().btnOk->click();

    ShowHero(other);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QCOMPARE(Dialog().cmbTemplate->count(), 2);
    QCOMPARE(Dialog().cmbTemplate->itemText(1), QString("B"));
    // A new template of this class joins the file; the others stay.
    QTest::mouseClick(Dialog().RowLabel(0), Qt::RightButton);
    window_->Prompts().Texts = {QString("D")};
    Dialog().spbSave->click();
    Dialog().btnOk->click();
    const IniFile saved(SearchIniPath());
    QCOMPARE(QString::fromStdString(saved.ReadString("3", "Name", "")), QString("D"));
    QCOMPARE(QString::fromStdString(saved.ReadString("2", "Name", "")), QString("C"));
    QCOMPARE(saved.ReadString("0", "0", ""), "0," + std::to_string(firstId) + ",1");
}

// Marks made in the dialog and from the tree are the player's work: a restart finds them again,
// and the templates' file keeps its templates beside them.
void FilterDialogTest::marksNotKeptAsATemplateComeBackAfterARestart() {
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QTest::mouseClick(Dialog().RowLabel(0), Qt::LeftButton);
    QTest::mouseClick(Dialog().RowLabel(2), Qt::RightButton);
    window_->Prompts().Texts = {QString("Mine")};
    Dialog().spbSave->click();
    QTest::mouseClick(Dialog().RowLabel(3), Qt::LeftButton);
    Dialog().btnOk->click();
    QVERIFY(Tab().SelectPath({2}));  // a choice none of the rows above marks
    Panel().AddToFilter(Tab().SelectedState(), MustNotHave);
    const std::vector<ClassFilters::Mark> marks = Panel().Filters().Marks();
    QCOMPARE(marks.size(), size_t{4});

    auto again = StartMainWindow(FixedStateFolders(DemoFolder(), window_->Config().Path(), 1), 0,
                                 std::make_unique<ScriptedPrompts>());
    QSignalSpy loaded(&again->Model(), &WindowModel::referenceDataLoaded);
    again->show();
    QVERIFY(loaded.wait(20000));
    QVERIFY(again->findChild<SearchPanel*>()->Filters().Marks() == marks);
    QCOMPARE(QString::fromStdString(IniFile(SearchIniPath()).ReadString("0", "Name", "")), QString("Mine"));
}

void FilterDialogTest::aDamagedTemplateFileIsReportedOnce() {
    const std::string text = "[0]\nName=Good\nRace=" + std::to_string(Hero(0).HeroClass) + "\n0=0,99999,1\n1=zz\n";
    WriteSearchIni(text);
    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QTRY_COMPARE(window_->Prompts().Errors.size(), 1);
    QVERIFY(window_->Prompts().Errors[0].contains("Search.ini"));
    QCOMPARE(Dialog().cmbTemplate->count(), 2);  // the template itself is kept
    Dialog().btnOk->click();
    Control("btnFilter")->click();
    QTest::qWait(50);
    QCOMPARE(window_->Prompts().Errors.size(), 1);
    Dialog().btnOk->click();
    std::ifstream file(SearchIniPath(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(file), {}), text);  // untouched until a save
}

QTEST_MAIN(FilterDialogTest)
#include "FilterDialogTest.moc"
