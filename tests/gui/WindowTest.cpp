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
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/HeroTab.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "gui/window/HelpPages.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
using tarvisk::test::ReadFile;
using tarvisk::test::TempDir;

namespace {

// Where the save and export dialogs start when no folder of the player's was used yet: the
// documents folder, or the home folder where there is none.
QString Documents() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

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

// Hero lists the window refuses, each for another reason; "unreadable" and "too large" are made
// by WriteRefusedList.
const char* const kUnreadable = "unreadable";
const char* const kTooLarge = "too large";
struct RefusedList {
    const char* Name;
    QByteArray Content;
};
const RefusedList kRefusedLists[] = {
    {"empty", ""},
    {"binary", QByteArray("[General]\nGameDay=3\n\0\x01", 22)},
    {"damaged value", "[General]\nGameDay=3\n[Hero0]\nNick=Corvin\nHeroClass=1\nHeroLevel=999\n"},
    {"unknown perk", "[General]\nGameDay=3\n[Hero0]\nNick=Corvin\nHeroClass=1\nHeroLevel=2\nUnLockPerk=99999\n"},
    {kUnreadable, {}},
    {kTooLarge, {}},
};

// The file of a refused list in the folder. The system refuses to read the start of a process's
// own memory, whoever asks; a sparse file larger than any hero list costs no disk.
QString WriteRefusedList(const TempDir& dir, const RefusedList& list) {
    if (list.Name == kUnreadable) return "/proc/self/mem";
    const auto file = dir / "Refused.h5z";
    dir.Write("Refused.h5z", list.Content.toStdString());
    if (list.Name == kTooLarge) std::filesystem::resize_file(file, kMaxHeroListFileSize + 1);
    return PathToQ(file);
}

// The English words (three letters or more) of a text that another language's text still holds;
// the names every language shares (the file's keys, its sections, a hero's name) aside.
QStringList EnglishWordsLeft(const QString& english, const QString& other) {
    static const QStringList kShared = {"General", "HeroLevel", "UnLockPerk", "Corvin", "UTF"};
    static const QRegularExpression kWord("\\p{L}{3,}");
    QStringList left;
    for (auto words = kWord.globalMatch(english); words.hasNext();) {
        const QString word = words.next().captured();
        if (!kShared.contains(word) && other.contains(QRegularExpression("\\b" + word + "\\b"))) left << word;
    }
    return left;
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
        QCOMPARE(Window().windowTitle(), "Demo.h5z — " + MainWindow::CaptionText());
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

    // The title names the hero list open, in each language, and the status line what it holds; a
    // list saved under another name becomes the one named, and none is named without lists.
    void theTitleAndTheStatusNameTheOpenList_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("game");  // the program's caption in the language says "game" so
        QTest::newRow("English") << 1 << "Hero list Demo.h5z opened: 10 heroes"
                                 << "game";
        QTest::newRow("Russian") << 2 << QString::fromUtf8("Открыт список героев Demo.h5z, героев: 10")
                                 << QString::fromUtf8("игра");
        QTest::newRow("German") << 3 << QString::fromUtf8("Heldenliste Demo.h5z geöffnet: 10 Helden") << "Spiel";
    }
    void theTitleAndTheStatusNameTheOpenList() {
        QFETCH(int, lang);
        QFETCH(QString, opened);
        QFETCH(QString, game);
        Window().SwitchLanguage(lang);
        const QString program = MainWindow::CaptionText();
        QVERIFY2(program.contains("(" + game + " "), qPrintable(program));
        QCOMPARE(Window().windowTitle(), "Demo.h5z — " + program);
        QVERIFY(Window().Files().OpenHeroList(DemoList("Level1.h5z")));
        QCOMPARE(Window().windowTitle(), "Level1.h5z — " + program);
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        QCOMPARE(Window().StatusText(), opened);

        TempDir dir;
        Prompts().Answers = {PathToQ(dir / "Copy.h5z")};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        QCOMPARE(Window().windowTitle(), "Copy.h5z — " + program);
        Window().Model().ClearAll();
        QCOMPARE(Window().windowTitle(), program);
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

        Prompts().Answers = {PathToQ(file)};
        Window().findChild<QAction*>("mniLoadHero")->trigger();
        QCOMPARE(Prompts().Errors.size(), 1);
        QVERIFY2(Prompts().Errors.first().contains("Refused.h5z"), qPrintable(Prompts().Errors.first()));
        QCOMPARE(VisibleTexts(Window()), before);
        QCOMPARE(Tab().SelectedState(), selected);
        QCOMPARE(Window().StatusText(), status);
        QCOMPARE(ProgramData::GameDay(), 45);
    }

    // Each refusal in the player's words with its reason, the system's included, and the file as
    // the system writes its name.
    void aRefusedHeroListIsExplainedInTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("list");          // in kRefusedLists
        QTest::addColumn<QString>("expected");  // "%1": the file
        const QString leads[] = {"The hero list could not be read:\n",
                                 QString::fromUtf8("Не удалось прочитать список героев:\n"),
                                 "Die Heldenliste konnte nicht gelesen werden:\n"};
        const QStringList texts[] = {
            {"\"%1\" is empty", QString::fromUtf8("«%1» пуст"), QString::fromUtf8("„%1“ ist leer")},
            {"\"%1\" holds binary data, not text", QString::fromUtf8("«%1» содержит двоичные данные, а не текст"),
             QString::fromUtf8("„%1“ enthält Binärdaten, keinen Text")},
            {"\"%1\", section [Hero0], hero \"Corvin\": HeroLevel holds 999, outside 0..100",
             QString::fromUtf8("«%1», раздел [Hero0], герой «Corvin»: в HeroLevel стоит 999, вне допустимых 0..100"),
             QString::fromUtf8("„%1“, Abschnitt [Hero0], Held „Corvin“: HeroLevel enthält 999, außerhalb von 0..100")},
            {"\"%1\", section [Hero0], hero \"Corvin\": UnLockPerk holds 99999, which is no skill or perk of the game data",
             QString::fromUtf8("«%1», раздел [Hero0], герой «Corvin»: в UnLockPerk стоит 99999, а такого навыка или "
                               "умения в данных игры нет"),
             QString::fromUtf8("„%1“, Abschnitt [Hero0], Held „Corvin“: UnLockPerk enthält 99999, doch diese "
                               "Fertigkeit oder dieses Talent kennen die Spieldaten nicht")},
            {"\"%1\" cannot be read: the device reported a read or write error",
             QString::fromUtf8("Не удаётся прочитать «%1»: устройство сообщило об ошибке чтения или записи"),
             QString::fromUtf8("„%1“ kann nicht gelesen werden: das Gerät meldete einen Lese- oder Schreibfehler")},
            {"\"%1\" is larger than such a file can be (more than 16777216 bytes)",
             QString::fromUtf8("«%1» больше, чем может быть такой файл (более 16777216 байт)"),
             QString::fromUtf8("„%1“ ist größer, als eine solche Datei sein kann (mehr als 16777216 Bytes)")},
        };
        const char* const languages[] = {"English", "Russian", "German"};
        for (int list = 0; list < static_cast<int>(std::size(kRefusedLists)); ++list)
            for (int lang = 1; lang <= 3; ++lang)
                QTest::newRow(qPrintable(QString("%1/%2").arg(kRefusedLists[list].Name, languages[lang - 1])))
                    << lang << list << leads[lang - 1] + texts[list][lang - 1];
    }
    void aRefusedHeroListIsExplainedInTheLanguage() {
        QFETCH(int, lang);
        QFETCH(int, list);
        QFETCH(QString, expected);
#ifdef Q_OS_WIN
        if (kRefusedLists[list].Name == kUnreadable) QSKIP("Windows has no process memory to refuse as a file");
#endif
        TempDir dir;
        const QString file = WriteRefusedList(dir, kRefusedLists[list]);
        Window().SwitchLanguage(lang);
        QVERIFY(!Window().Files().OpenHeroList(file));
        QCOMPARE(Prompts().Errors, QStringList{expected.arg(QDir::toNativeSeparators(file))});
    }

    // The reasons a player meets most, each in the player's words.
    void theSystemsReasonsAreWordedInTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("reason");  // a std::errc
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, std::errc reason, const QStringList& words) {
            for (int lang = 1; lang <= 3; ++lang)
                QTest::newRow(qPrintable(QString("%1/%2").arg(name).arg(lang)))
                    << lang << static_cast<int>(reason) << words[lang - 1];
        };
        row("permission denied", std::errc::permission_denied,
            {"access is denied", QString::fromUtf8("доступ запрещён"), "Zugriff verweigert"});
        row("no such file", std::errc::no_such_file_or_directory,
            {"there is no such file or folder", QString::fromUtf8("нет такого файла или папки"),
             "Datei oder Ordner nicht vorhanden"});
        row("disk full", std::errc::no_space_on_device,
            {"the disk is full", QString::fromUtf8("диск заполнен"), "der Datenträger ist voll"});
        row("invalid name", std::errc::invalid_argument,
            {"the name is not valid there", QString::fromUtf8("такое имя там недопустимо"),
             "der Name ist dort nicht gültig"});
    }
    void theSystemsReasonsAreWordedInTheLanguage() {
        QFETCH(int, lang);
        QFETCH(int, reason);
        QFETCH(QString, expected);
        Window().SwitchLanguage(lang);
        QCOMPARE(SystemReasonText(std::make_error_code(static_cast<std::errc>(reason))), expected);
    }

    void aSavedHeroListLoadsBackTheSame() {
        TempDir dir;
        const QString file = PathToQ(dir / "Saved");  // the dialog adds the extension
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
        QCOMPARE(Window().StatusText(), QString("Hero list Saved.h5z opened: 10 heroes"));
        // A new list: no hero is selected, the tree is empty and the chain cannot be exported.
        QCOMPARE(Tab().TreeModel().rowCount(), 0);
        QVERIFY(!Window().findChild<QAction*>("mniSaveChain")->isEnabled());
    }

    void theChainAndTheReportAreWrittenUnderTheProposedNames() {
        TempDir dir;
        const THeroItem* state = Tab().SelectedState();
        const QString chainFile = PathToQ(dir / "chain.txt");
        const QString reportFile = PathToQ(dir / "report.txt");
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
        const QString saved = PathToQ(dir / "Saved.h5z");
        const QString savedPath = QFileInfo(saved).absoluteFilePath();  // as the list keeps it: "/" between folders
        Prompts().Answers = {saved};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        QCOMPARE(Window().Files().RecentLists(), (QStringList{savedPath, QFileInfo(DemoList()).absoluteFilePath()}));

        auto again = StartMainWindow(FixedStateFolders(DemoFolder(), window_->Config().Path(), 1), 0,
                                     std::make_unique<ScriptedPrompts>());
        QSignalSpy loaded(&again->Model(), &WindowModel::referenceDataLoaded);
        again->show();
        QVERIFY(loaded.wait(20000));
        QCOMPARE(again->Files().RecentLists().first(), savedPath);
        again->findChild<QAction*>("mniRecent0")->trigger();
        QCOMPARE(again->StatusText(), QString("Hero list Saved.h5z opened: 10 heroes"));
        QVERIFY(again->Heroes().Sorted()->rowCount() > 0);

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(DemoList("Level1.h5z"))});
        QVERIFY(again->acceptDrops());
        QVERIFY(again->OpenDropped(data));
        QCOMPARE(again->Files().RecentLists().first(), QFileInfo(DemoList("Level1.h5z")).absoluteFilePath());
    }

    // The open dialog starts in the folder a file was last saved in, also after a restart.
    void theFileDialogsStartWhereTheLastFileWentAlsoAfterARestart() {
        TempDir dir;
        Prompts().Answers = {PathToQ(dir / "Saved.h5z")};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        QVERIFY(Window().close());

        auto again = StartMainWindow(FixedStateFolders(DemoFolder(), window_->Config().Path(), 1), 0,
                                     std::make_unique<ScriptedPrompts>());
        auto& prompts = static_cast<ScriptedPrompts&>(again->Prompts());
        QSignalSpy loaded(&again->Model(), &WindowModel::referenceDataLoaded);
        again->show();
        QVERIFY(loaded.wait(20000));
        again->findChild<QAction*>("mniLoadHero")->trigger();
        QCOMPARE(prompts.Folders, QStringList{QDir::fromNativeSeparators(PathToQ(dir.Path()))});
    }

    // A home without a documents folder: the dialogs start at home, not in a folder that is not
    // there (whose name the dialog would take for a file's).
    void withoutADocumentsFolderTheDialogsStartAtHome() {
#ifdef Q_OS_WIN
        QSKIP("Windows gives every user a documents folder");
#endif
        TempDir home;
        const QByteArray kept = qgetenv("HOME");
        qputenv("HOME", PathToQ(home.Path()).toLocal8Bit());
        Prompts().Answers = {QString()};
        Window().findChild<QAction*>("mniSaveHero")->trigger();
        qputenv("HOME", kept);
        QCOMPARE(Prompts().Proposed, QStringList{QDir(PathToQ(home.Path())).filePath("Demo.h5z")});
    }

    void aCancelledDialogWritesNothing() {
        Prompts().Answers = {QString()};
        Window().findChild<QAction*>("mniReport")->trigger();
        QVERIFY(Prompts().Infos.isEmpty());
        QVERIFY(Prompts().Errors.isEmpty());
    }

    // Each file dialog says what it is for and filters as a Windows player expects, in the
    // window's language: the files it is about first, every file second.
    void fileDialogsAreTitledAndFilteredInTheLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("allFiles");
        struct Language {
            const char* Name;
            int Id;
            QString Load, Save, Chain, Report, HeroLists, TextFiles, AllFiles;
        };
        const Language languages[] = {
            {"English", 1, "Load hero list", "Save hero list", "Export skill order", "Save report", "Hero lists",
             "Text files", "All files"},
            {"Russian", 2, QString::fromUtf8("Загрузить список героев"), QString::fromUtf8("Сохранить список героев"),
             QString::fromUtf8("Выгрузить порядок взятия навыков"), QString::fromUtf8("Сохранить отчет"),
             QString::fromUtf8("Списки героев"), QString::fromUtf8("Текстовые файлы"), QString::fromUtf8("Все файлы")},
            {"German", 3, "Heldenliste laden", "Heldenliste speichern", "Fertigkeitsfolge exportieren",
             "Bericht speichern", "Heldenlisten", "Textdateien", "Alle Dateien"},
        };
#ifdef Q_OS_WIN
        const QString every = " (*.*)";
#else
        const QString every = " (*)";
#endif
        for (const Language& l : languages) {
            const auto row = [&](const char* command, const QString& title, const QString& filter) {
                QTest::newRow(qPrintable(QString("%1/%2").arg(l.Name, command)))
                    << l.Id << command << title << filter << l.AllFiles + every;
            };
            row("mniLoadHero", l.Load, l.HeroLists + " (*.h5z)");
            row("mniSaveHero", l.Save, l.HeroLists + " (*.h5z)");
            row("mniSaveChain", l.Chain, l.TextFiles + " (*.txt)");
            row("mniReport", l.Report, l.TextFiles + " (*.txt)");
        }
    }
    void fileDialogsAreTitledAndFilteredInTheLanguage() {
        QFETCH(int, lang);
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, allFiles);
        Window().findChild<QAction*>(qPrintable(QString("actLang%1").arg(lang)))->trigger();
        Prompts().Answers = {QString()};
        Window().findChild<QAction*>(qPrintable(command))->trigger();
        QCOMPARE(Prompts().Dialogs.size(), 1);
        QCOMPARE(Prompts().Dialogs[0].Title, title);
        QCOMPARE(Prompts().Dialogs[0].Filters, (QStringList{filter, allFiles}));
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
        QCOMPARE(caption, LangQ(WindowText::AboutCaption));
        QStringList parts = {"3.1.0",   licence,       "GNU General Public License", "Qt 6", "LGPL-3.0-only",
                             "pugixml", "GCC runtime", "GCC-exception-3.1"};
#ifdef Q_OS_WIN
        parts << "MinGW-w64 runtime" << LangQ(WindowText::AboutLicenceFiles).toHtmlEscaped();
#endif
        for (const QString& part : parts) QVERIFY2(text.contains(part), qPrintable(part));
    }

    // Every text the window shows itself (captions, labels, buttons, menus, tabs, its Help pages,
    // Qt's standard buttons and its error boxes) changes with the language: none stays English.
    // Names from the game data live in the item views and are not collected.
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
        // The boxes of the refused lists and of a file that cannot be written, their files left out.
        const auto errorTexts = [this] {
            TempDir dir;
            QStringList texts;
            const auto take = [&](const QString& file) {
                texts << Prompts().Errors.value(0).remove(QDir::toNativeSeparators(file));
                Prompts().Errors.clear();
            };
            for (const RefusedList& list : kRefusedLists) {
                const QString file = WriteRefusedList(dir, list);
                Window().Files().OpenHeroList(file);
                take(file);
            }
            Prompts().Answers = {"/proc/chain.txt"};
            Window().findChild<QAction*>("mniSaveChain")->trigger();
            take("/proc/chain.txt");
            return texts;
        };
        const QMap<const QObject*, QString> english = ShownTexts(Window());
        const QStringList englishHelp = helpTexts();
        const QStringList englishErrors = errorTexts();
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
            const QStringList errors = errorTexts();
            for (int i = 0; i < errors.size(); ++i)
                QVERIFY2(EnglishWordsLeft(englishErrors[i], errors[i]).isEmpty(),
                         qPrintable(errors[i] + " keeps " + EnglishWordsLeft(englishErrors[i], errors[i]).join(' ')));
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
