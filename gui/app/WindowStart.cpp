// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <system_error>

#include "app/TerminationSignals.h"
#include "foundation/Errors.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"
#include "foundation/Platform.h"
#include "gamelink/GameLink.h"
#include "hero/HeroItem.h"
#include "support/ErrorReports.h"
#include "support/QtText.h"
#include "support/UserPrompts.h"
#include "window/MainWindow.h"

namespace tarvisk::gui {

ProgramFolders WindowFolders(const std::filesystem::path& programFolder,
                             const std::filesystem::path& userConfigFolder) {
    ProgramFolders folders = FoldersOfExecutable(programFolder, {userConfigFolder, UserDataFolder()});
    if (folders.Config != folders.Program) {
        std::error_code ec;
        std::filesystem::create_directories(folders.Config, ec);
    }
    return folders;
}

ProgramFolders FixedStateFolders(const std::filesystem::path& programFolder, const std::filesystem::path& configFolder,
                                 int langId) {
    ProgramFolders folders = FoldersBeside(programFolder);
    folders.Config = configFolder;
    IniFile settings(folders.Config / "Tarvisk.ini");
    settings.WriteInteger("Common", "LangId", langId);
    settings.Save();
    return folders;
}

int UserLanguage() { return PrimaryLanguageOfLocale(FromQ(QLocale::system().name())); }

std::unique_ptr<MainWindow> StartMainWindow(const ProgramFolders& folders, int userLanguage,
                                            std::unique_ptr<UserPrompts> prompts) {
    try {
        return std::make_unique<MainWindow>(folders, userLanguage, std::move(prompts));
    } catch (const FatalError& error) {
        EndWithFatalError(ToQ(error.what()));
        return nullptr;
    }
}

int RunWindow(int argc, char** argv) {
    SpareNodeScope spares;  // for the trees the window grows on its own thread
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarvisk");
    const QStringList arguments = QApplication::arguments();
    QuitOnTerminationSignals();

    const ProgramFolders folders = WindowFolders(ExecutableFolder(), UserConfigFolder());
    std::unique_ptr<MainWindow> window = StartMainWindow(folders, UserLanguage(), std::make_unique<DialogPrompts>());
    if (!window) return EXIT_FAILURE;
    window->Link().RunLink(GameLink::InstalledLink(folders, window->Settings().File()));
    if (arguments.size() > 1) window->OpenWhenLoaded(QFileInfo(arguments[1]).absoluteFilePath());
    window->show();
    return QApplication::exec();
}

}  // namespace tarvisk::gui
