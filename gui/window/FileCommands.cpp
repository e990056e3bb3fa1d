// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/FileCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "gui/gamelink/GameLink.h"
#include "gui/herotab/HeroTab.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/window/MainWindow.h"
#include "gui/window/RecentFiles.h"

namespace tarvisk::gui {

namespace {

const FileDialogSpec kHeroListDialog{{"*.h5z"}, "h5z"};
const FileDialogSpec kTextDialog{{"*.txt", "*.*"}, "txt"};

// A name the program derives may hold characters a file name cannot.
QString FileNameOf(QString name) {
    for (QChar bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'}) name.replace(bad, '_');
    return name;
}

}  // namespace

FileCommands::FileCommands(MainWindow& window)
    : QObject(&window), window_(window), recent_(ReadRecentFiles(window.Settings().File())) {}

QString FileCommands::StartFolder() const {
    const bool inProgramFolder =
        !lastFolder_.isEmpty() && IsSameOrInside(PathFromQ(lastFolder_), tarvisk::ProgramFolder());
    if (!lastFolder_.isEmpty() && !inProgramFolder) return lastFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString FileCommands::Proposed(const QString& name) const { return QDir(StartFolder()).filePath(name); }

void FileCommands::Remember(const QString& file) {
    recent_ = WithRecentFile(recent_, QFileInfo(file).absoluteFilePath());
    try {
        WriteRecentFiles(window_.Settings().File(), recent_);
    } catch (const TarviskError&) {
        // Only the menu of recent lists is not kept; the settings' own writes report the file.
    }
    emit recentListsChanged();
}

void FileCommands::LoadHeroList() {
    QString file = window_.Prompts().OpenFile(&window_, kHeroListDialog, StartFolder());
    if (!file.isEmpty()) OpenHeroList(file);
}

bool FileCommands::OpenHeroList(const QString& file) {
    ProgramData& data = window_.Data();
    if (!data.Loaded()) return false;
    HeroListContents lists;
    if (!Guarded(
            window_.Prompts(), &window_, [&] { lists = LoadHeroListFile(PathFromQ(file), *data.Rules, data.Scan()); },
            LangQ(itext::FileNotRead)))
        return false;
    lastFolder_ = QFileInfo(file).absolutePath();
    lastList_ = QFileInfo(file).fileName();
    Remember(file);
    const std::vector<std::string> warnings = std::move(lists.Warnings);
    window_.TakeOverLists(std::move(lists));
    window_.Link().TakenOverFromFile();
    window_.ShowStatus(LangQ(itext::DataReceived));
    // What was read but not as it stood is told once, after the lists are shown.
    for (const std::string& warning : warnings)
        window_.Prompts().Info(&window_, LangQ(itext::InfoCaption), ToQ(warning));
    return true;
}

void FileCommands::SaveHeroList() {
    const ProgramData& data = window_.Data();
    QString file = window_.Prompts().SaveFile(&window_, kHeroListDialog, Proposed(lastList_));
    if (file.isEmpty()) return;
    const HeroListContents& lists = data.Lists;
    bool saved = Guarded(
        window_.Prompts(), &window_,
        [&] {
            SaveHeroListFile(PathFromQ(file), data.GameDay(), lists.Heroes.get(), lists.Towns.get(), lists.Weeks.get());
        },
        LangQ(itext::FileNotWritten));
    if (!saved) return;
    lastList_ = QFileInfo(file).fileName();
    Remember(file);
    Written(file);
}

void FileCommands::SaveChain() {
    const THeroItem* state = window_.HeroPage().SelectedState();
    if (!state) return;
    QString file = window_.Prompts().SaveFile(&window_, kTextDialog, Proposed(FileNameOf(ToQ(ChainFileName(*state)))));
    if (!file.isEmpty() && WriteText(file, ChainFileText(*state))) Written(file);
}

void FileCommands::SaveReport() {
    const ProgramData& data = window_.Data();
    const HeroListContents& lists = data.Lists;
    QString file = window_.Prompts().SaveFile(&window_, kTextDialog, Proposed(ToQ(ReportFileName(data.GameDay()))));
    if (file.isEmpty()) return;
    std::string text = ReportText(data.GameDay(), lists.Heroes.get(), lists.Towns.get(), lists.Weeks.get());
    if (WriteText(file, text)) Written(file);
}

bool FileCommands::WriteText(const QString& file, const std::string& text) {
    return Guarded(
        window_.Prompts(), &window_, [&] { WriteFileAtomically(PathFromQ(file), text); }, LangQ(itext::FileNotWritten));
}

// Said in the status line: a box to close after every export would be in the player's way.
void FileCommands::Written(const QString& file) {
    lastFolder_ = QFileInfo(file).absolutePath();
    window_.ShowStatus(LangQ(itext::FileWritten) + " " + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

}  // namespace tarvisk::gui
