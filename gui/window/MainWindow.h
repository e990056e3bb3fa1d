// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window (TFrmMain): the command menu and the tool bar with the language buttons, the
// four pages, the progress bar and the status bar. It starts the program (folders, the
// skill-panel background, languages, settings), owns the window's shared state (WindowModel: the
// reference data and the lists for the whole run) and composes the pages, the search, the game
// link and the commands over it: they know the model, never each other or this window, and the
// window wires what one does to what another shows. It loads the reference data on a worker
// while it paints, switches the language live, and keeps the commands and panels enabled by the
// rules of CommandState.

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <memory>
#include <vector>

#include "core/foundation/Folders.h"
#include "core/hero/ReferenceData.h"
#include "gui/model/CommandState.h"
#include "gui/model/WindowModel.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QMimeData;
class QTabWidget;
class QToolBar;

namespace tarvisk::gui {

class ArmiesPage;
class FileCommands;
class GameDataImport;
class GameLink;
class HeroSelection;
class HeroTab;
class HintFilter;
class ProgressWatch;
class QtTranslations;
class SearchPanel;
class TabPage;
class TownsPage;
class UserPrompts;
class WeeksPage;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Start-up: fixes the folders, checks the skill-panel background (a FatalError, already in
    // "Alert.log", when it is missing), reads the languages, the settings and the interface
    // texts, and builds the window in the chosen language. The reference data loads when the
    // window is first shown (or on LoadReferenceData).
    MainWindow(const ProgramFolders& folders, int userPrimaryLanguage, std::unique_ptr<UserPrompts> prompts);
    ~MainWindow() override;

    // Loads the reference data on a worker: the progress bar moves and the window paints. The hero
    // commands come on when it has loaded (the model's referenceDataLoaded).
    void LoadReferenceData();
    // Loads the reference data again (after an import): everything shown goes first, as it refers
    // to the data being replaced; the window then comes up as after start-up. The old data stays
    // in use when the new cannot be loaded.
    void ReloadReferenceData();
    bool DataLoaded() const { return model_->DataLoaded(); }
    // Opens the first local file of a drag as a hero list (not while the data loads or a search
    // runs); whether it opened.
    bool OpenDropped(const QMimeData& data);
    // Opens the hero list once the reference data has loaded (the command-line argument).
    void OpenWhenLoaded(const QString& heroList);

    // ---- The window's shared state and its parts ----
    WindowModel& Model() { return *model_; }
    ProgramData& Data() { return model_->Data(); }
    UserPrompts& Prompts() { return model_->Prompts(); }
    HeroListModel& Heroes() { return model_->Heroes(); }
    HeroSelection& Selection() { return *selection_; }
    HeroTab& HeroPage() { return *heroTab_; }
    ArmiesPage& ArmyPage() { return *armiesPage_; }
    TownsPage& TownPage() { return *townsPage_; }
    WeeksPage& WeekPage() { return *weeksPage_; }
    SearchPanel& Search() { return *searchPanel_; }
    FileCommands& Files() { return *files_; }
    GameLink& Link() { return *gameLink_; }
    GameDataImport& Import() { return *import_; }

    // The status line (panel 1 of the status bar).
    QString StatusText() const;

    // A language button: the language becomes current, every text changes at once, the choice is
    // stored.
    void SwitchLanguage(int langId);

    // The window caption: interface text 0 with "<SelfVer>" and "<GameVer>" filled in.
    static QString CaptionText();
    // The title names the hero list file the lists came from or went to ("Demo.h5z — " and the
    // caption); lists from anywhere else (the game, none) leave it out again.
    void ShowListName(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
    // Keeps the window's placement for the next start.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildCommands();
    void BuildToolBar();
    void BuildPages();
    void BuildSearch();
    void BuildBottom();
    void FollowModel();
    QAction* NewCommand(const char* name, const char* builtIn, QIcon icon);
    QAction* NewOption(const char* name, const char* builtIn, bool checked);

    void RestorePlacement();
    void FillRecentLists();
    void ApplySettings();
    void ApplyLanguage();
    void ApplyInterfaceTexts();
    void ApplyLanguageButtons();
    void OnOptionToggled(QAction* option);
    void OnReferenceDataLoaded(ReferenceData loaded);
    void ApplyEnabling(const Enabling& enabling);
    // The pages that show lists of these kinds.
    std::vector<TabPage*> PagesShowing(ListKinds kinds) const;
    // The long date of the game day at the right of the status bar; hidden while no day is known.
    void ShowGameDate(int32_t gameDay);
    // After a search the player waited for: the window comes forward with the hero page.
    void BringForward();

    // First: every part of the window refers to it, and it outlives them.
    std::unique_ptr<WindowModel> model_;
    bool loadStarted_ = false;
    QString openWhenLoaded_;
    QString listName_;  // the hero list file the title names; empty: none
    QPixmap skillBackground_;

    HintFilter* hints_ = nullptr;
    QtTranslations* qtTexts_ = nullptr;
    HeroSelection* selection_ = nullptr;
    FileCommands* files_ = nullptr;
    GameLink* gameLink_ = nullptr;
    GameDataImport* import_ = nullptr;
    std::unique_ptr<ProgressWatch> loadWatch_;

    QMenu* mniAction_ = nullptr;
    QMenu* mniHelp_ = nullptr;
    QMenu* mniRecent_ = nullptr;
    QAction* mniGettingStarted_ = nullptr;
    QAction* mniShortcuts_ = nullptr;
    QAction* mniAbout_ = nullptr;
    QAction* mniLoadHero_ = nullptr;
    QAction* mniSaveHero_ = nullptr;
    QAction* mniSaveChain_ = nullptr;
    QAction* mniReport_ = nullptr;
    QAction* mniImport_ = nullptr;
    QAction* mniRefresh_ = nullptr;
    QAction* mniShowChain_ = nullptr;
    QAction* mniShowSkill_ = nullptr;
    QAction* mniShowHint_ = nullptr;
    QAction* mniHintAbsolute_ = nullptr;
    QAction* mniHintLevel_ = nullptr;
    QAction* mniExit_ = nullptr;
    QToolBar* tbrCommand_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    std::array<QAction*, 3> tbuLang_{};

    QTabWidget* pgcMain_ = nullptr;
    HeroTab* heroTab_ = nullptr;
    ArmiesPage* armiesPage_ = nullptr;
    TownsPage* townsPage_ = nullptr;
    WeeksPage* weeksPage_ = nullptr;
    std::vector<TabPage*> pages_;
    QProgressBar* prgInfo_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusDate_ = nullptr;
    // Last: a running search ends before the data it reads goes.
    std::unique_ptr<SearchPanel> searchPanel_;
};

}  // namespace tarvisk::gui
