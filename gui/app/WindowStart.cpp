// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/WindowStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <iostream>
#include <system_error>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/hero/HeroItem.h"
#include "gui/app/TerminationSignals.h"
#include "gui/gamelink/GameLink.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/window/FileCommands.h"
#include "gui/window/MainWindow.h"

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

void OpenAtStart(MainWindow& window, const QStringList& arguments) {
    if (arguments.size() > 1) window.OpenWhenLoaded(QFileInfo(arguments[1]).absoluteFilePath());
    else window.Files().ReopenLastList();
}

namespace {

// Without a display Qt's X11 platform aborts inside QApplication with a page of advice. Where the
// window would go to X11 (no platform chosen and no Wayland session, or X11 chosen) and there is
// no X display, one line says so instead.
bool NoDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool toX11 =
        platform.startsWith("xcb") || (platform.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    return toX11 && qEnvironmentVariableIsEmpty("DISPLAY");
#else
    return false;
#endif
}

}  // namespace

int RunWindow(int argc, char** argv) {
    if (NoDisplay()) {
        std::cerr << "tarvisk: there is no display to show the window on (DISPLAY is not set); the tool "
                     "tarvisk-cli works without one\n";
        return EXIT_FAILURE;
    }
    SpareNodeScope spares;  // for the trees the window grows on its own thread
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarvisk");
    const QStringList arguments = QApplication::arguments();
    QuitOnTerminationSignals();

    const ProgramFolders folders = WindowFolders(ExecutableFolder(), UserConfigFolder());
    std::unique_ptr<MainWindow> window = StartMainWindow(folders, UserLanguage(), std::make_unique<DialogPrompts>());
    if (!window) return EXIT_FAILURE;
    window->Link().RunLink(GameLink::InstalledLink(folders, window->Model().Settings().File()));
    OpenAtStart(*window, arguments);
    window->show();
    return QApplication::exec();
}

}  // namespace tarvisk::gui
