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
#include <QLineEdit>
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
#include "gui/support/WindowTexts.h"
#include "tests/gui/LongWalk.h"
#include "tests/gui/SearchWindow.h"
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

// An interface text of the current language with its fields filled in.
QString Filled(int number, const QList<std::pair<QString, QString>>& fields) {
    QString text = LangQ(number);
    for (const auto& [field, value] : fields) text.replace(field, value);
    return text;
}

// The status line of a search's match: the choice, its level, the choices to it and which match
// of the search it is.
QString FoundLine(const THeroItem& state, int choices, int match) {
    const QString found = Filled(itext::SearchFound, {{"<Target>", ToQ(ChoiceText(state))},
                                                      {"<Level>", QString::number(state.HeroLevel)},
                                                      {"<Choices>", QString::number(choices)}});
    return Filled(Number(WindowText::MatchNumber), {{"<Found>", found}, {"<Number>", QString::number(match)}});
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

class SearchPanelTest : public SearchWindowTest {
    Q_OBJECT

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

    // The target list of the hero shown as the keyboard reaches it: the window active, the box
    // focused with Tab (its caption selected, so that typing replaces it).
    QComboBox& Targets() { return *Control<QComboBox>("cbeFindSkill"); }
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
    void nextSaysWhichMatchItIs();
    void aResultLineGoesWithItsHero_data();
    void aResultLineGoesWithItsHero();
    void aShownPassEndsAtTheBarsEnd();
    void aDeepMatchIsShownWhole_data();
    void aDeepMatchIsShownWhole();
    void levelsTheFilterSkipsAreToldAndCanBeSearched();
    void aHeroAtTheLastLevelIsToldWhyNothingIsSearched();
    void aSearchThatCannotMatchIsToldAtOnce_data();
    void aSearchThatCannotMatchIsToldAtOnce();
    void closingDuringAWalkEndsCleanly();
    void aSearchAfterTheDataIsLoadedAgainUsesTheNewData();
    void noneTargetsNeedTheFilter();
    void theCaptionShowsTheLevelRangeUpTo40();
    void theFiltersLevelRangeBelongsToItsHero();
    void typedDigitsSetTheDepth_data();
    void typedDigitsSetTheDepth();
    void textsFollowTheLanguage();
    void typingListsTheTargetsThatContainIt_data();
    void typingListsTheTargetsThatContainIt();
    void aClickIntoTheTargetBoxSelectsItsCaption_data();
    void aClickIntoTheTargetBoxSelectsItsCaption();
    void aChosenMatchBecomesTheTarget_data();
    void aChosenMatchBecomesTheTarget();
    void typedTextThatIsNoTargetGoesBack_data();
    void typedTextThatIsNoTargetGoesBack();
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
    Control<QSpinBox>("updFindMax")->setValue(depth);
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
        Control<QCheckBox>("chkFilter")->click();
        Control("btnFilter")->click();
        QVERIFY(Dialog().isVisible());
        QCOMPARE(Dialog().cmbTemplate->count(), 2);
        Dialog().cmbTemplate->setCurrentIndex(1);
        emit Dialog().cmbTemplate->activated(1);
        Dialog().btnOk->click();
        QCOMPARE(Panel().MaxFind(), depth);
    }

    const std::vector<Run> expected = CliRuns(arguments);
    QCOMPARE(static_cast<int>(expected.size()), count);
    QCOMPARE(Press(Control("btnFindStart")), expected[0]);
    for (int run = 1; run < count; ++run) QCOMPARE(Press(Control("btnFindNext")), expected[static_cast<size_t>(run)]);
}

void SearchPanelTest::stopEndsALongWalkAndLeavesTheTreeUsable() {
    ShowHero(0);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    StartLongWalk(Panel(), Hero(0), Db());
    QVERIFY(Panel().Running());
    // The window goes on handling events and stays readable: the tree, the hero list and the
    // chain; only what could start another walk, and the commands that would replace the heroes
    // or the data, are off.
    QTest::qWait(200);
    QVERIFY(Panel().Running());
    QVERIFY(Control("btnFindStop")->isVisible() && Control("btnFindStop")->isEnabled());
    QVERIFY(!Control("btnFindNext")->isVisible());
    QVERIFY(Tab().Tree().isEnabled());
    QVERIFY(Tab().HeroBox().isEnabled());
    QVERIFY(Tab().Chain().isEnabled());
    QVERIFY(!Control<QComboBox>("cbeFindSkill")->isEnabled());
    QVERIFY(!Control<QSpinBox>("updFindMax")->isEnabled());
    QVERIFY(!(*window_)->findChild<QMenu*>("mniAction")->menuAction()->isEnabled());
    QVERIFY(Tab().Skills().isEnabled());
    // The tree can be opened and walked meanwhile; the walk goes on with its own nodes. The
    // popup menus' filter items wait, as the search group does.
    QVERIFY(Tab().SelectPath({1, 2}));
    QVERIFY(Panel().Running());
    Panel().Menus().PrepareFilterMenu(Tab().SelectedState(), Panel().Menus().TreeItems());
    QVERIFY(!Panel().Menus().TreeItems().Wanted->isEnabled());

    // Once a second the status line names the target, the level being tested and the nodes
    // walked so far, and the bar follows the pass.
    const QString target = ToQ(Db().SkillText(Panel().Search()->TargetId(), kMaxMastery - 1, false));
    QTRY_VERIFY_WITH_TIMEOUT((*window_)->StatusText().contains(target), 5000);
    QVERIFY((*window_)->StatusText().contains(QString::number(Panel().Search()->LastLevel())));
    auto* bar = (*window_)->findChild<QProgressBar*>("prgInfo");
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 20000);

    Control("btnFindStop")->click();
    QVERIFY(finished.wait(5000));
    const auto result = finished.takeFirst().at(0).value<SearchResult>();
    QVERIFY(result.Stopped);
    QVERIFY(!result.Found);
    QVERIFY(window_->Prompts().Infos.isEmpty());  // a stopped walk says nothing
    QVERIFY(!Panel().Running());
    QVERIFY(Tab().Tree().isEnabled());
    QVERIFY(Control("btnFindNext")->isVisible() && Control("btnFindNext")->isEnabled());
    QVERIFY(Tab().SelectPath({2, 1}));
    QCOMPARE(Tab().SelectedState()->HeroLevel, Hero(0).HeroLevel + 2);

    // "Next" goes on with the same walk.
    const SearchCount tested = Panel().Search()->TotalTested();
    Control("btnFindNext")->click();
    QVERIFY(Panel().Running());
    Control("btnFindStop")->click();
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
    Control<QSpinBox>("updFindMax")->setValue(4);
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 1);
    Control("btnFindStart")->setFocus();  // where a click on it leaves the focus
    std::function<QString()> expected;
    if (outcome == "found" || outcome == "nothing") {
        const Run found = Press(Control("btnFindStart"));
        QVERIFY(found.Found);
        const THeroItem* state = Tab().SelectedState();
        if (outcome == "found") {
            QCOMPARE((*window_)->focusWidget(), &Tab().Tree());
            expected = [=] { return FoundLine(*state, static_cast<int>(found.Path.size()), 1); };
        } else {
            QCOMPARE(Press(Control("btnFindNext")), Run{});  // that target is taken once in these levels
            expected = [=] {
                return Filled(itext::SearchNothingIn,
                              {{"<From>", QString::number(heroLevel + 1)}, {"<To>", QString::number(heroLevel + 4)}});
            };
        }
    } else {
        QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
        StartLongWalk(Panel(), Hero(8), Db());
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0 || Panel().Search()->TotalTested() > 0, 20000);
        Control("btnFindStop")->click();
        QVERIFY(finished.wait(5000));
        // The true count: every node walked, those the threads walked ahead of the counts too.
        const SearchProgress stopped = Panel().Search()->Progress();
        QVERIFY(stopped.Walked >= Panel().Search()->TotalMade());
        QVERIFY(stopped.Walked > 0);
        expected = [stopped] {
            return Filled(itext::SearchStopped, {{"<Level>", QString::number(stopped.CurrentLevel)},
                                                 {"<Nodes>", ToQ(DecimalDigits(stopped.Walked))}});
        };
    }
    QCOMPARE((*window_)->StatusText(), expected());
    QCOMPARE(bar->value(), 0);
    (*window_)->SwitchLanguage(3);
    QVERIFY(!LangQ(itext::SearchFound).isEmpty());
    QCOMPARE((*window_)->StatusText(), expected());
    QCOMPARE(bar->value(), 0);
}

// Each match of a search says which it is; a new search counts from one again, and the number
// stays through a language switch.
void SearchPanelTest::nextSaysWhichMatchItIs() {
    ShowHero(8);
    Control<QSpinBox>("updFindMax")->setValue(6);
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 2);
    const auto shown = [this](const Run& found, int match) {
        return FoundLine(*Tab().SelectedState(), static_cast<int>(found.Path.size()), match);
    };
    Run found;
    for (int match = 1; match <= 3; ++match) {
        found = Press(Control(match == 1 ? "btnFindStart" : "btnFindNext"));
        QVERIFY(found.Found);
        QCOMPARE((*window_)->StatusText(), shown(found, match));
    }
    (*window_)->SwitchLanguage(2);
    QCOMPARE((*window_)->StatusText(), shown(found, 3));
    QVERIFY(Tab().SelectPath({}));
    found = Press(Control("btnFindStart"));
    QVERIFY(found.Found);
    QCOMPARE((*window_)->StatusText(), shown(found, 1));
}

// Another hero takes the line of the last run away, whichever way the run ended or while it
// still walked: it told of the hero before.
void SearchPanelTest::aResultLineGoesWithItsHero_data() {
    QTest::addColumn<int>("hero");
    QTest::addColumn<int>("mastery");  // of Command
    QTest::addColumn<bool>("walking");
    QTest::newRow("a match") << 8 << 1 << false;
    QTest::newRow("no match can come") << 0 << 1 << false;
    QTest::newRow("a walk under way") << 0 << 2 << true;
}

void SearchPanelTest::aResultLineGoesWithItsHero() {
    QFETCH(int, hero);
    QFETCH(int, mastery);
    QFETCH(bool, walking);
    ShowHero(hero);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    if (walking) {
        StartLongWalk(Panel(), Hero(hero), Db());
    } else {
        Control<QSpinBox>("updFindMax")->setValue(4);
        Group().SelectTarget(Id("HERO_SKILL_COMMAND"), mastery);
        Control("btnFindStart")->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!(*window_)->StatusText().isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(walking || !Panel().Running(), 20000);
    ShowHero(hero == 0 ? 1 : 0);
    QTRY_VERIFY_WITH_TIMEOUT(!Panel().Running(), 5000);
    QCOMPARE((*window_)->StatusText(), QString());
}

// The bar follows how far a pass is through its tree: a pass it was shown for ends with the bar
// at its end; the next pass starts it again, and stopping resets it.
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
    Control("btnFindStop")->click();
    QVERIFY(finished.wait(5000));
    QCOMPARE(bar->value(), 0);
}

// A match sixteen levels down is shown whole in a small window as in a large one: its row's
// picture and caption inside the tree's view, sideways too (below sixteen levels of indentation),
// and the skill order scrolled on to its last step, the match itself.
void SearchPanelTest::aDeepMatchIsShownWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("1280x900") << QSize(1280, 900);
}

void SearchPanelTest::aDeepMatchIsShownWhole() {
    QFETCH(QSize, size);
    (*window_)->resize(size);
    ShowHero(9);  // Hedda, level 1
    Control<QSpinBox>("updFindMax")->setValue(16);
    Group().SelectTarget(Id("HERO_SKILL_ETERNAL_VIGIL"), 0);
    const Run found = Press(Control("btnFindStart"));
    QCOMPARE(found.Path.size(), size_t{16});

    DevelopmentTreeView& tree = Tab().Tree();
    const QModelIndex row = tree.currentIndex();
    const auto shown = [&] { return QRect(tree.visualRect(row).topLeft(), tree.sizeHintForIndex(row)); };
    const auto where = [&] {
        return QString("the row at %1,%2, %3 wide, in a view %4 wide, %5 high")
            .arg(shown().x())
            .arg(shown().y())
            .arg(shown().width())
            .arg(tree.viewport()->width())
            .arg(tree.viewport()->height());
    };
    QTRY_VERIFY2(tree.viewport()->rect().contains(shown()), qPrintable(where()));
    ChainView& chain = Tab().Chain();
    const QModelIndex lastStep = chain.model()->index(chain.model()->rowCount() - 1, 0);
    QCOMPARE(chain.Model().StateAt(lastStep.row()), Tab().SelectedState());
    QTRY_VERIFY(chain.viewport()->rect().contains(chain.visualRect(lastStep)));
}

// The filter starts two levels below the shown hero: the group says which levels a run skips,
// and its button searches from the hero instead. A search with neither target nor conditions
// finds the first node of the first level it tests.
void SearchPanelTest::levelsTheFilterSkipsAreToldAndCanBeSearched() {
    ShowHero(0);
    const int heroLevel = Hero(0).HeroLevel;
    Group().SelectTarget(-1, 0);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    Dialog().updEndLevel->setValue(heroLevel + 6);
    Dialog().updStartlevel->setValue(heroLevel + 3);
    Dialog().btnOk->click();
    QVERIFY(Control<QWidget>("pnlFindSkipped")->isVisibleTo(&Group()));
    QCOMPARE(Control<QLabel>("lblFindSkipped")->text(),
             Filled(Number(WindowText::SearchLevelsSkipped), {{"<Start>", QString::number(heroLevel + 3)},
                                                              {"<From>", QString::number(heroLevel + 1)},
                                                              {"<To>", QString::number(heroLevel + 2)}}));
    QCOMPARE(Control("btnFindFromState")->text(),
             Filled(Number(WindowText::SearchFromLevel), {{"<Level>", QString::number(heroLevel + 1)}}));
    QVERIFY(Control("btnFindFromState")->isEnabled());

    QCOMPARE(Press(Control("btnFindStart")).Level, heroLevel + 3);
    QVERIFY(Tab().SelectPath({}));
    QCOMPARE(Press(Control("btnFindFromState")).Level, heroLevel + 1);
    QCOMPARE(Panel().Search()->LastLevel(), heroLevel + 6);  // up to the filter's end all the same

    QVERIFY(Tab().SelectPath({}));
    (*window_)->SwitchLanguage(2);
    QVERIFY(Control<QLabel>("lblFindSkipped")->text().contains(QString::number(heroLevel + 2)));
    QCOMPARE(Control("btnFindFromState")->text(),
             Filled(Number(WindowText::SearchFromLevel), {{"<Level>", QString::number(heroLevel + 1)}}));
    // From a state the filter's start lies just below, nothing is skipped; nor without the filter.
    QVERIFY(Tab().SelectPath({1, 1}));
    QVERIFY(!Control<QWidget>("pnlFindSkipped")->isVisibleTo(&Group()));
    QVERIFY(Tab().SelectPath({}));
    QVERIFY(Control<QWidget>("pnlFindSkipped")->isVisibleTo(&Group()));
    Control<QCheckBox>("chkFilter")->click();
    QVERIFY(!Control<QWidget>("pnlFindSkipped")->isVisibleTo(&Group()));
}

void SearchPanelTest::aHeroAtTheLastLevelIsToldWhyNothingIsSearched() {
    Hero(0).HeroLevel = kMaxHeroLevel;
    ShowHero(0);
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 1);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    Control("btnFindStart")->click();
    QVERIFY(!Panel().Running());
    QCOMPARE(finished.size(), 0);
    QCOMPARE(window_->Prompts().Infos, QStringList{ToQ(LastLevelNote(Hero(0)))});
    QCOMPARE((*window_)->StatusText(), ToQ(LastLevelNote(Hero(0))));
    (*window_)->SwitchLanguage(2);
    QCOMPARE((*window_)->StatusText(), ToQ(LastLevelNote(Hero(0))));
    QVERIFY((*window_)->StatusText().contains(QString::number(kMaxHeroLevel)));
}

void SearchPanelTest::aSearchThatCannotMatchIsToldAtOnce_data() {
    QTest::addColumn<QString>("target");  // of the demo hero Corvin: Command at mastery 3, no Ward Lore
    QTest::addColumn<int>("mastery");
    QTest::addColumn<int>("unwanted");  // Ward Lore at this mastery index; -1: no filter
    QTest::addColumn<int>("kind");      // Impossibility::Kind
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("entryMastery");
    using Why = Impossibility::Kind;
    QTest::newRow("a lower mastery unwanted")
        << "HERO_SKILL_WARD_LORE" << 2 << 0 << int(Why::Forbidden) << "HERO_SKILL_WARD_LORE" << 0;
    QTest::newRow("the target itself unwanted")
        << "HERO_SKILL_WARD_LORE" << 1 << 1 << int(Why::ForbiddenTarget) << "HERO_SKILL_WARD_LORE" << 1;
    QTest::newRow("a mastery already passed")
        << "HERO_SKILL_COMMAND" << 1 << -1 << int(Why::AlreadyPast) << "HERO_SKILL_COMMAND" << 2;
}

// No walk, no greyed window, no progress: the reason is in the status line (and a box) at once,
// in the language shown.
void SearchPanelTest::aSearchThatCannotMatchIsToldAtOnce() {
    QFETCH(QString, target);
    QFETCH(int, mastery);
    QFETCH(int, unwanted);
    QFETCH(int, kind);
    QFETCH(QString, entry);
    QFETCH(int, entryMastery);
    ShowHero(0);
    const int32_t targetId = Id(target.toUtf8().constData());
    if (unwanted >= 0) Mark(Id("HERO_SKILL_WARD_LORE"), unwanted, MustNotHave);
    Group().SelectTarget(targetId, mastery);
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    Control("btnFindStart")->click();
    QVERIFY(!Panel().Running());
    QVERIFY(!(*window_)->Model().State().SearchRunning);
    QVERIFY(Tab().Tree().isEnabled());
    QCOMPARE((*window_)->findChild<QProgressBar*>("prgInfo")->value(), 0);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(Panel().Search()->TotalMade(), SearchCount{0});

    const Impossibility why{static_cast<Impossibility::Kind>(kind), Id(entry.toUtf8().constData()), entryMastery,
                            targetId, mastery};
    const auto expected = [&] { return ToQ(SearchNeverText(why, Db(), Hero(0).HeroClass, Languages().Current())); };
    QCOMPARE((*window_)->StatusText(), expected());
    QCOMPARE(window_->Prompts().Infos, QStringList{expected()});
    (*window_)->SwitchLanguage(3);
    QCOMPARE((*window_)->StatusText(), expected());
    // There is nothing for "next" to go on with.
    QVERIFY(!Control("btnFindNext")->isEnabled());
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

    QSignalSpy loaded(&window_->Window()->Model(), &WindowModel::referenceDataLoaded);
    (*window_)->ReloadReferenceData();
    QVERIFY(loaded.wait(20000));
    QVERIFY(Panel().Filters().Rows(heroClass).empty());
    QVERIFY(Control("btnFilter")->toolTip().isEmpty());

    QVERIFY((*window_)->Files().OpenHeroList(DemoList()));
    ShowHero(8);
    const int32_t target = Id("HERO_SKILL_COMMAND");
    Control<QSpinBox>("updFindMax")->setValue(4);
    Group().SelectTarget(target, 1);
    if (Control<QCheckBox>("chkFilter")->isChecked()) Control<QCheckBox>("chkFilter")->click();
    const std::vector<Run> expected =
        CliRuns({"--heroes", DemoList(), "--hero", "8", "--target", QString::number(target), "--mastery", "1",
                 "--depth", "4", "--count", "1"});
    QCOMPARE(Press(Control("btnFindStart")), expected.at(0));
}

// ---------------------------------------------------------------------------------------------
// The group

void SearchPanelTest::noneTargetsNeedTheFilter() {
    ShowHero(0);
    Group().SelectTarget(-1, 0);
    QVERIFY(IsNone(Group().Target().Id));
    QVERIFY(!Control("btnFindStart")->isEnabled());
    QVERIFY(!Control("btnFilter")->isEnabled());
    Control<QCheckBox>("chkFilter")->click();
    QVERIFY(Control("btnFindStart")->isEnabled());
    QVERIFY(Control("btnFilter")->isEnabled());
    Control<QCheckBox>("chkFilter")->click();
    QVERIFY(!Control("btnFindStart")->isEnabled());
    Control<QComboBox>("cbeFindSkill")->setCurrentIndex(Control<QComboBox>("cbeFindSkill")->count() - 1);
    QVERIFY(!IsNone(Group().Target().Id));
    QVERIFY(Control("btnFindStart")->isEnabled());
    // Nothing was searched yet: there is nothing to continue.
    QVERIFY(!Control("btnFindNext")->isEnabled());
}

// The caption tells the levels a search would test: none without a hero; from the shown state
// through the depth, at most level 40; while the filter is on, the level range set in its dialog,
// which leaves the depth as it was (and the depth box off while the range counts).
void SearchPanelTest::theCaptionShowsTheLevelRangeUpTo40() {
    QVERIFY((*window_)->Files().OpenHeroList(DemoList("Level1.h5z")));
    QCOMPARE(Group().title(), LangQ(WindowText::SearchCaption));
    ShowHero(0);
    QCOMPARE(Hero(0).HeroLevel, 1);
    QVERIFY(Group().title().endsWith("(1-11)"));
    auto* depth = Control<QSpinBox>("updFindMax");
    depth->setValue(38);
    QVERIFY(Group().title().endsWith("(1-39)"));
    QVERIFY(Tab().SelectPath({1, 1, 1, 1}));
    QVERIFY(Group().title().endsWith("(5-40)"));
    QVERIFY(Tab().SelectPath({}));
    depth->setValue(10);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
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
    QCOMPARE(Panel().SearchEndLevel(), 6);
    QVERIFY(Group().title().endsWith("(5-6)"));
    QCOMPARE(Panel().MaxFind(), 10);
    QCOMPARE(depth->value(), 10);
    QVERIFY(!depth->isEnabled());
    Control<QCheckBox>("chkFilter")->click();  // the range only counts while the filter is on
    QVERIFY(Group().title().endsWith("(1-11)"));
    QVERIFY(depth->isEnabled());
}

// The filter's level range is the hero's it was set for: another hero searches from its own
// level and is told of no skipped levels, the first finds its range again, and no range ever
// changes the depth. A range that searches what the depth would is no range of its own.
void SearchPanelTest::theFiltersLevelRangeBelongsToItsHero() {
    Control<QSpinBox>("updFindMax")->setValue(20);
    ShowHero(0);
    QCOMPARE(Hero(0).HeroLevel, 12);
    Control<QCheckBox>("chkFilter")->click();
    Control("btnFilter")->click();
    QCOMPARE(Dialog().StartLevel(), 12);
    QCOMPARE(Dialog().EndLevel(), 32);
    Dialog().updStartlevel->setValue(1);  // the search starts at the hero's level all the same
    Dialog().btnOk->click();
    QCOMPARE(Panel().MaxFind(), 20);
    QVERIFY(Group().title().endsWith("(12-32)"));
    QVERIFY(Control<QSpinBox>("updFindMax")->isEnabled());

    Control("btnFilter")->click();
    Dialog().updEndLevel->setValue(30);
    Dialog().updStartlevel->setValue(14);
    Dialog().btnOk->click();
    QCOMPARE(Panel().MaxFind(), 20);
    QCOMPARE(Control<QSpinBox>("updFindMax")->value(), 20);
    QVERIFY(Group().title().endsWith("(14-30)"));

    ShowHero(9);
    QCOMPARE(Hero(9).HeroLevel, 1);
    QVERIFY(Group().title().endsWith("(1-21)"));
    Control<QCheckBox>("chkFilter")->click();
    QVERIFY(Group().title().endsWith("(1-21)"));
    QVERIFY(!Control<QWidget>("pnlFindSkipped")->isVisibleTo(&Group()));
    Control("btnFilter")->click();
    QCOMPARE(Dialog().StartLevel(), 1);
    QCOMPARE(Dialog().EndLevel(), 21);
    Dialog().btnCancel->click();
    QVERIFY(Group().title().endsWith("(1-21)"));

    ShowHero(0);
    Control<QCheckBox>("chkFilter")->click();
    QVERIFY(Group().title().endsWith("(14-30)"));
    QCOMPARE(Panel().MaxFind(), 20);
}

// The depth box takes typed digits once they are complete: with Enter, when the focus leaves, or
// when a search is started by its key at once; a digit that would pass the deepest is refused.
void SearchPanelTest::typedDigitsSetTheDepth_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");  // the key after the digits
    QTest::addColumn<int>("depth");
    QTest::newRow("two digits, Enter") << "25" << int(Qt::Key_Enter) << 25;
    QTest::newRow("one digit, Tab to the next control") << "7" << int(Qt::Key_Tab) << 7;
    QTest::newRow("past the deepest: the second digit refused") << "45" << int(Qt::Key_Enter) << 4;
    QTest::newRow("F3 searches at once with the depth typed") << "3" << int(Qt::Key_F3) << 3;
}

void SearchPanelTest::typedDigitsSetTheDepth() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, depth);
    ShowHero(8);
    const int level = Hero(8).HeroLevel;
    Group().SelectTarget(Id("HERO_SKILL_COMMAND"), 1);
    (*window_)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->Window()));
    auto* box = Control<QSpinBox>("updFindMax");
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->hasFocus());
    QSignalSpy finished(&Panel(), &SearchPanel::searchFinished);
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, static_cast<Qt::Key>(key));
    if (key == Qt::Key_F3) {
        // A button's key clicks it a moment later, as a click the player sees.
        QVERIFY(finished.wait(20000));
        QCOMPARE(Panel().Search()->LastLevel(), level + depth);
    } else {
        QVERIFY(Group().title().endsWith(QString("(%1-%2)").arg(level).arg(level + depth)));
    }
    QCOMPARE(Panel().MaxFind(), depth);
    QCOMPARE(box->value(), depth);
}

void SearchPanelTest::textsFollowTheLanguage() {
    ShowHero(0);
    Control<QComboBox>("cbeFindSkill")->setCurrentIndex(Control<QComboBox>("cbeFindSkill")->count() - 1);
    const SkillChoiceList::Target target = Group().Target();
    QVERIFY(Tab().SelectPath({1}));
    Panel().Menus().PrepareFilterMenu(Tab().SelectedState(), Panel().Menus().TreeItems());
    Panel().Menus().TreeItems().Unwanted->trigger();
    const FilterChoice choice = FilterChoiceOf(*Tab().SelectedState());
    const auto name = [&] { return ToQ(Db().Skill(choice.Id)->NameAt(choice.MasteryIndex)); };
    const QString before = name();

    QCOMPARE(Control("btnFilter")->toolTip(), "- " + before);
    (*window_)->SwitchLanguage(2);
    QVERIFY(name() != before);
    QCOMPARE(Group().Target().Id, target.Id);
    QCOMPARE(Group().Target().LevelIndex, target.LevelIndex);
    QCOMPARE(Control<QComboBox>("cbeFindSkill")->currentText(), ToQ(Db().Skill(target.Id)->NameAt(target.LevelIndex)));
    QCOMPARE(Control("btnFindStart")->text(), LangQ(48));
    QVERIFY(Group().title().startsWith(LangQ(46) + " ("));
    QCOMPARE(Control("btnFilter")->toolTip(), "- " + name());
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

// A click into the target box selects its caption as Tab does: the first letter typed replaces it
// and narrows the list, whether the box showed the none-target or a name. A click into the box
// that has the focus already places the cursor as usual.
void SearchPanelTest::aClickIntoTheTargetBoxSelectsItsCaption_data() {
    QTest::addColumn<bool>("named");  // a target with a name is selected, not the none-target
    QTest::newRow("the none-target shown") << false;
    QTest::newRow("a name shown") << true;
}

void SearchPanelTest::aClickIntoTheTargetBoxSelectsItsCaption() {
    QFETCH(bool, named);
    ShowHero(0);
    if (named) Targets().setCurrentIndex(Targets().count() - 1);
    const QString caption = Targets().currentText();
    QVERIFY(!caption.isEmpty());
    (*window_)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_->Window()));
    QLineEdit* edit = Targets().lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QVERIFY(Targets().hasFocus());
    QCOMPARE(edit->selectedText(), caption);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QVERIFY(!edit->hasSelectedText());
    Tab().Tree().setFocus(Qt::TabFocusReason);  // the focus goes, and a click brings it back
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    Type("l");
    QVERIFY(Matches().isVisible());
    Type("ore");
    QCOMPARE(Targets().currentText(), QString("lore"));
    QCOMPARE(ListedTexts(Matches()).size(), 4);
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
    QCOMPARE(tree.Wanted->text(), LangQ(WindowText::FilterMustHave));
    QCOMPARE(tree.Unwanted->text(), LangQ(WindowText::FilterMustNotHave));
    QCOMPARE(tree.Neutral->text(), LangQ(86));

    // A choice that is not in the filter yet.
    QVERIFY(Tab().SelectPath({1}));
    const THeroItem& state = *Tab().SelectedState();
    const FilterChoice choice = FilterChoiceOf(state);
    const QString name = ToQ(Db().Skill(choice.Id)->NameAt(choice.MasteryIndex));
    menus.PrepareFilterMenu(&state, tree);
    QCOMPARE(enabled(tree), (QList<bool>{true, true, false}));
    QCOMPARE(tree.Wanted->text(), LangQ(WindowText::FilterMustHave) + " [" + name + "]");
    QCOMPARE(tree.Unwanted->text(), LangQ(WindowText::FilterMustNotHave) + " [" + name + "]");

    // Wanted: into the class filter, the search's conditions, the summary; the filter goes on.
    QVERIFY(!Control<QCheckBox>("chkFilter")->isChecked());
    tree.Wanted->trigger();
    QVERIFY(Control<QCheckBox>("chkFilter")->isChecked());
    QVERIFY(Control("btnFilter")->isEnabled());
    QCOMPARE(Control("btnFilter")->toolTip(), "+ " + name);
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
    QCOMPARE(chain.Wanted->text(), LangQ(WindowText::FilterMustHave));
    QCOMPARE(chain.Unwanted->text(), LangQ(WindowText::FilterMustNotHave) + " [" + name + "]");
    chain.Neutral->trigger();
    QVERIFY(Panel().Filters().HasState(choice.HeroClass, choice.Id, choice.MasteryIndex, NoCondition));
    QCOMPARE(Control("btnFilter")->toolTip(), QString());
}


QTEST_MAIN(SearchPanelTest)
#include "SearchPanelTest.moc"
