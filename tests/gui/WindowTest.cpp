// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the demo world: the live language switch, the file commands and the About
// box.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroArray.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/HeroTab.h"
#include "gui/support/QtText.h"
#include "gui/window/HelpPages.h"
#include "gui/window/HeroListModel.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
using tarvisk::test::ReadFile;
using tarvisk::test::TempDir;

namespace {

// Where the save and export dialogs start when no folder of the player's was used yet.
QString Documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QStringList ListCaptions(const QAbstractItemModel& model) {
    QStringList captions;
    for (int row = 0; row < model.rowCount(); ++row) captions << model.index(row, 0).data().toString();
    return captions;
}

// What the player sees of the window's texts, in one list.
QStringList VisibleTexts(MainWindow& window) {
    QStringList texts = {window.windowTitle(), window.findChild<QMenu*>("mniAction")->title(),
                         window.findChild<QMenu*>("mniHelp")->title()};
    for (const char* name : {"mniLoadHero", "mniSaveChain", "mniHintLevel", "mniExit", "mniAbout"})
        texts << window.findChild<QAction*>(name)->text();
    for (const char* name : {"grpHeroSkill", "grpHeroAttr", "grpSkillTree", "grpChain", "grpHeroBox", "grpFind"})
        texts << window.findChild<QGroupBox*>(name)->title();
    auto* pages = window.findChild<QTabWidget*>("pgcMain");
    for (int page = 0; page < pages->count(); ++page) texts << pages->tabText(page);
    DevelopmentTreeModel& tree = window.HeroPage().TreeModel();
    QModelIndex top = tree.index(0, 0);
    texts << top.data().toString() << tree.index(0, 0, top).data().toString();
    texts << ListCaptions(*window.Heroes().Sorted());
    return texts;
}

// Whether a text holds words to translate: two letters in a row, and not one of the words the
// languages share.
bool Wordy(const QString& text) {
    static const QStringList kShared = {"Tarvisk", "Filter", "OK"};
    QString rest = text;
    for (const QString& word : kShared) rest.remove(word);
    return rest.contains(QRegularExpression("\\p{L}{2}"));
}

// Every text the main window's own widgets and commands show, by the object that shows it.
QMap<const QObject*, QString> ShownTexts(MainWindow& window) {
    QMap<const QObject*, QString> texts;
    const auto add = [&](const QObject* object, const QString& text) {
        if (!text.isEmpty()) texts.insert(object, text);
    };
    add(&window, window.windowTitle());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A dialog takes the language's texts when it opens.
        if (widget->window() != &window) continue;
        if (auto* label = qobject_cast<const QLabel*>(widget)) add(label, label->text());
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) add(button, button->text());
        else if (auto* group = qobject_cast<const QGroupBox*>(widget)) add(group, group->title());
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        auto* owner = qobject_cast<const QWidget*>(action->parent());
        if (!owner || owner->window() == &window) add(action, action->text());
    }
    auto* pages = window.findChild<QTabWidget*>("pgcMain");
    QStringList tabs;
    for (int page = 0; page < pages->count(); ++page) tabs << pages->tabText(page);
    add(pages, tabs.join('|'));
    return texts;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowHarness> window_;
    MainWindow& Window() { return **window_; }
    HeroTab& Tab() { return Window().HeroPage(); }
    ScriptedPrompts& Prompts() { return window_->Prompts(); }

private slots:
    void init() {
        window_ = std::make_unique<WindowHarness>();
        QVERIFY(window_->Open());
        QVERIFY(Tab().SelectHero(0));
        QVERIFY(Tab().SelectPath({1, 2}));
    }
    void cleanup() { window_.reset(); }

    void aLanguageButtonChangesEveryTextAndKeepsTheListSorted_data() {
        QTest::addColumn<int>("lang");
        QTest::newRow("Russian") << 2;
        QTest::newRow("German") << 3;
    }
    void aLanguageButtonChangesEveryTextAndKeepsTheListSorted() {
        QFETCH(int, lang);
        const QStringList first = VisibleTexts(Window());
        const THeroItem* selected = Tab().SelectedState();

        Window().findChild<QAction*>(qPrintable(QString("actLang%1").arg(lang)))->trigger();
        QCOMPARE(Languages().LangId, lang);
        const QStringList switched = VisibleTexts(Window());
        QCOMPARE(switched.size(), first.size());
        for (int i = 0; i < first.size(); ++i)
            QVERIFY2(switched[i] != first[i] || first[i].startsWith("Wanderer"), qPrintable(first[i]));
        QCOMPARE(Window().windowTitle(), MainWindow::CaptionText());
        QVERIFY(Window().windowTitle().contains("3.1.0"));
        QCOMPARE(Tab().SelectedState(), selected);  // the selection stays
        // The chain's first choice, with the level it is taken at, in the new language.
        QCOMPARE(Tab().Chain().Model().index(0).data().toString(), ToQ(ChoiceText(*selected->Parent)) + '\n' +
                                                                       LangQ(itext::LevelWord) + ' ' +
                                                                       QString::number(selected->Parent->HeroLevel));

        const QStringList heroes = ListCaptions(*Window().Heroes().Sorted());
        QStringList sorted = heroes;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
        QCOMPARE(heroes, sorted);
        QCOMPARE(IniFile(window_->Config() / "Tarvisk.ini").ReadInteger("Common", "LangId", 0), lang);

        // And back: every text as it was.
        Window().findChild<QAction*>("actLang1")->trigger();
        QCOMPARE(VisibleTexts(Window()), first);
    }

    void aRefusedHeroListLeavesEverythingAsItWas_data() {
        QTest::addColumn<QString>("content");  // empty: the file does not exist
        QTest::newRow("missing") << QString();
        QTest::newRow("unknown perk")
            << "[General]\nGameDay=3\n[Hero0]\nNick=Corvin\nHeroClass=1\nHeroLevel=2\nUnLockPerk=99999\n";
    }
    void aRefusedHeroListLeavesEverythingAsItWas() {
        QFETCH(QString, content);
        TempDir dir;
        const auto file = dir / "Refused.h5z";
        if (!content.isEmpty()) dir.Write("Refused.h5z", content.toStdString());
        const QStringList before = VisibleTexts(Window());
        const THeroItem* selected = Tab().SelectedState();
        const QString status = Window().StatusText();

        Prompts().Answers = {ToQ(file.string())};
        Window().findChild<QAction*>("mniLoadHero")->trigger();
        QCOMPARE(Prompts().Errors.size(), 1);
        QVERIFY2(Prompts().Errors.first().contains("Refused.h5z"), qPrintable(Prompts().Errors.first()));
        QCOMPARE(VisibleTexts(Window()), before);
        QCOMPARE(Tab().SelectedState(), selected);
        QCOMPARE(Window().StatusText(), status);
        QCOMPARE(ProgramData::GameDay(), 45);
    }

    void aSavedHeroListLoadsBackTheSame() {
        TempDir dir;
        const QString file = ToQ((dir / "Saved").string());  // the dialog adds the extension
        const QStringList heroes = ListCaptions(*Window().Heroes().Sorted());
        Prompts().Answers = {file + ".h5z"};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        // The list came from the program's folder, which is no place to save in: the documents.
        QCOMPARE(Prompts().Proposed, QStringList{QDir(Documents()).filePath("Demo.h5z")});
        QCOMPARE(Prompts().Infos.size(), 0);  // said in the status line, not in a box
        QVERIFY(Window().StatusText().endsWith(QDir::toNativeSeparators(file + ".h5z")));

        Prompts().Answers = {file + ".h5z"};
        Window().findChild<QAction*>("mniLoadHero")->trigger();
        QVERIFY(Prompts().Errors.isEmpty());
        QCOMPARE(ListCaptions(*Window().Heroes().Sorted()), heroes);
        QCOMPARE(ProgramData::GameDay(), 45);
        QCOMPARE(Window().StatusText(), LangQ(35));
        // A new list: no hero is selected, the tree is empty and the chain cannot be exported.
        QCOMPARE(Tab().TreeModel().rowCount(), 0);
        QVERIFY(!Window().findChild<QAction*>("mniSaveChain")->isEnabled());
    }

    void theChainAndTheReportAreWrittenUnderTheProposedNames() {
        TempDir dir;
        const THeroItem* state = Tab().SelectedState();
        const QString chainFile = ToQ((dir / "chain.txt").string());
        const QString reportFile = ToQ((dir / "report.txt").string());
        Prompts().Answers = {chainFile, reportFile};
        Window().findChild<QAction*>("mniSaveChain")->trigger();
        Window().findChild<QAction*>("mniReport")->trigger();

        QCOMPARE(Prompts().Proposed,
                 (QStringList{QDir(Documents()).filePath("Corvin"), QDir(dir.Path()).filePath("Rpt_2m_3w_4d")}));
        QCOMPARE(ReadFile(dir / "chain.txt"), ChainFileText(*state));
        const HeroListContents& lists = Window().Data().Lists;
        QCOMPARE(ReadFile(dir / "report.txt"),
                 ReportText(ProgramData::GameDay(), lists.Heroes.get(), lists.Towns.get(), lists.Weeks.get()));
        QCOMPARE(Prompts().Infos.size(), 0);
        QVERIFY(Window().StatusText().endsWith(QDir::toNativeSeparators(reportFile)));
    }

    // Lists opened or saved come back through the menu of recent lists, also after a restart,
    // and a list dropped onto the window opens.
    void recentAndDroppedListsOpen() {
        TempDir dir;
        const QString saved = ToQ((dir / "Saved.h5z").string());
        const QString savedPath = QFileInfo(saved).absoluteFilePath();  // as the list keeps it: "/" between folders
        Prompts().Answers = {saved};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        QCOMPARE(Window().Files().RecentLists(), (QStringList{savedPath, QFileInfo(DemoList()).absoluteFilePath()}));

        auto again = StartMainWindow(FixedStateFolders(DemoFolder(), window_->Config().Path(), 1), 0,
                                     std::make_unique<ScriptedPrompts>());
        QSignalSpy loaded(again.get(), &MainWindow::referenceDataLoaded);
        again->show();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(again->Files().RecentLists().first(), savedPath);
        again->findChild<QAction*>("mniRecent0")->trigger();
        QCOMPARE(again->StatusText(), LangQ(35));
        QVERIFY(again->Heroes().Sorted()->rowCount() > 0);

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(DemoList("Level1.h5z"))});
        QVERIFY(again->acceptDrops());
        QVERIFY(again->OpenDropped(data));
        QCOMPARE(again->Files().RecentLists().first(), QFileInfo(DemoList("Level1.h5z")).absoluteFilePath());
    }

    void aCancelledDialogWritesNothing() {
        Prompts().Answers = {QString()};
        Window().findChild<QAction*>("mniReport")->trigger();
        QVERIFY(Prompts().Infos.isEmpty());
        QVERIFY(Prompts().Errors.isEmpty());
    }

    void theAboutBoxNamesTheVersionTheLicenceAndTheLibraries_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("licence");
        QTest::newRow("English") << 1 << "Licence";
        QTest::newRow("Russian") << 2 << QString::fromUtf8("Лицензия");
        QTest::newRow("German") << 3 << "Lizenz";
    }
    void theAboutBoxNamesTheVersionTheLicenceAndTheLibraries() {
        QFETCH(int, lang);
        QFETCH(QString, licence);
        Window().findChild<QAction*>(qPrintable(QString("actLang%1").arg(lang)))->trigger();
        QString caption, text;
        // The box is modal: it is read and closed from the event loop it runs.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->findChild<QLabel*>("lblAbout")->text();
            box->reject();
        });
        Window().findChild<QAction*>("mniAbout")->trigger();
        QCOMPARE(caption, LangQ(itext::AboutCaption));
        for (const QString& part : {QString("3.1.0"), licence, QString("GNU General Public License"), QString("Qt 6"),
                                    QString("LGPL-3.0-only"), QString("pugixml")})
            QVERIFY2(text.contains(part), qPrintable(part));
    }

    // Every text the window shows itself (captions, labels, buttons, menus, tabs, its Help pages
    // and Qt's standard buttons) changes with the language: none stays English. Names from the
    // game data live in the item views and are not collected.
    void noVisibleTextStaysEnglishInAnotherLanguage() {
        const auto helpTexts = [this] {
            GettingStartedDialog started(&Window());
            ShortcutsDialog shortcuts(&Window());
            QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                      QDialogButtonBox::No);
            QStringList texts = {started.windowTitle(), started.findChild<QLabel*>()->text(), shortcuts.windowTitle()};
            for (QAbstractButton* button : standard.buttons()) texts << button->text();
            return texts;
        };
        const QMap<const QObject*, QString> english = ShownTexts(Window());
        const QStringList englishHelp = helpTexts();
        for (int lang : {2, 3}) {
            Window().SwitchLanguage(lang);
            const QMap<const QObject*, QString> shown = ShownTexts(Window());
            for (auto it = english.begin(); it != english.end(); ++it) {
                const QString now = shown.value(it.key());
                QVERIFY2(now != it.value() || !Wordy(now),
                         qPrintable(QString("%1 stays \"%2\"").arg(it.key()->objectName(), now)));
            }
            const QStringList help = helpTexts();
            for (int i = 0; i < help.size(); ++i)
                QVERIFY2(help[i] != englishHelp[i] || !Wordy(help[i]), qPrintable(help[i]));
        }
    }

    void aFileThatCannotBeWrittenIsReported() {
        Prompts().Answers = {"/proc/chain.txt"};
        Window().findChild<QAction*>("mniSaveChain")->trigger();
        QCOMPARE(Prompts().Errors.size(), 1);
        QVERIFY(Prompts().Errors.first().contains("chain.txt"));
        QVERIFY(Prompts().Infos.isEmpty());
    }
};

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
