// SPDX-License-Identifier: GPL-3.0-or-later
// The search panel on the demo world: searches from the window give what `tarvisk-cli search`
// gives, "next" continues alike, stop and closing during a long walk, the enabling rules of the
// group, the filter dialog with its rows, summary and templates, and the popup menus' filter items.

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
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
#include "core/foundation/Text.h"
#include "core/hero/HeroArray.h"
#include "core/refdata/RefArray.h"
#include "core/report/HeroTexts.h"
#include "core/search/FilterTemplate.h"
#include "core/search/SkillPickers.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/HeroTab.h"
#include "gui/herotab/SkillPanel.h"
#include "gui/search/FilterDialog.h"
#include "gui/search/FilterMenus.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/Colours.h"
#include "gui/support/QtText.h"
#include "tests/gui/LongWalk.h"
#include "tests/gui/WindowHarness.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;

Q_DECLARE_METATYPE(tarvisk::SearchResult)

namespace {

// What one run gave: found, the offers from the hero, the choice and the level.
struct Run {
    bool Found = false;
    std::vector<int> Path;
    int32_t Choice = -1;
    int Level = -1;
    bool operator==(const Run&) const = default;
};

char* RunText(const Run& run) {
    QStringList path;
    for (int offer : run.Path) path << QString::number(offer);
    return QTest::toString(QString("found %1, path %2, choice %3, level %4")
                               .arg(run.Found)
                               .arg(path.join(','))
                               .arg(run.Choice)
                               .arg(run.Level));
}

// The runs of `tarvisk-cli search` with these arguments (one JSON object per run).
std::vector<Run> CliRuns(const QStringList& arguments) {
    QProcess cli;
    cli.start(TARVISK_CLI, QStringList{"search", "--format", "jsonl"} + arguments);
    if (!cli.waitForFinished(120000) || cli.exitCode() != 0) {
        qWarning() << cli.readAllStandardError();
        return {};
    }
    std::vector<Run> runs;
    for (const QByteArray& line : cli.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        Run run{object["found"].toBool(), {}, object["choice"].toInt(), object["level"].toInt()};
        for (const QJsonValue& offer : object["path"].toArray()) run.Path.push_back(offer.toInt());
        runs.push_back(run);
    }
    return runs;
}

// The colour a label's text is drawn in.
QColor Colour(const QWidget* label) { return label->palette().color(label->foregroundRole()); }

// An interface text of the current language with its fields filled in.
QString Filled(int number, const QList<std::pair<QString, QString>>& fields) {
    QString text = LangQ(number);
    for (const auto& [field, value] : fields) text.replace(field, value);
    return text;
}

// The rows a list shows, by their texts.
QStringList ListedTexts(const QAbstractItemView& list) {
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row) texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// The offers from the hero's row to the row.
std::vector<int> OffersTo(QModelIndex index) {
    std::vector<int> offers;
    for (; index.isValid() && index.parent().isValid(); index = index.parent())
        offers.insert(offers.begin(), index.row() + 1);
    return offers;
}

}  // namespace

namespace QTest {
template <>
char* toString(const Run& run) {
    return RunText(run);
}
}  // namespace QTest

class SearchPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    SearchPanel& Panel() { return *(*window_)->findChild<SearchPanel*>(); }
    SearchGroup& Group() { return Panel().Group(); }
    FilterDialog& Dialog() { return Panel().Filter(); }
    HeroTab& Tab() { return (*window_)->HeroPage(); }
    const TRefArray& Db() { return *(*window_)->Data().Db; }
    THeroItem& Hero(int position) { return (*(*window_)->Data().Heroes())[position]; }
    int32_t Id(const char* name) { return Db().SkillCode(name); }

    // The hero at this position of the demo list is shown, its own node selected.
    void ShowHero(int position) {
        QVERIFY(Tab().SelectHero(position));
        QCOMPARE(Tab().SelectedState(), &Hero(position));
    }

    // Presses the button and waits until the walk has ended; what the tree then shows.
    Run Press(QPushButton* button) {
        QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
        button->click();
        if (!finished.wait(120000)) return {};
        const auto result = finished.takeFirst().at(0).value<SearchResult>();
        if (!result.Found) return {};
        const THeroItem* state = Tab().SelectedState();
        if (!state) return {};
        return {true, OffersTo(Tab().Tree().currentIndex()), state->Choice, state->HeroLevel};
    }

    // Conditions as the tree's popup menus put them: marks of the shown hero's class, confirmed.
    void Mark(int32_t id, int masteryIndex, uint8_t state) {
        const int heroClass = Tab().ShownState()->HeroClass;
        Dialog().Bind(Db());
        Dialog().SetCurrentClass(heroClass);
        Panel().Filters().SetState(heroClass, id, masteryIndex, state);
        Dialog().Commit();
        if (!Group().chkFilter->isChecked()) Group().chkFilter->click();
    }

    // The target list of the hero shown as the keyboard reaches it: the window active, the box
    // focused with Tab (its caption selected, so that typing replaces it).
    QComboBox& Targets() { return *Group().cbeFindSkill; }
    QAbstractItemView& Matches() { return *Targets().completer()->popup(); }
    void FocusTargets() {
        (*window_)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_->Window()));
        Targets().setFocus(Qt::TabFocusReason);
        QVERIFY(Targets().hasFocus());
    }
    // Where a key goes: to the list of matches while it shows (the application gives a popup the
    // keys; the list passes on what it does not use), otherwise to the box.
    QWidget* KeyReceiver() { return Matches().isVisible() ? static_cast<QWidget*>(&Matches()) : &Targets(); }
    void PressKey(Qt::Key key) { QTest::keyClick(KeyReceiver(), key); }
    // Types a key per character with the character's text, as any keyboard layout sends it
    // (QTest's own typing knows Latin-1 only).
    void Type(const QString& text) {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, KeyReceiver(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    // The target of the target list's row, as the group's list of choices has it.
    std::pair<int32_t, int32_t> TargetOfRow(int row) {
        SkillChoiceList choices;
        choices.FillSkillCombo(Db(), Hero(0).HeroClass, false);
        const SkillChoice& choice = choices.Rows().at(static_cast<size_t>(row));
        return {choice.Entry->ID, choice.LevelIndex};
    }
    std::pair<int32_t, int32_t> SelectedTarget() { return {Group().Target().Id, Group().Target().LevelIndex}; }

    void WriteSearchIni(const std::string& text) {
        std::filesystem::create_directories(SearchIniPath().parent_path());
        std::ofstream(SearchIniPath(), std::ios::binary) << text;
    }

private slots:
    void initTestCase() { qRegisterMetaType<SearchResult>(); }
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
    }
    void cleanup() { window_.reset(); }

    void theWindowFindsWhatTheCommandLineFinds_data();
    void theWindowFindsWhatTheCommandLineFinds();
    void stopEndsALongWalkAndLeavesTheTreeUsable();
    void theStatusLineTellsHowARunEnded_data();
    void theStatusLineTellsHowARunEnded();
    void aShownPassEndsAtTheBarsEnd();
    void levelsTheFilterSkipsAreToldAndCanBeSearched();
    void aHeroAtTheLastLevelIsToldWhyNothingIsSearched();
    void closingDuringAWalkEndsCleanly();
    void aSearchAfterTheDataIsLoadedAgainUsesTheNewData();
    void noneTargetsNeedTheFilter();
    void theCaptionShowsTheLevelRangeUpTo40();
    void textsFollowTheLanguage();
    void typingListsTheTargetsThatContainIt_data();
    void typingListsTheTargetsThatContainIt();
    void aChosenMatchBecomesTheTarget_data();
    void aChosenMatchBecomesTheTarget();
    void typedTextThatIsNoTargetGoesBack_data();
    void typedTextThatIsNoTargetGoesBack();
    void rowsCycleWithTheMouseButtons();
    void rowsTakeKeysForTheButtons_data();
    void rowsTakeKeysForTheButtons();
    void tabReachesEachPanelAndArrowsStepWithinIt();
    void marksKeepTheirContrastInLightAndDarkThemes_data();
    void marksKeepTheirContrastInLightAndDarkThemes();
    void okConfirmsCancelRestoresAndTheSummaryListsTheMarks();
    void templateButtonsFollowTheRows();
    void templatesAreShownPerClassAndWrittenBack();
    void aDamagedTemplateFileIsReportedOnce();
    void popupFilterItems();
};

// ---------------------------------------------------------------------------------------------
// Searches

void SearchPanelTest::theWindowFindsWhatTheCommandLineFinds_data() {
    QTest::addColumn<int>("hero");
    QTest::addColumn<QString>("target");  // a skill or perk (HERO_SKILL_...); empty: the none-item
    QTest::addColumn<int>("mastery");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("conditions");  // "NAME:MASTERY:STATE"
    QTest::addColumn<bool>("asTemplate");         // the conditions come from a template
    QTest::addColumn<int>("count");               // runs: start, then next
    const QStringList none;
    QTest::newRow("a skill at expert, next three times") << 8 << "COMMAND" << 2 << 6 << none << false << 4;
    QTest::newRow("found once, then nothing") << 8 << "COMMAND" << 1 << 4 << none << false << 2;
    QTest::newRow("a perk") << 1 << "FOREST_PATHS" << 0 << 5 << none << false << 3;
    QTest::newRow("no target, conditions only")
        << 6 << "" << 0 << 4 << QStringList{"FORTUNE:1:1", "SIEGECRAFT:0:0"} << false << 3;
    QTest::newRow("conditions of a template")
        << 3 << "SHADOW_LORE" << 2 << 6 << QStringList{"FLURRY:0:1", "PATHFINDING:0:0"} << true << 3;
}

void SearchPanelTest::theWindowFindsWhatTheCommandLineFinds() {
    QFETCH(int, hero);
    QFETCH(QString, target);
    QFETCH(int, mastery);
    QFETCH(int, depth);
    QFETCH(QStringList, conditions);
    QFETCH(bool, asTemplate);
    QFETCH(int, count);
    ShowHero(hero);
    const int32_t targetId = target.isEmpty() ? -1 : Id(qPrintable("HERO_SKILL_" + target));
    QStringList arguments{"--heroes",  DemoList(),
                          "--hero",    QString::number(hero),
                          "--target",  QString::number(targetId),
                          "--mastery", QString::number(mastery),
                          "--depth",   QString::number(depth),
                          "--count",   QString::number(count)};
    Group().updFindMax->setValue(depth);
    Group().SelectTarget(targetId, mastery);
    QVERIFY(target.isEmpty() ? IsNone(Group().Target().Id) : Group().Target().Id == targetId);

    std::string templateText = "[0]\nName=Chosen\nRace=" + std::to_string(Hero(hero).HeroClass) + "\n";
    for (int k = 0; k < conditions.size(); ++k) {
        const QStringList parts = conditions[k].split(':');
        const int32_t id = Id(qPrintable("HERO_SKILL_" + parts[0]));
        const int m = parts[1].toInt();
        const auto state = static_cast<uint8_t>(parts[2].toInt());
        if (asTemplate)
            templateText += std::to_string(k) + "=" + std::to_string(m) + "," + std::to_string(id) + "," +
                            std::to_string(state) + "\n";
        else {
            Mark(id, m, state);
            arguments << "--cond" << QString("%1:%2:%3").arg(id).arg(m).arg(state);
        }
    }
    if (asTemplate) {
        WriteSearchIni(templateText);
        arguments << "--templates" << PathToQ(SearchIniPath()) << "--template"
                  << "Chosen";
        Group().chkFilter->click();
        Group().btnFilter->click();
        QVERIFY(Dialog().isVisible());
        QCOMPARE(Dialog().cmbTemplate->count(), 2);
        Dialog().cmbTemplate->setCurrentIndex(1);
        emit Dialog().cmbTemplate->activated(1);
        Dialog().btnOk->click();
        QCOMPARE(Panel().MaxFind(), depth);
    }

    const std::vector<Run> expected = CliRuns(arguments);
    QCOMPARE(static_cast<int>(expected.size()), count);
    QCOMPARE(Press(Group().btnFindStart), expected[0]);
    for (int run = 1; run < count; ++run) QCOMPARE(Press(Group().btnFindNext), expected[static_cast<size_t>(run)]);
}

void SearchPanelTest::stopEndsALongWalkAndLeavesTheTreeUsable() {
    ShowHero(0);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    StartLongWalk(Panel(), Hero(0), Db());
    QVERIFY(Panel().Running());
    // The window goes on handling events; what could start another walk or change the tree is off.
    QTest::qWait(200);
    QVERIFY(Panel().Running());
    QVERIFY(Group().btnFindStop->isVisible() && Group().btnFindStop->isEnabled());
    QVERIFY(!Group().btnFindNext->isVisible());
    QVERIFY(!Tab().Tree().isEnabled());
    QVERIFY(!Tab().HeroBox().isEnabled());
    QVERIFY(!Group().cbeFindSkill->isEnabled());
    QVERIFY(!(*window_)->findChild<QMenu*>("mniAction")->menuAction()->isEnabled());
    QVERIFY(Tab().Skills().isEnabled());

    Group().btnFindStop->click();
    QVERIFY(finished.wait(5000));
    const auto result = finished.takeFirst().at(0).value<SearchResult>();
    QVERIFY(result.Stopped);
    QVERIFY(!result.Found);
    QVERIFY(window_->Prompts().Infos.isEmpty());  // a stopped walk says nothing
    QVERIFY(!Panel().Running());
    QVERIFY(Tab().Tree().isEnabled());
    QVERIFY(Group().btnFindNext->isVisible() && Group().btnFindNext->isEnabled());
    QVERIFY(Tab().SelectPath({2, 1}));
    QCOMPARE(Tab().SelectedState()->HeroLevel, Hero(0).HeroLevel + 2);

    // "Next" goes on with the same walk.
    const SearchCount tested = Panel().Search()->TotalTested();
    Group().btnFindNext->click();
    QVERIFY(Panel().Running());
    Group().btnFindStop->click();
    QVERIFY(finished.wait(5000));
    QVERIFY(Panel().Search()->TotalTested() >= tested);
}

// After every run the status line says how it ended, in the interface language (again after a
// switch), and the bar is back at its start; a match takes the focus to its row.
void SearchPanelTest::theStatusLineTellsHowARunEnded_data() {
    QTest::addColumn<QString>("outcome");
    QTest::newRow("found") << "found";
    QTest::newRow("nothing found in the levels tested") << "nothing";
    QTest::newRow("stopped") << "stopped";
}

void SearchPanelTest::theStatusLineTellsHowARunEnded() {
    QFETCH(QString, outcome);
    auto* bar = (*window_)->findChild<QProgressBar*>("prgInfo");
    ShowHero(8);
    const int heroLevel = Hero(8).HeroLevel;
    Group().updFindMax->setValue(4);
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 1);
    Group().btnFindStart->setFocus();  // where a click on it leaves the focus
    std::function<QString()> expected;
    if (outcome == "found" || outcome == "nothing") {
        const Run found = Press(Group().btnFindStart);
        QVERIFY(found.Found);
        const THeroItem* state = Tab().SelectedState();
        if (outcome == "found") {
            QCOMPARE((*window_)->focusWidget(), &Tab().Tree());
            expected = [=] {
                return Filled(itext::SearchFound, {{"<Target>", ToQ(ChoiceText(*state))},
                                                   {"<Level>", QString::number(state->HeroLevel)},
                                                   {"<Choices>", QString::number(found.Path.size())}});
            };
        } else {
            QCOMPARE(Press(Group().btnFindNext), Run{});  // that target is taken once in these levels
            expected = [=] {
                return Filled(itext::SearchNothingIn,
                              {{"<From>", QString::number(heroLevel + 1)}, {"<To>", QString::number(heroLevel + 4)}});
            };
        }
    } else {
        QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
        StartLongWalk(Panel(), Hero(8), Db());
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0 || Panel().Search()->TotalTested() > 0, 20000);
        Group().btnFindStop->click();
        QVERIFY(finished.wait(5000));
        const THeroSearch& search = *Panel().Search();
        expected = [&search] {
            return Filled(itext::SearchStopped, {{"<Level>", QString::number(search.CurrentLevel())},
                                                 {"<Nodes>", ToQ(DecimalDigits(search.TotalTested()))}});
        };
    }
    QCOMPARE((*window_)->StatusText(), expected());
    QCOMPARE(bar->value(), 0);
    (*window_)->SwitchLanguage(3);
    QVERIFY(!LangQ(itext::SearchFound).isEmpty());
    QCOMPARE((*window_)->StatusText(), expected());
    QCOMPARE(bar->value(), 0);
}

// However far a pass's estimate is off, a pass the bar was shown for ends with the bar at its
// end; the next pass starts it again, and stopping resets it.
void SearchPanelTest::aShownPassEndsAtTheBarsEnd() {
    auto* bar = (*window_)->findChild<QProgressBar*>("prgInfo");
    ShowHero(0);
    QList<int> values;
    connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values << value; });
    StartLongWalk(Panel(), Hero(0), Db());
    // The pass running when the first report comes is about a quarter done or less: it ends
    // within a few times the time gone.
    QTRY_VERIFY_WITH_TIMEOUT(values.contains(100), 120000);
    // The next pass starts the bar again.
    QTRY_VERIFY_WITH_TIMEOUT(values.size() > values.indexOf(100) + 1, 30000);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    Group().btnFindStop->click();
    QVERIFY(finished.wait(5000));
    QCOMPARE(bar->value(), 0);
}

// The filter starts two levels below the shown hero: the group says which levels a run skips,
// and its button searches from the hero instead. A search with neither target nor conditions
// finds the first node of the first level it tests.
void SearchPanelTest::levelsTheFilterSkipsAreToldAndCanBeSearched() {
    ShowHero(0);
    const int heroLevel = Hero(0).HeroLevel;
    Group().SelectTarget(-1, 0);
    Group().chkFilter->click();
    Group().btnFilter->click();
    Dialog().updEndLevel->setValue(heroLevel + 6);
    Dialog().updStartlevel->setValue(heroLevel + 3);
    Dialog().btnOk->click();
    QVERIFY(Group().pnlFindSkipped->isVisibleTo(&Group()));
    QCOMPARE(Group().lblFindSkipped->text(),
             Filled(itext::SearchLevelsSkipped, {{"<Start>", QString::number(heroLevel + 3)},
                                                 {"<From>", QString::number(heroLevel + 1)},
                                                 {"<To>", QString::number(heroLevel + 2)}}));
    QCOMPARE(Group().btnFindFromState->text(),
             Filled(itext::SearchFromLevel, {{"<Level>", QString::number(heroLevel + 1)}}));
    QVERIFY(Group().btnFindFromState->isEnabled());

    QCOMPARE(Press(Group().btnFindStart).Level, heroLevel + 3);
    QVERIFY(Tab().SelectPath({}));
    QCOMPARE(Press(Group().btnFindFromState).Level, heroLevel + 1);
    QCOMPARE(Panel().Search()->LastLevel(), heroLevel + 6);  // up to the filter's end all the same

    QVERIFY(Tab().SelectPath({}));
    (*window_)->SwitchLanguage(2);
    QVERIFY(Group().lblFindSkipped->text().contains(QString::number(heroLevel + 2)));
    QCOMPARE(Group().btnFindFromState->text(),
             Filled(itext::SearchFromLevel, {{"<Level>", QString::number(heroLevel + 1)}}));
    // From a state the filter's start lies just below, nothing is skipped; nor without the filter.
    QVERIFY(Tab().SelectPath({1, 1}));
    QVERIFY(!Group().pnlFindSkipped->isVisibleTo(&Group()));
    QVERIFY(Tab().SelectPath({}));
    QVERIFY(Group().pnlFindSkipped->isVisibleTo(&Group()));
    Group().chkFilter->click();
    QVERIFY(!Group().pnlFindSkipped->isVisibleTo(&Group()));
}

void SearchPanelTest::aHeroAtTheLastLevelIsToldWhyNothingIsSearched() {
    Hero(0).HeroLevel = kMaxHeroLevel;
    ShowHero(0);
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 1);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    Group().btnFindStart->click();
    QVERIFY(!Panel().Running());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(window_->Prompts().Infos, QStringList{ToQ(LastLevelNote(Hero(0)))});
    QCOMPARE((*window_)->StatusText(), ToQ(LastLevelNote(Hero(0))));
    (*window_)->SwitchLanguage(2);
    QCOMPARE((*window_)->StatusText(), ToQ(LastLevelNote(Hero(0))));
    QVERIFY((*window_)->StatusText().contains(QString::number(kMaxHeroLevel)));
}

void SearchPanelTest::closingDuringAWalkEndsCleanly() {
    ShowHero(0);
    StartLongWalk(Panel(), Hero(0), Db());
    QVERIFY(Panel().Running());
    (*window_)->close();
    QTRY_VERIFY(!Panel().Running());
    // Destroyed while a walk runs: the walk ends before the data it reads goes.
    StartLongWalk(Panel(), Hero(0), Db());
    QVERIFY(Panel().Running());
    window_.reset();
}

// Loading the data again (as an import does) replaces every entry the search and the filter
// referred to: both start afresh, and a search then finds what the command line finds.
void SearchPanelTest::aSearchAfterTheDataIsLoadedAgainUsesTheNewData() {
    ShowHero(8);
    const int heroClass = Hero(8).HeroClass;
    Mark(Id("HERO_SKILL_FORTUNE"), 1, MustHave);
    QVERIFY(!Panel().Filters().Rows(heroClass).empty());

    QSignalSpy loaded(window_->Window(), &MainWindow::referenceDataLoaded);
    (*window_)->ReloadReferenceData();
    QVERIFY(loaded.wait(20000));
    QVERIFY(Panel().Filters().Rows(heroClass).empty());
    QVERIFY(Group().btnFilter->toolTip().isEmpty());

    QVERIFY((*window_)->Files().OpenHeroList(DemoList()));
    ShowHero(8);
    const int32_t target = Id("HERO_SKILL_COMMAND");
    Group().updFindMax->setValue(4);
    Group().SelectTarget(target, 1);
    if (Group().chkFilter->isChecked()) Group().chkFilter->click();
    const std::vector<Run> expected =
        CliRuns({"--heroes", DemoList(), "--hero", "8", "--target", QString::number(target), "--mastery", "1",
                 "--depth", "4", "--count", "1"});
    QCOMPARE(Press(Group().btnFindStart), expected.at(0));
}

// ---------------------------------------------------------------------------------------------
// The group

void SearchPanelTest::noneTargetsNeedTheFilter() {
    ShowHero(0);
    Group().SelectTarget(-1, 0);
    QVERIFY(IsNone(Group().Target().Id));
    QVERIFY(!Group().btnFindStart->isEnabled());
    QVERIFY(!Group().btnFilter->isEnabled());
    Group().chkFilter->click();
    QVERIFY(Group().btnFindStart->isEnabled());
    QVERIFY(Group().btnFilter->isEnabled());
    Group().chkFilter->click();
    QVERIFY(!Group().btnFindStart->isEnabled());
    Group().cbeFindSkill->setCurrentIndex(Group().cbeFindSkill->count() - 1);
    QVERIFY(!IsNone(Group().Target().Id));
    QVERIFY(Group().btnFindStart->isEnabled());
    // Nothing was searched yet: there is nothing to continue.
    QVERIFY(!Group().btnFindNext->isEnabled());
}

void SearchPanelTest::theCaptionShowsTheLevelRangeUpTo40() {
    QVERIFY((*window_)->Files().OpenHeroList(DemoList("Level1.h5z")));
    ShowHero(0);
    QCOMPARE(Hero(0).HeroLevel, 1);
    QVERIFY(Group().title().endsWith("(1-11)"));
    Group().chkFilter->click();
    Group().btnFilter->click();
    QVERIFY(Dialog().isVisible());
    QCOMPARE(Dialog().StartLevel(), 1);
    QCOMPARE(Dialog().EndLevel(), 11);
    Dialog().updStartlevel->setValue(5);
    Dialog().updEndLevel->setValue(6);
    Dialog().updStartlevel->setValue(7);  // beyond the end: refused
    Dialog().updEndLevel->setValue(4);    // below the start: refused
    QCOMPARE(Dialog().StartLevel(), 5);
    QCOMPARE(Dialog().EndLevel(), 6);
    Dialog().btnCancel->click();  // the level range counts all the same
    QCOMPARE(Panel().SearchStartLevel(), 5);
    QCOMPARE(Panel().MaxFind(), 1);
    QCOMPARE(Group().updFindMax->value(), 1);  // the box shows the depth the search uses
    QVERIFY(Group().title().endsWith("(5-6)"));
    Group().updFindMax->setValue(38);
    QCOMPARE(Panel().MaxFind(), 38);
    QVERIFY(Group().title().endsWith("(5-40)"));
    Group().chkFilter->click();  // the filter's start level only counts while the filter is on
    QVERIFY(Group().title().endsWith("(1-39)"));
}

void SearchPanelTest::textsFollowTheLanguage() {
    ShowHero(0);
    Group().cbeFindSkill->setCurrentIndex(Group().cbeFindSkill->count() - 1);
    const SkillChoiceList::Target target = Group().Target();
    QVERIFY(Tab().SelectPath({1}));
    Panel().Menus().PrepareFilterMenu(Tab().SelectedState(), Panel().Menus().TreeItems());
    Panel().Menus().TreeItems().Unwanted->trigger();
    const FilterChoice choice = FilterChoiceOf(*Tab().SelectedState());
    const auto name = [&] { return ToQ(Db().Skill(choice.Id)->NameAt(choice.MasteryIndex)); };
    const QString before = name();

    QCOMPARE(Group().btnFilter->toolTip(), "- " + before);
    (*window_)->SwitchLanguage(2);
    QVERIFY(name() != before);
    QCOMPARE(Group().Target().Id, target.Id);
    QCOMPARE(Group().Target().LevelIndex, target.LevelIndex);
    QCOMPARE(Group().cbeFindSkill->currentText(), ToQ(Db().Skill(target.Id)->NameAt(target.LevelIndex)));
    QCOMPARE(Group().btnFindStart->text(), LangQ(48));
    QVERIFY(Group().title().startsWith(LangQ(46) + " ("));
    QCOMPARE(Group().btnFilter->toolTip(), "- " + name());
}

// A part of a name, anywhere in it and in any case, lists the targets that contain it, each with
// its picture; in every language.
void SearchPanelTest::typingListsTheTargetsThatContainIt_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("matches");
    QTest::newRow("English, at and after a name's start") << 1 << "LORE" << 4;
    QTest::newRow("Russian") << 2 << "ЗНАНИ" << 4;
    QTest::newRow("German, an umlaut in capitals") << 3 << "ÜTZE" << 2;
    QTest::newRow("nothing matches") << 1 << "qqz" << 0;
}

void SearchPanelTest::typingListsTheTargetsThatContainIt() {
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(int, matches);
    (*window_)->SwitchLanguage(language);
    ShowHero(0);
    FocusTargets();
    Type(typed);
    const QStringList listed = ListedTexts(Matches());
    QCOMPARE(listed.size(), matches);
    QCOMPARE(Matches().isVisible(), matches > 0);
    for (int row = 0; row < matches; ++row) {
        QVERIFY2(listed[row].contains(typed, Qt::CaseInsensitive), qPrintable(listed[row]));
        QVERIFY(!Matches().model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }
}

// Enter takes the highlighted match, or the first when none is; a click takes the one clicked. The
// target changes as a choice from the drop-down changes it.
void SearchPanelTest::aChosenMatchBecomesTheTarget_data() {
    QTest::addColumn<int>("downs");   // Down presses in the list before the choice
    QTest::addColumn<bool>("click");  // a click on the match instead of Enter
    QTest::addColumn<int>("chosen");  // the match chosen
    QTest::newRow("Enter, nothing highlighted") << 0 << false << 0;
    QTest::newRow("Enter on the third match") << 3 << false << 2;
    QTest::newRow("a click on the second match") << 0 << true << 1;
}

void SearchPanelTest::aChosenMatchBecomesTheTarget() {
    QFETCH(int, downs);
    QFETCH(bool, click);
    QFETCH(int, chosen);
    ShowHero(0);
    FocusTargets();
    QSignalSpy changed(&Group(), &SearchGroup::targetChanged);
    Type("lore");
    const QString caption = ListedTexts(Matches()).value(chosen);
    QVERIFY(!caption.isEmpty());
    for (int down = 0; down < downs; ++down) PressKey(Qt::Key_Down);
    if (click)
        QTest::mouseClick(Matches().viewport(), Qt::LeftButton, {},
                          Matches().visualRect(Matches().model()->index(chosen, 0)).center());
    else PressKey(Qt::Key_Enter);
    QVERIFY(!Matches().isVisible());
    QCOMPARE(Targets().currentText(), caption);
    QCOMPARE(Targets().itemText(Targets().currentIndex()), caption);
    QCOMPARE(SelectedTarget(), TargetOfRow(Targets().currentIndex()));
    QCOMPARE(changed.size(), 1);
}

// Text that names no target never becomes one: Esc, Enter or Tab to the next control bring back
// the selected target's caption, and the target stays.
void SearchPanelTest::typedTextThatIsNoTargetGoesBack_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("no match, Esc") << QString("qqz") << Qt::Key_Escape;
    QTest::newRow("no match, Enter") << QString("qqz") << Qt::Key_Return;
    QTest::newRow("no match, Tab to the next control") << QString("qqz") << Qt::Key_Tab;
    QTest::newRow("matches shown, Esc") << QString("lore") << Qt::Key_Escape;
}

void SearchPanelTest::typedTextThatIsNoTargetGoesBack() {
    QFETCH(QString, typed);
    QFETCH(Qt::Key, key);
    ShowHero(0);
    Targets().setCurrentIndex(Targets().count() - 1);
    FocusTargets();
    const QString caption = Targets().currentText();
    const auto target = SelectedTarget();
    QSignalSpy changed(&Group(), &SearchGroup::targetChanged);
    Type(typed);
    QCOMPARE(Targets().currentText(), typed);
    PressKey(key);
    QVERIFY(!Matches().isVisible());
    QCOMPARE(Targets().hasFocus(), key != Qt::Key_Tab);
    QCOMPARE(Targets().currentText(), caption);
    QCOMPARE(SelectedTarget(), target);
    QCOMPARE(changed.size(), 0);
}

// ---------------------------------------------------------------------------------------------
// The filter dialog

void SearchPanelTest::rowsCycleWithTheMouseButtons() {
    QCOMPARE(NextFilterState(MustNotHave, Qt::LeftButton), MustHave);
    QCOMPARE(NextFilterState(MustHave, Qt::LeftButton), NoCondition);
    QCOMPARE(NextFilterState(NoCondition, Qt::LeftButton), MustHave);
    QCOMPARE(NextFilterState(MustNotHave, Qt::RightButton), NoCondition);
    QCOMPARE(NextFilterState(MustHave, Qt::RightButton), MustNotHave);
    QCOMPARE(NextFilterState(NoCondition, Qt::RightButton), MustNotHave);
    QCOMPARE(NextFilterState(MustHave, Qt::MiddleButton), MustHave);

    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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
void SearchPanelTest::rowsTakeKeysForTheButtons_data() {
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

void SearchPanelTest::rowsTakeKeysForTheButtons() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, states);
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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
void SearchPanelTest::tabReachesEachPanelAndArrowsStepWithinIt() {
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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

// The filter's marks and the texts stay readable under a dark desktop theme as under a light one.
void SearchPanelTest::marksKeepTheirContrastInLightAndDarkThemes_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    QTest::newRow("dark") << DarkPalette();
}
void SearchPanelTest::marksKeepTheirContrastInLightAndDarkThemes() {
    QFETCH(QPalette, palette);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();  // the widgets hear of the new palette
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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

void SearchPanelTest::okConfirmsCancelRestoresAndTheSummaryListsTheMarks() {
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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
    QCOMPARE(Group().btnFilter->toolTip(), summary);

    // Marks changed and cancelled go back to what OK confirmed, colours and marks alike.
    Group().btnFilter->click();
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
    QCOMPARE(Group().btnFilter->toolTip(), summary);

    // The search takes the confirmed marks as its conditions.
    Group().SelectTarget(-1, 0);
    Group().btnFindStart->click();
    QCOMPARE(Panel().Search()->Conditions().size(), size_t{3});
    Group().btnFindStop->click();
    QTRY_VERIFY(!Panel().Running());
}

void SearchPanelTest::templateButtonsFollowTheRows() {
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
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

void SearchPanelTest::templatesAreShownPerClassAndWrittenBack() {
    int other = 1;
    while (Hero(other).HeroClass == Hero(0).HeroClass) ++other;
    const std::string classA = std::to_string(Hero(0).HeroClass), classB = std::to_string(Hero(other).HeroClass);
    TMemArray rows;
    BuildFilterRows(Db(), Hero(0).HeroClass, rows);
    const int32_t firstId = rows[0].Entry->ID;
    WriteSearchIni("[0]\nName=A\nRace=" + classA + "\n0=0," + std::to_string(firstId) +
                   ",1\n[1]\nName=B\nRace=" + classB + "\n[2]\nName=C\nRace=" + classA + "\n");
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
    QCOMPARE(Dialog().cmbTemplate->count(), 3);
    QCOMPARE(Dialog().cmbTemplate->itemText(1), QString("A"));
    QCOMPARE(Dialog().cmbTemplate->itemText(2), QString("C"));
    Dialog().cmbTemplate->setCurrentIndex(1);
    emit Dialog().cmbTemplate->activated(1);
    QCOMPARE(Dialog().ShownState(0), MustHave);
    Dialog().btnOk->click();

    ShowHero(other);
    Group().chkFilter->click();
    Group().btnFilter->click();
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

void SearchPanelTest::aDamagedTemplateFileIsReportedOnce() {
    const std::string text = "[0]\nName=Good\nRace=" + std::to_string(Hero(0).HeroClass) + "\n0=0,99999,1\n1=zz\n";
    WriteSearchIni(text);
    ShowHero(0);
    Group().chkFilter->click();
    Group().btnFilter->click();
    QTRY_COMPARE(window_->Prompts().Errors.size(), 1);
    QVERIFY(window_->Prompts().Errors[0].contains("Search.ini"));
    QCOMPARE(Dialog().cmbTemplate->count(), 2);  // the template itself is kept
    Dialog().btnOk->click();
    Group().btnFilter->click();
    QTest::qWait(50);
    QCOMPARE(window_->Prompts().Errors.size(), 1);
    Dialog().btnOk->click();
    std::ifstream file(SearchIniPath(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(file), {}), text);  // untouched until a save
}

// ---------------------------------------------------------------------------------------------
// The popup menus

void SearchPanelTest::popupFilterItems() {
    ShowHero(0);
    FilterMenus& menus = Panel().Menus();
    const FilterItems& tree = menus.TreeItems();
    const auto enabled = [](const FilterItems& items) {
        return QList<bool>{items.Wanted->isEnabled(), items.Unwanted->isEnabled(), items.Neutral->isEnabled()};
    };
    QCOMPARE(Tab().Tree().PopupMenu().actions().first(), tree.Wanted);

    // The hero itself is no choice.
    menus.PrepareFilterMenu(Tab().SelectedState(), tree);
    QCOMPARE(enabled(tree), (QList<bool>{false, false, false}));
    QCOMPARE(tree.Wanted->text(), LangQ(itext::FilterMustHave));
    QCOMPARE(tree.Unwanted->text(), LangQ(itext::FilterMustNotHave));
    QCOMPARE(tree.Neutral->text(), LangQ(86));

    // A choice that is not in the filter yet.
    QVERIFY(Tab().SelectPath({1}));
    const THeroItem& state = *Tab().SelectedState();
    const FilterChoice choice = FilterChoiceOf(state);
    const QString name = ToQ(Db().Skill(choice.Id)->NameAt(choice.MasteryIndex));
    menus.PrepareFilterMenu(&state, tree);
    QCOMPARE(enabled(tree), (QList<bool>{true, true, false}));
    QCOMPARE(tree.Wanted->text(), LangQ(itext::FilterMustHave) + " [" + name + "]");
    QCOMPARE(tree.Unwanted->text(), LangQ(itext::FilterMustNotHave) + " [" + name + "]");

    // Wanted: into the class filter, the search's conditions, the summary; the filter goes on.
    QVERIFY(!Group().chkFilter->isChecked());
    tree.Wanted->trigger();
    QVERIFY(Group().chkFilter->isChecked());
    QVERIFY(Group().btnFilter->isEnabled());
    QCOMPARE(Group().btnFilter->toolTip(), "+ " + name);
    QVERIFY(Panel().Filters().HasState(choice.HeroClass, choice.Id, choice.MasteryIndex, MustHave));
    QCOMPARE(Panel().Search()->Conditions().size(), size_t{1});
    menus.PrepareFilterMenu(&state, tree);
    QCOMPARE(enabled(tree), (QList<bool>{false, true, true}));
    QCOMPARE(tree.Neutral->text(), LangQ(86) + " [" + name + "]");

    // The chain's items act on the chain's selection and say what they do without pictures.
    const FilterItems& chain = menus.ChainItems();
    Tab().Chain().setCurrentIndex(Tab().Chain().Model().index(0));
    QCOMPARE(Tab().Chain().SelectedState(), &state);
    menus.PrepareFilterMenu(Tab().Chain().SelectedState(), chain);
    QCOMPARE(chain.Wanted->text(), LangQ(itext::FilterMustHave));
    QCOMPARE(chain.Unwanted->text(), LangQ(itext::FilterMustNotHave) + " [" + name + "]");
    chain.Neutral->trigger();
    QVERIFY(Panel().Filters().HasState(choice.HeroClass, choice.Id, choice.MasteryIndex, NoCondition));
    QCOMPARE(Group().btnFilter->toolTip(), QString());
}


QTEST_MAIN(SearchPanelTest)
#include "SearchPanelTest.moc"
