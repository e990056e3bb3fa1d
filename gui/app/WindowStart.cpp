#include "app/WindowStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <system_error>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "foundation/Errors.h"
#include "foundation/IniFile.h"
#include "foundation/Languages.h"
#include "foundation/Platform.h"
#include "gamelink/GameLink.h"
#include "support/ErrorReports.h"
#include "support/QtText.h"
#include "support/UserPrompts.h"
#include "window/MainWindow.h"

namespace tarvisk::gui {

namespace {

#ifdef Q_OS_UNIX
int gSignalSockets[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(gSignalSockets[0], &byte, 1);
}

// A termination signal (the session ending, Ctrl+C in a terminal) ends the program as the exit
// command does, on the window's thread: the handler only writes a byte that a notifier reads.
void QuitOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSockets) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] auto read = ::read(gSignalSockets[1], &byte, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
#else
void QuitOnTerminationSignals() {}
#endif

}  // namespace

ProgramFolders WindowFolders(const std::filesystem::path& programFolder, const std::filesystem::path& userConfigFolder) {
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
