#include "app/WindowStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <system_error>

#include "foundation/Errors.h"
#include "foundation/Languages.h"
#include "support/ErrorReports.h"
#include "support/QtText.h"
#include "support/UserPrompts.h"
#include "window/MainWindow.h"

namespace tarvisk::gui {

ProgramFolders WindowFolders(const std::filesystem::path& programFolder, const std::filesystem::path& userConfigFolder) {
    ProgramFolders folders = FoldersBeside(programFolder);
    if (!IsWritableFolder(programFolder)) {
        std::error_code ec;
        std::filesystem::create_directories(userConfigFolder, ec);
        folders.Config = userConfigFolder;
    }
    return folders;
}

std::filesystem::path UserConfigFolder() {
    return PathFromQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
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
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tarvisk");
    const QStringList arguments = QApplication::arguments();

    std::unique_ptr<MainWindow> window = StartMainWindow(WindowFolders(ExecutableFolder(), UserConfigFolder()),
                                                         UserLanguage(), std::make_unique<DialogPrompts>());
    if (!window) return EXIT_FAILURE;
    if (arguments.size() > 1) window->OpenWhenLoaded(QFileInfo(arguments[1]).absoluteFilePath());
    window->show();
    return QApplication::exec();
}

}  // namespace tarvisk::gui
