// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window (TFrmMain): the command menu and the tool bar with the language buttons, the
// four pages, the progress bar and the status bar. It owns the reference data and the lists for
// the whole run, starts the program (folders, the skill-panel background, languages, settings),
// loads the reference data on a worker while it paints, switches the language live, and keeps
// commands and panels enabled by the rules of CommandState.

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <memory>
#include <vector>

#include "core/foundation/Folders.h"
#include "core/foundation/Settings.h"
#include "gui/support/ImageLists.h"
#include "gui/window/CommandState.h"
#include "gui/window/ProgramData.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QMimeData;
class QTabWidget;
class QToolBar;

namespace tarvisk::gui {

class FileCommands;
class GameDataImport;
class GameLink;
class HeroListModel;
class HeroTab;
class HintFilter;
class ProgressWatch;
class QtTranslations;
class ArmiesPage;
class TownsPage;
class WeeksPage;
class SearchPanel;
class TabPage;
class UserPrompts;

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
    // commands come on when it has loaded (referenceDataLoaded).
    void LoadReferenceData();
    // Loads the reference data again (after an import): everything shown goes first, as it refers
    // to the data being replaced; the window then comes up as after start-up. The old data stays
    // in use when the new cannot be loaded.
    void ReloadReferenceData();
    bool DataLoaded() const { return state_.DataLoaded; }
    // Opens the first local file of a drag as a hero list (not while the data loads or a search
    // runs); whether it opened.
    bool OpenDropped(const QMimeData& data);
    // Opens the hero list once the reference data has loaded (the command-line argument).
    void OpenWhenLoaded(const QString& heroList);

    // ---- What the commands and the pages use ----
    ProgramData& Data() { return data_; }
    UserPrompts& Prompts() { return *prompts_; }
    WindowImages& Images() { return images_; }
    HeroListModel& Heroes() { return *heroes_; }
    HeroTab& HeroPage() { return *heroTab_; }
    ArmiesPage& ArmyPage() { return *armiesPage_; }
    TownsPage& TownPage() { return *townsPage_; }
    WeeksPage& WeekPage() { return *weeksPage_; }
    FileCommands& Files() { return *files_; }
    GameLink& Link() { return *gameLink_; }
    GameDataImport& Import() { return *import_; }
    // The settings in force; write them (WriteSettings) when they change.
    SettingsStore& Settings() { return settings_; }
    // Writes the settings; one that cannot be written is told in the status line and stays in force.
    void WriteSettings();

    // Replaces the heroes, towns, weeks and game day (from a hero list file).
    void TakeOverLists(HeroListContents lists);
    // Replace one list (from the game); the others stay, and the hero tab keeps its selection when
    // the heroes stay. The views show the new list at once; towns feed the scan panels as heroes
    // do; nullptr frees the list (a refresh).
    void TakeOverHeroes(std::unique_ptr<THeroArray> heroes);
    void TakeOverTowns(std::unique_ptr<TTownArray> towns);
    void TakeOverWeeks(std::unique_ptr<TWeekArray> weeks);
    // No lists, no selection, no date.
    void ClearAll();

    // The status line (panel 1 of the status bar).
    void ShowStatus(const QString& text);
    QString StatusText() const;
    // The long date of the game day at the right of the status bar; hidden while no day is known.
    void ShowGameDate();
    // A message box with an OK button.
    void ShowInfo(const QString& caption, const QString& text);

    // A language button: the language becomes current, every text changes at once, the choice is
    // stored.
    void SwitchLanguage(int langId);

    // The state the commands are enabled by; change it and call UpdateEnabling.
    WindowState& State() { return state_; }
    void UpdateEnabling();

    // The window caption: interface text 0 with "<SelfVer>" and "<GameVer>" filled in.
    static QString CaptionText();

signals:
    void referenceDataLoaded();
    // Loaded data is about to replace the data loaded before: whatever refers to the old data's
    // entries or rules lets go of it now.
    void referenceDataGoing();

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
    void BuildBottom();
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
    template <typename Replace>
    // Replaces lists held; the pages showing them (the hero tab among them when the heroes change)
    // show them anew.
    void ReplaceLists(Replace replace, const std::vector<TabPage*>& pagesShowing, bool feedsPanels);

    ProgramData data_;
    WindowImages images_;
    std::unique_ptr<UserPrompts> prompts_;
    SettingsStore settings_;
    bool loadStarted_ = false;
    QString openWhenLoaded_;
    WindowState state_;
    QPixmap skillBackground_;

    HintFilter* hints_ = nullptr;
    QtTranslations* qtTexts_ = nullptr;
    HeroListModel* heroes_ = nullptr;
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
