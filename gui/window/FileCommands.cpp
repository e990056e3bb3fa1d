// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/FileCommands.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroArray.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/report/Report.h"
#include "gui/gamelink/GameLink.h"
#include "gui/herotab/HeroTab.h"
#include "gui/model/HeroListModel.h"
#include "gui/model/HeroSelection.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WindowTexts.h"
#include "gui/window/MainWindow.h"
#include "gui/window/RecentFiles.h"

namespace tarvisk::gui {

namespace {

// The interface texts of the file dialogs: their titles (the open, save and export commands' own
// captions, and one for the report) and the names of their filters.

FileDialogSpec HeroListDialog(WindowText title) {
    return {LangQ(title),
            {NameFilter(LangQ(WindowText::HeroListFiles), "*.h5z"), AllFilesFilter(LangQ(WindowText::AllFiles))},
            "h5z"};
}

FileDialogSpec TextDialog(WindowText title) {
    return {LangQ(title),
            {NameFilter(LangQ(WindowText::TextFiles), "*.txt"), AllFilesFilter(LangQ(WindowText::AllFiles))},
            "txt"};
}

// A name the program derives may hold characters a file name cannot.
QString FileNameOf(QString name) {
    for (QChar bad : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'}) name.replace(bad, '_');
    return name;
}

}  // namespace

FileCommands::FileCommands(MainWindow& window)
    : QObject(&window), window_(window), lastFolder_(ReadLastSession(window.Model().Settings().File()).Folder),
      recent_(ReadRecentFiles(window.Model().Settings().File())) {
    // Heroes from the game replace the list's: the file no longer is what the window shows.
    connect(&window.Model(), &WindowModel::listsGoing, this, [this](ListKinds kinds) {
        if (kinds.Heroes) shownList_.clear();
    });
    window.installEventFilter(this);
}

QString FileCommands::StartFolder() const {
    const bool inProgramFolder =
        !lastFolder_.isEmpty() && IsSameOrInside(PathFromQ(lastFolder_), tarvisk::ProgramFolder());
    if (!lastFolder_.isEmpty() && !inProgramFolder && QDir(lastFolder_).exists()) return lastFolder_;
    // A missing folder would open the dialog elsewhere with the folder's name typed in as a file's.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

bool FileCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Close) KeepSession();
    return QObject::eventFilter(watched, event);
}

void FileCommands::KeepSession() const {
    LastSession session{shownList_, -1, {}, lastFolder_};
    if (const THeroItem* hero = window_.Selection().Hero(); hero && !shownList_.isEmpty()) {
        session.Hero = window_.Heroes().PositionOf(hero);
        session.HeroName = ToQ(hero->Nick);
    }
    try {
        WriteLastSession(window_.Model().Settings().File(), session);
    } catch (const TarviskError&) {
        // The next start opens empty; the settings' own writes report the file's trouble.
    }
}

void FileCommands::ReopenLastList() {
    const LastSession last = ReadLastSession(window_.Model().Settings().File());
    if (last.List.isEmpty()) return;
    const auto reopen = [this, last] {
        if (!QFileInfo::exists(last.List)) {
            window_.Model().ShowStatus(
                LangQ(WindowText::ListGone).replace("<File>", QDir::toNativeSeparators(last.List)));
            return;
        }
        if (OpenHeroList(last.List)) ChooseKeptHero(last.Hero, last.HeroName);
    };
    if (window_.Data().Loaded()) {
        reopen();
        return;
    }
    connect(&window_.Model(), &WindowModel::referenceDataLoaded, this, reopen, Qt::SingleShotConnection);
}

void FileCommands::ChooseKeptHero(int position, const QString& name) {
    const THeroArray* heroes = window_.Data().Lists.Heroes.get();
    if (!heroes || position < 0) return;
    const auto named = [&](int n) { return n >= 0 && n < heroes->Count() && ToQ((*heroes)[n].Nick) == name; };
    if (!named(position)) {
        position = -1;
        for (int n = 0; n < heroes->Count() && position < 0; ++n)
            if (named(n)) position = n;
    }
    window_.HeroPage().SelectHero(position);
}

QString FileCommands::Proposed(const QString& name) const { return QDir(StartFolder()).filePath(name); }

void FileCommands::Remember(const QString& file) {
    recent_ = WithRecentFile(recent_, QFileInfo(file).absoluteFilePath());
    try {
        WriteRecentFiles(window_.Model().Settings().File(), recent_);
    } catch (const TarviskError&) {
        // Only the menu of recent lists is not kept; the settings' own writes report the file.
    }
    emit recentListsChanged();
}

void FileCommands::LoadHeroList() {
    QString file = window_.Prompts().OpenFile(&window_, HeroListDialog(WindowText::LoadHeroes), StartFolder());
    if (!file.isEmpty()) OpenHeroList(file);
}

bool FileCommands::OpenHeroList(const QString& file) {
    ProgramData& data = window_.Data();
    if (!data.Loaded()) return false;
    HeroListContents lists;
    if (!Guarded(
            window_.Prompts(), &window_, [&] { lists = LoadHeroListFile(PathFromQ(file), *data.Rules, data.Scan()); },
            LangQ(WindowText::FileNotRead)))
        return false;
    lastFolder_ = QFileInfo(file).absolutePath();
    lastList_ = QFileInfo(file).fileName();
    Remember(file);
    const std::vector<ErrorNote> warnings = std::move(lists.Warnings);
    window_.Model().TakeOverLists(std::move(lists));
    shownList_ = QFileInfo(file).absoluteFilePath();
    window_.Link().TakenOverFromFile();
    window_.ShowListName(lastList_);
    const THeroArray* heroes = data.Lists.Heroes.get();
    window_.Model().ShowStatus(LangQ(WindowText::HeroListOpened)
                                   .replace("<File>", lastList_)
                                   .replace("<Count>", QString::number(heroes ? heroes->Count() : 0)));
    // What was read but not as it stood is told once, after the lists are shown.
    for (const ErrorNote& warning : warnings)
        window_.Prompts().Info(&window_, LangQ(WindowText::InfoCaption), NoteText(warning));
    return true;
}

void FileCommands::SaveHeroList() {
    const ProgramData& data = window_.Data();
    QString file = window_.Prompts().SaveFile(&window_, HeroListDialog(WindowText::SaveHeroes), Proposed(lastList_));
    if (file.isEmpty()) return;
    const HeroListContents& lists = data.Lists;
    bool saved = Guarded(
        window_.Prompts(), &window_,
        [&] {
            SaveHeroListFile(PathFromQ(file), data.GameDay(), lists.Heroes.get(), lists.Towns.get(), lists.Weeks.get());
        },
        LangQ(WindowText::FileNotWritten));
    if (!saved) return;
    lastList_ = QFileInfo(file).fileName();
    shownList_ = QFileInfo(file).absoluteFilePath();
    Remember(file);
    window_.ShowListName(lastList_);
    Written(file);
}

void FileCommands::SaveChain() {
    const THeroItem* state = window_.Selection().Selected();
    if (!state) return;
    QString file = window_.Prompts().SaveFile(&window_, TextDialog(WindowText::SaveChain),
                                              Proposed(FileNameOf(ToQ(ChainFileName(*state)))));
    if (!file.isEmpty() && WriteText(file, ChainFileText(*state))) Written(file);
}

void FileCommands::SaveReport() {
    const ProgramData& data = window_.Data();
    const HeroListContents& lists = data.Lists;
    QString file = window_.Prompts().SaveFile(&window_, TextDialog(WindowText::SaveReport),
                                              Proposed(ToQ(ReportFileName(data.GameDay()))));
    if (file.isEmpty()) return;
    std::string text = ReportText(data.GameDay(), lists.Heroes.get(), lists.Towns.get(), lists.Weeks.get());
    if (WriteText(file, text)) Written(file);
}

bool FileCommands::WriteText(const QString& file, const std::string& text) {
    return Guarded(
        window_.Prompts(), &window_, [&] { WriteFileAtomically(PathFromQ(file), text); },
        LangQ(WindowText::FileNotWritten));
}

// Said in the status line: a box to close after every export would be in the player's way.
void FileCommands::Written(const QString& file) {
    lastFolder_ = QFileInfo(file).absolutePath();
    window_.Model().ShowStatus(LangQ(itext::FileWritten) + " " +
                               QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

}  // namespace tarvisk::gui
