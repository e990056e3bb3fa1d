// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window program starts: where it keeps the user's files, and the whole of main() for
// the `tarvisk` executable.

#include <QStringList>
#include <filesystem>
#include <memory>

#include "core/foundation/Folders.h"

namespace tarvisk::gui {

class MainWindow;
class UserPrompts;

// The program's folders (Folders.h: installed, or beside the executable). The user's files
// (settings, filter templates) stay in the program folder when it is writable; otherwise (an
// installed program) they go to the user's configuration folder, which is created.
ProgramFolders WindowFolders(const std::filesystem::path& programFolder, const std::filesystem::path& userConfigFolder);

// The folders of a window in a fixed state (tests, the screenshot command, benchmarks): the
// program folder's data and texts, and settings of its own in the given folder that choose the
// language (1..3), so that the user's settings change nothing.
ProgramFolders FixedStateFolders(const std::filesystem::path& programFolder, const std::filesystem::path& configFolder,
                                 int langId);

// The Windows primary language identifier of the user's locale.
int UserLanguage();

// The main window, or the fatal path when start-up cannot go on (a missing skill-panel
// background): the text is in "Alert.log", a box shows it and the process ends. Returns nullptr
// only when a test's fatal handler returns.
std::unique_ptr<MainWindow> StartMainWindow(const ProgramFolders& folders, int userLanguage,
                                            std::unique_ptr<UserPrompts> prompts);

// What the window opens once the reference data has loaded: the hero list named by the one
// command-line argument (the program's name first), else the list shown when it last closed.
void OpenAtStart(MainWindow& window, const QStringList& arguments);

// The application, the main window (or the fatal path when start-up cannot go on), and the hero
// list named by the one command-line argument, opened once the reference data has loaded.
int RunWindow(int argc, char** argv);

}  // namespace tarvisk::gui
