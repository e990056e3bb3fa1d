// SPDX-License-Identifier: GPL-3.0-or-later
// The command "Import game data…" on a copy of the demo world, importing the demo world's game
// installation: the import on a worker, its report, the reference data loaded again; a failed and
// a cancelled import that leave the data as it was.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <functional>

#include "core/foundation/Platform.h"
#include "core/import/OutputFolder.h"
#include "gui/import/GameDataImport.h"
#include "gui/model/HeroListModel.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"
#include "tests/gui/WindowHarness.h"
#include "tests/support/TempDir.h"

using namespace tarvisk;
using namespace tarvisk::gui;
using namespace tarvisk::gui::test;
namespace fs = std::filesystem;

namespace {

const QString kDemoGame = QString::fromUtf8(TARVISK_DEMO_GAME_DIR);

// What the demo world's data folder holds, file by file, to tell whether an import changed it.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[GenericUtf8FromPath(fs::relative(entry.path(), folder))] = tarvisk::test::ReadFile(entry.path());
    return files;
}

}  // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tarvisk::test::TempDir> program_;
    std::unique_ptr<WindowHarness> window_;

    MainWindow& Window() { return **window_; }
    fs::path Program() const { return program_->Path() / "program"; }

    // Runs an import of the choice to its end; whether it completed.
    bool RunImport(const ImportChoice& choice, bool cancel = false) {
        QSignalSpy finished(&Window().Import(), &GameDataImport::finished);
        Window().Import().Start(choice);
        if (cancel) Window().Import().Cancel();
        if (!finished.wait(60000)) return false;
        return finished.front().front().toBool();
    }

private slots:
    void init() {
        // The import writes beside the program: a copy of the demo world is the program here.
        program_ = std::make_unique<tarvisk::test::TempDir>();
        fs::create_directories(Program());
        for (const char* folder : {"Common", "Local", "Demo"})
            fs::copy(DemoFolder() / folder, Program() / folder, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(DemoFolder()))
            if (entry.is_regular_file() && entry.path().extension() == ".ini") fs::copy(entry.path(), Program());
        window_ = std::make_unique<WindowHarness>(1, Program());
        QVERIFY(window_->ShowAndLoad());
    }
    void cleanup() {
        window_.reset();
        program_.reset();
    }

    void theImportedDataIsLoaded() {
        QVERIFY(Window().findChild<QAction*>("mniImport")->isEnabled());
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        fs::remove_all(Program() / "Common" / "GameMechanics");  // the import must bring it back

        QSignalSpy loaded(&Window().Model(), &WindowModel::referenceDataLoaded);
        QVERIFY(RunImport({kDemoGame, true, 0}));
        QCOMPARE(window_->Prompts().Errors, QStringList());
        QCOMPARE(window_->Prompts().Infos.size(), 1);
        QVERIFY(window_->Prompts().Infos.front().startsWith("Import completed"));
        // The lists shown referred to the old data: they are gone, and the new data loads.
        QVERIFY(!Window().Data().Heroes());
        QVERIFY(loaded.wait(20000));
        QVERIFY(fs::exists(Program() / "Common" / "GameMechanics"));
        QVERIFY(Window().DataLoaded());
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        QVERIFY(Window().Heroes().Sorted()->rowCount() > 0);
    }

    void aFailedOrCancelledImportChangesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("no game there") << false;
        QTest::newRow("cancelled") << true;
    }
    void aFailedOrCancelledImportChangesNothing() {
        QFETCH(bool, cancel);
        QVERIFY(Window().Files().OpenHeroList(DemoList()));
        const auto before = FolderContents(Program() / "Common");
        fs::create_directories(program_->Path() / "no game");
        const QString game = cancel ? kDemoGame : PathToQ(program_->Path() / "no game");

        QVERIFY(!RunImport({game, false, 0}, cancel));
        QCOMPARE(FolderContents(Program() / "Common"), before);
        QCOMPARE(window_->Prompts().Errors.size(), cancel ? 0 : 1);
        QVERIFY(Window().StatusText() == LangQ(cancel ? 103 : 104));
        // The window goes on with what it had.
        QVERIFY(Window().DataLoaded());
        QVERIFY(Window().Data().Heroes());
    }

    // A data folder no import made (the marker gone, a file of the player's in it) is replaced
    // only when the player says so.
    void aFolderNoImportMadeIsReplacedOnlyWhenThePlayerAgrees_data() {
        QTest::addColumn<bool>("agree");
        QTest::newRow("the player agrees") << true;
        QTest::newRow("the player declines") << false;
    }
    void aFolderNoImportMadeIsReplacedOnlyWhenThePlayerAgrees() {
        QFETCH(bool, agree);
        fs::remove(Program() / "Common" / kImportMarkerFileName);
        const fs::path letter = Program() / "Common" / "Letter.txt";
        std::ofstream(letter) << "the player's own";
        window_->Prompts().Confirmations = {agree};

        QCOMPARE(RunImport({kDemoGame, true, 0}), agree);
        QCOMPARE(window_->Prompts().Questions.size(), 1);
        QVERIFY(window_->Prompts().Questions.front().contains(PathToQ(Program() / "Common")));
        QCOMPARE(fs::exists(letter), !agree);
        QCOMPARE(fs::exists(Program() / "Common" / kImportMarkerFileName), agree);
        QCOMPARE(window_->Prompts().Errors.size(), agree ? 0 : 1);
    }

    // The question asks, in the player's language, and the box that says the import failed, with
    // its report, speaks the same language.
    void theImportSpeaksThePlayersLanguage_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("notOurs");  // "%1": the folder
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("archives");
        QTest::newRow("English") << 1 << "Replace the folder?"
                                 << "\"%1\" was not made by this program (it holds "
                                 << "Import failed: "
                                 << "Archives: ";
        QTest::newRow("Russian") << 2 << QString::fromUtf8("Заменить папку?")
                                 << QString::fromUtf8("Папку «%1» создала не эта программа (в ней лежат ")
                                 << QString::fromUtf8("Импорт не удался: ") << QString::fromUtf8("Архивы: ");
        QTest::newRow("German") << 3 << "Ordner ersetzen?"
                                << QString::fromUtf8("Der Ordner „%1“ stammt nicht von diesem Programm (er enthält ")
                                << "Import fehlgeschlagen: "
                                << "Archive: ";
    }
    void theImportSpeaksThePlayersLanguage() {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        QFETCH(QString, notOurs);
        QFETCH(QString, failed);
        QFETCH(QString, archives);
        Window().SwitchLanguage(lang);
        fs::remove(Program() / "Common" / kImportMarkerFileName);
        const QString reason = notOurs.arg(QDir::toNativeSeparators(PathToQ(Program() / "Common")));

        QVERIFY(!RunImport({kDemoGame, true, 0}));
        const QStringList& questions = window_->Prompts().Questions;
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].startsWith(caption + ": " + reason), qPrintable(questions[0]));
        QVERIFY2(questions[0].endsWith("\n\n" + LangQ(WindowText::ReplaceFolder)), qPrintable(questions[0]));
        const QStringList report = window_->Prompts().Errors.value(0).split('\n');
        QVERIFY2(report[0].startsWith(failed + reason), qPrintable(report[0]));
        QVERIFY2(report.value(1).startsWith(archives), qPrintable(report.value(1)));
    }

    // The game folder chosen is there again after a restart.
    void theDialogKeepsTheGameFolderAcrossARestart() {
        const auto chosenIn = [](MainWindow& window, const std::function<void(ImportDialog&)>& act) {
            QTimer::singleShot(0, [&act] {
                auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                act(*dialog);
            });
            window.Import().Ask();
        };
        fs::create_directories(program_->Path() / "no game");
        const QString game = PathToQ(program_->Path() / "no game");
        QSignalSpy finished(&Window().Import(), &GameDataImport::finished);
        chosenIn(Window(), [&](ImportDialog& dialog) {
            dialog.SetChoice({game, true, 2});
            dialog.accept();
        });
        QVERIFY(finished.wait(60000));  // the import fails there, the choice is kept all the same

        auto again = StartMainWindow(FixedStateFolders(Program(), window_->Config().Path(), 1), 0,
                                     std::make_unique<ScriptedPrompts>());
        ImportChoice shown;
        chosenIn(*again, [&](ImportDialog& dialog) {
            shown = dialog.Choice();
            dialog.reject();
        });
        QCOMPARE(shown.GameFolder, game);
        QVERIFY(shown.WithMods);
        QCOMPARE(shown.TextLanguage, 2);
    }

    void theDialogHoldsTheChoice() {
        ImportDialog dialog(&Window());
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        dialog.SetChoice({kDemoGame, true, 2});
        const ImportChoice choice = dialog.Choice();
        QCOMPARE(choice.GameFolder, kDemoGame);
        QVERIFY(choice.WithMods);
        QCOMPARE(choice.TextLanguage, 2);
        QVERIFY(ok->isEnabled());
        dialog.findChild<QLineEdit*>("edtGameFolder")->setText(kDemoGame + "/no such folder");
        QVERIFY(!ok->isEnabled());
    }
};

QTEST_MAIN(ImportCommandTest)
#include "ImportCommandTest.moc"
