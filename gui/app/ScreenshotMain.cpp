// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-screenshot: renders the window in a fixed state to a PNG file, on the offscreen
// platform unless another is asked for. The state: the demo hero list (or another) open, one hero
// selected (on the hero page and on the armies page), its tree opened some levels deep and a state
// selected along a path, one town selected, in one language, one page shown.
//
//   tarvisk-screenshot [--out FILE] [--lang 1..3] [--heroes FILE] [--hero N] [--expand LEVELS]
//                      [--path 1,2] [--town N] [--page 0..3] [--size 1000x760]
//                      [--filter-out FILE]
//
// With --filter-out, the filter dialog is opened for the hero as well (the path's choice marked
// wanted, as from the tree's popup menu) and rendered to a second file.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "core/foundation/Errors.h"
#include "core/foundation/Platform.h"
#include "gui/app/WindowStart.h"
#include "gui/herotab/HeroTab.h"
#include "gui/pages/ArmiesPage.h"
#include "gui/pages/TownsPage.h"
#include "gui/search/FilterDialog.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/Colours.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/window/FileCommands.h"
#include "gui/window/MainWindow.h"

namespace {

using namespace tarvisk;
using namespace tarvisk::gui;

// Nobody answers: dialogs are cancelled and messages go to standard error.
class ConsolePrompts : public UserPrompts {
public:
    QString OpenFile(QWidget*, const FileDialogSpec&, const QString&) override { return {}; }
    QString SaveFile(QWidget*, const FileDialogSpec&, const QString&) override { return {}; }
    void Info(QWidget*, const QString&, const QString& text) override { Print(text); }
    void Error(QWidget*, const QString&, const QString& text) override { Print(text); }
    static void Print(const QString& text) { QTextStream(stderr) << text << '\n'; }
};

std::vector<int> ParsePath(const QString& text) {
    std::vector<int> offers;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) offers.push_back(part.trimmed().toInt());
    return offers;
}

int Fail(const QString& text) {
    ConsolePrompts::Print(text);
    return EXIT_FAILURE;
}

// A run without a desktop session (a server, a container) may have no runtime folder; Qt would
// make one itself, but warn about it on every run. (Windows has no such folder.)
void EnsureRuntimeFolder() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const auto folder = std::filesystem::temp_directory_path() / ("tarvisk-runtime-" + std::to_string(::getuid()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    qputenv("XDG_RUNTIME_DIR", folder.c_str());
#endif
}

// Renders the widget to the PNG file and prints the file's name.
bool Save(QWidget& widget, const QString& file) {
    const QString out = QFileInfo(file).absoluteFilePath();
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!widget.grab().save(out, "PNG")) return false;
    QTextStream(stdout) << QDir::toNativeSeparators(QDir::cleanPath(out)) << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    EnsureRuntimeFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarvisk");

    const QString programFolder = PathToQ(ExecutableFolder());
    QCommandLineParser parser;
    parser.setApplicationDescription("Renders the Tarvisk window in a fixed state to a PNG file.");
    parser.addHelpOption();
    parser.addOptions({
        {"out", "PNG file to write.", "file", QDir(programFolder).filePath("../screenshots/tarvisk.png")},
        {"lang", "Interface language 1..3.", "n", "1"},
        {"heroes", "Hero list to open.", "file", QDir(programFolder).filePath("Demo/Demo.h5z")},
        {"hero", "Position of the hero in the list, from 0.", "n", "0"},
        {"expand", "Levels of the tree to open.", "n", "2"},
        {"path", "Offers (1..4) from the hero to the selected state.", "list", "1,2"},
        {"town", "Position of the town in the list, from 0.", "n", "1"},
        {"page", "Page to show: 0 heroes, 1 armies, 2 towns, 3 weeks.", "n", "0"},
        {"size", "Window size.", "WxH", "1000x760"},
        {"filter-out", "Also render the filter dialog to this PNG file.", "file"},
        {"dark", "Render with a dark desktop theme's palette."},
    });
    parser.process(application);
    if (parser.isSet("dark")) QApplication::setPalette(DarkPalette());

    // A configuration folder of its own: the user's settings never change the picture.
    QTemporaryDir config;
    const ProgramFolders folders =
        FixedStateFolders(ExecutableFolder(), PathFromQ(config.path()), parser.value("lang").toInt());

    SetFatalHandler([](const QString& text) {
        ConsolePrompts::Print(text);
        std::exit(EXIT_FAILURE);
    });
    std::unique_ptr<MainWindow> window;
    try {
        window = std::make_unique<MainWindow>(folders, 0, std::make_unique<ConsolePrompts>());
    } catch (const FatalError& error) {
        return Fail(ToQ(error.what()));
    }
    const QStringList size = parser.value("size").split('x');
    if (size.size() == 2) window->resize(size[0].toInt(), size[1].toInt());

    QEventLoop loading;
    QObject::connect(&window->Model(), &WindowModel::referenceDataLoaded, &loading, &QEventLoop::quit);
    window->show();
    loading.exec();

    HeroTab& tab = window->HeroPage();
    if (!window->Files().OpenHeroList(QFileInfo(parser.value("heroes")).absoluteFilePath()))
        return Fail("The hero list could not be opened.");
    if (!tab.SelectHero(parser.value("hero").toInt())) return Fail("There is no such hero in the list.");
    tab.ExpandLevels(parser.value("expand").toInt());
    const std::vector<int> path = ParsePath(parser.value("path"));
    if (!path.empty() && !tab.SelectPath(path)) return Fail("The path takes an empty offer.");
    window->ArmyPage().SelectHero(parser.value("hero").toInt());
    window->TownPage().SelectTown(parser.value("town").toInt());
    auto* pages = window->findChild<QTabWidget*>("pgcMain");
    const int page = parser.value("page").toInt();
    if (page < 0 || page >= pages->count()) return Fail("There is no such page.");
    pages->setCurrentIndex(page);
    QApplication::processEvents();
    if (!Save(*window, parser.value("out"))) return Fail("Cannot write " + parser.value("out"));

    if (parser.isSet("filter-out")) {
        SearchPanel& search = window->Search();
        search.AddToFilter(tab.SelectedState(), MustHave);
        search.Group().findChild<QPushButton*>("btnFilter")->click();
        QApplication::processEvents();
        if (!Save(search.Filter(), parser.value("filter-out")))
            return Fail("Cannot write " + parser.value("filter-out"));
        search.Filter().reject();
    }
    return EXIT_SUCCESS;
}
