// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/FileCommands.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/AtomicFile.h"
#include "foundation/InterfaceTexts.h"
#include "gamelink/GameLink.h"
#include "herotab/HeroTab.h"
#include "report/HeroListFile.h"
#include "report/HeroTexts.h"
#include "report/Report.h"
#include "support/ErrorReports.h"
#include "support/QtText.h"
#include "support/UserPrompts.h"
#include "window/MainWindow.h"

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

FileCommands::FileCommands(MainWindow& window) : QObject(&window), window_(window) {}

QString FileCommands::Proposed(const QString& name) const {
    return lastFolder_.isEmpty() ? name : QDir(lastFolder_).filePath(name);
}

void FileCommands::LoadHeroList() {
    QString file = window_.Prompts().OpenFile(&window_, kHeroListDialog, lastFolder_);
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
    lastFolder_ = QFileInfo(file).absolutePath();
    lastList_ = QFileInfo(file).fileName();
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

void FileCommands::Written(const QString& file) {
    window_.Prompts().Info(
        &window_, LangQ(itext::InfoCaption),
        LangQ(itext::FileWritten) + " " + QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

}  // namespace tarvisk::gui
