// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/foundation/Errors.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "core/foundation/StartUp.h"
#include "core/foundation/Text.h"
#include "gui/gamelink/GameLink.h"
#include "gui/herotab/ChainView.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/HeroTab.h"
#include "gui/import/GameDataImport.h"
#include "gui/model/HeroListModel.h"
#include "gui/model/HeroSelection.h"
#include "gui/pages/ArmiesPage.h"
#include "gui/pages/TownsPage.h"
#include "gui/pages/WeeksPage.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/Hints.h"
#include "gui/support/Mnemonics.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"
#include "gui/support/QtTranslations.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WindowTexts.h"
#include "gui/support/WorkerTask.h"
#include "gui/window/AboutDialog.h"
#include "gui/window/FileCommands.h"
#include "gui/window/HelpPages.h"
#include "gui/window/WindowPlacement.h"

namespace tarvisk::gui {

namespace {

// The size of a first start (then the player's): wide enough that the heroes' column, the skills
// and the tree each get their room; smaller screens get their free area.
constexpr QSize kDesignedSize(1024, 720);
constexpr int kToolButtonSize = 24;

// Interface texts of the window's own controls.

// The first local file of a drag, when it is one; empty otherwise.
QString DroppedFile(const QMimeData& data) {
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// The skill panel's background, which start-up found. A file that is not a picture counts as
// missing: without it the program cannot show a hero, so start-up ends.
QPixmap LoadSkillBackground(const std::filesystem::path& file) {
    QPixmap picture(PathToQ(file));
    if (picture.isNull()) Fatal("Need File: " + Utf8FromPath(DataFolder() / "Misc" / "SkillPlace.bmp"));
    return picture;
}

}  // namespace

MainWindow::MainWindow(const ProgramFolders& folders, int userPrimaryLanguage, std::unique_ptr<UserPrompts> prompts)
    : model_(std::make_unique<WindowModel>(SettingsStore::Of(folders), std::move(prompts))) {
    setObjectName("TFrmMain");
    model_->SetDialogParent(this);
    GamePaths().Forget();  // the files as they are now, not as an earlier start found them
    SettingsStore& settings = model_->Settings();
    const StartResult started = StartProgram(folders, userPrimaryLanguage, settings);
    skillBackground_ = LoadSkillBackground(started.Background);
    // While the settings are being applied to the controls, nothing is written.
    settings.SetInitializing(true);

    hints_ = new HintFilter(this);
    qtTexts_ = new QtTranslations(this);
    selection_ = new HeroSelection(this);
    files_ = new FileCommands(*this);
    gameLink_ = new GameLink(*model_, *this);
    import_ = new GameDataImport(*model_, *this);
    connect(import_, &GameDataImport::imported, this, &MainWindow::ReloadReferenceData);
    BuildCommands();
    BuildToolBar();
    BuildPages();
    BuildBottom();
    BuildSearch();
    FollowModel();
    setAcceptDrops(true);
    RestorePlacement();

    ApplySettings();
    ApplyLanguage();
    model_->AnnounceEnabling();
    settings.SetInitializing(false);
    if (!started.SettingsNotWritten.Text.empty()) model_->ShowStatus(NoteText(started.SettingsNotWritten));
    if (!started.SettingsRefused.Text.empty())
        model_->ShowStatus(LangQ(WindowText::SettingsNotRead) + ": " + NoteText(started.SettingsRefused));
}

// As the player left it, or at first the designed size; the frame, title bar and all, always
// within the screen's free area.
void MainWindow::RestorePlacement() {
    const WindowPlacement placement = ReadWindowPlacement(model_->Settings().File());
    QRect wanted = placement.Geometry;
    const QScreen* screen = QApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (wanted.isEmpty()) {
        wanted = QRect(QPoint(), available.isEmpty() ? kDesignedSize : kDesignedSize.boundedTo(available.size()));
        if (!available.isEmpty()) wanted.moveCenter(available.center());
    }
    // The platform knows the frame once the window exists (on X11 only once it shows: there the
    // window manager keeps the title bar on the screen).
    create();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // A screen smaller than the least size gets what it holds: the window wholly on it comes first.
    setMinimumSize(available.isEmpty() ? kLeastWindowSize
                                       : kLeastWindowSize.boundedTo(available.marginsRemoved(frame).size()));
    setGeometry(available.isEmpty() ? wanted : FitWithin(wanted, available, frame));
    if (placement.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    pgcMain_->setCurrentIndex(std::clamp(placement.Page, 0, pgcMain_->count() - 1));
    RestoreSplitters(*this, placement);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    try {
        WriteWindowPlacement(model_->Settings().File(), PlacementOf(*this, pgcMain_->currentIndex()));
    } catch (const TarviskError&) {
        // A settings file that cannot be written loses only the placement: the next start opens
        // the window as at first, and a change of a setting reports the file's trouble.
    }
    QMainWindow::closeEvent(event);
}

MainWindow::~MainWindow() {
    // The search ends first; the views let go of the lists before the lists go.
    searchPanel_.reset();
    for (TabPage* page : pages_) page->ClearLists();
}

// ---------------------------------------------------------------------------------------------
// Building

QAction* MainWindow::NewCommand(const char* name, const char* builtIn, QIcon icon) {
    auto* action = new QAction(icon, QString::fromUtf8(builtIn), this);
    action->setObjectName(name);
    return action;
}

QAction* MainWindow::NewOption(const char* name, const char* builtIn, bool checked) {
    QAction* option = NewCommand(name, builtIn, {});
    option->setCheckable(true);
    option->setChecked(checked);
    connect(option, &QAction::triggered, this, [this, option] { OnOptionToggled(option); });
    return option;
}

void MainWindow::BuildCommands() {
    mniAction_ = menuBar()->addMenu(QString::fromUtf8("Действия"));
    mniAction_->setObjectName("mniAction");
    mniAction_->menuAction()->setObjectName("mniActionItem");
    mniLoadHero_ = NewCommand("mniLoadHero", "Загрузить список героев", CommandIcon(CommandPicture::LoadHeroes));
    mniSaveHero_ = NewCommand("mniSaveHero", "Сохранить список героев", CommandIcon(CommandPicture::SaveHeroes));
    mniSaveChain_ =
        NewCommand("mniSaveChain", "Выгрузить порядок взятия навыков", CommandIcon(CommandPicture::SaveChain));
    mniReport_ = NewCommand("mniReport", "Отчет", CommandIcon(CommandPicture::Report));
    mniRefresh_ = NewCommand("mniRefresh", "Обновить", CommandIcon(CommandPicture::Refresh));
    mniImport_ = NewCommand("mniImport", "Импорт данных игры…", {});
    mniShowChain_ = NewOption("mniShowChain", "Панель взятия навыков", true);
    mniShowSkill_ = NewOption("mniShowSkill", "Панель навыков и атрибутов", true);
    mniShowHint_ = NewOption("mniShowHint", "Всплывающие описания навыков", true);
    mniHintAbsolute_ = NewOption("mniHintAbsolute", "Подсказывать путь к супер-абилке", false);
    mniHintLevel_ = NewOption("mniHintLevel", "Уровень героя в названии навыка", false);
    mniExit_ = NewCommand("mniExit", "Выход", {});
    mniExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));  // Windows has no standard quit key
    mniLoadHero_->setShortcut(QKeySequence::Open);
    mniSaveHero_->setShortcut(QKeySequence::Save);
    mniSaveChain_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    mniReport_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mniRefresh_->setShortcut(QKeySequence(Qt::Key_F5));

    mniAction_->addAction(mniLoadHero_);
    mniRecent_ = mniAction_->addMenu(QString::fromUtf8("Недавние списки героев"));
    mniRecent_->setObjectName("mniRecent");
    mniAction_->addActions({mniSaveHero_, mniSaveChain_, mniReport_});
    mniAction_->addSeparator();
    mniAction_->addAction(mniRefresh_);
    mniAction_->addAction(mniImport_);
    mniAction_->addSeparator();
    mniAction_->addActions({mniShowChain_, mniShowSkill_, mniShowHint_, mniHintAbsolute_, mniHintLevel_});
    mniAction_->addSeparator();
    mniAction_->addAction(mniExit_);

    connect(mniLoadHero_, &QAction::triggered, files_, &FileCommands::LoadHeroList);
    connect(mniSaveHero_, &QAction::triggered, files_, &FileCommands::SaveHeroList);
    connect(mniSaveChain_, &QAction::triggered, files_, &FileCommands::SaveChain);
    connect(mniReport_, &QAction::triggered, files_, &FileCommands::SaveReport);
    connect(mniRefresh_, &QAction::triggered, gameLink_, &GameLink::Refresh);
    connect(mniImport_, &QAction::triggered, import_, &GameDataImport::Ask);
    connect(files_, &FileCommands::recentListsChanged, this, &MainWindow::FillRecentLists);
    FillRecentLists();
    connect(mniExit_, &QAction::triggered, this, &QWidget::close);
    // Quitting stays at hand while a search has the menu off: closing stops the walk first.
    addAction(mniExit_);
    // F10 opens the menu bar, as in other Windows programs; Alt does too, through the letters.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(mniAction_->menuAction()); });

    mniHelp_ = menuBar()->addMenu(QString::fromUtf8("Справка"));
    mniHelp_->setObjectName("mniHelp");
    mniGettingStarted_ = NewCommand("mniGettingStarted", "Первые шаги", {});
    mniGettingStarted_->setShortcut(QKeySequence::HelpContents);
    mniShortcuts_ = NewCommand("mniShortcuts", "Сочетания клавиш", {});
    mniAbout_ = NewCommand("mniAbout", "О программе Tarvisk…", {});
    mniAbout_->setMenuRole(QAction::AboutRole);
    mniHelp_->addActions({mniGettingStarted_, mniShortcuts_});
    mniHelp_->addSeparator();
    mniHelp_->addAction(mniAbout_);
    connect(mniGettingStarted_, &QAction::triggered, this, [this] { GettingStartedDialog(this).exec(); });
    connect(mniShortcuts_, &QAction::triggered, this, [this] { ShortcutsDialog(this).exec(); });
    connect(mniAbout_, &QAction::triggered, this, [this] { AboutDialog(this).exec(); });
}

void MainWindow::BuildToolBar() {
    tbrCommand_ = addToolBar(QString());
    tbrCommand_->setObjectName("tbrCommand");
    tbrCommand_->setMovable(false);
    tbrCommand_->setFloatable(false);
    tbrCommand_->setIconSize(QSize(kToolButtonSize, kToolButtonSize));
    tbrCommand_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);  // no menu to hide the tool bar

    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusive(true);
    for (int lang = 1; lang <= kLanguageCount; ++lang) {
        QAction* button = NewCommand(qPrintable(QString("actLang%1").arg(lang)), "", {});
        button->setCheckable(true);
        button->setText(QString::number(lang));
        languageGroup_->addAction(button);
        tbrCommand_->addAction(button);
        QWidget* widget = tbrCommand_->widgetForAction(button);
        widget->setObjectName(QString("tbuLang%1").arg(lang));
        HintFilter::KeepHints(widget);
        connect(button, &QAction::triggered, this, [this, lang] { SwitchLanguage(lang); });
        tbuLang_[lang - 1] = button;
    }
    tbrCommand_->addSeparator();
    const std::array<std::pair<QAction*, const char*>, 4> commands = {{{mniLoadHero_, "tbuLoadHero"},
                                                                       {mniSaveHero_, "tbuSaveHero"},
                                                                       {mniSaveChain_, "tbuSaveChain"},
                                                                       {mniReport_, "tbuReport"}}};
    for (auto [action, name] : commands) {
        tbrCommand_->addAction(action);
        tbrCommand_->widgetForAction(action)->setObjectName(name);
    }
    tbrCommand_->addSeparator();
    tbrCommand_->addAction(mniRefresh_);
    tbrCommand_->widgetForAction(mniRefresh_)->setObjectName("tbuRefresh");
}

void MainWindow::BuildPages() {
    pgcMain_ = new QTabWidget(this);
    pgcMain_->setObjectName("pgcMain");
    WindowImages& images = model_->Images();
    heroTab_ =
        new HeroTab(images.Picture, model_->Heroes(), *selection_, skillBackground_, model_->Prompts(), pgcMain_);
    armiesPage_ = new ArmiesPage(images, model_->Heroes(), pgcMain_);
    townsPage_ = new TownsPage(images, pgcMain_);
    weeksPage_ = new WeeksPage(pgcMain_);
    pages_ = {heroTab_, armiesPage_, townsPage_, weeksPage_};
    for (TabPage* page : pages_) pgcMain_->addTab(page, page->BuiltInCaption());
    pgcMain_->setCurrentIndex(0);
    connect(selection_, &HeroSelection::changed, this, [this] {
        const bool selected = selection_->Selected() != nullptr;
        model_->ChangeState([selected](WindowState& state) { state.HeroStateSelected = selected; });
        armiesPage_->FollowHero(selection_->Hero());
    });
}

// The search group goes below the hero page's tree, and its filter items into the popup menus of
// the tree and the chain.
void MainWindow::BuildSearch() {
    searchPanel_ = std::make_unique<SearchPanel>(*model_, *selection_, *heroTab_, *this);
    heroTab_->PlaceSearchGroup(&searchPanel_->Group());
    HeroTab* tab = heroTab_;
    searchPanel_->AddFilterItems(
        tab->Tree().PopupMenu(), [tab]() -> const THeroItem* { return tab->SelectedState(); }, true, "mniTree");
    searchPanel_->AddFilterItems(
        tab->Chain().PopupMenu(), [tab] { return tab->Chain().SelectedState(); }, false, "mniChain");
    connect(searchPanel_.get(), &SearchPanel::resultReady, this, &MainWindow::BringForward);
}

// What the window shows follows the model: the status line, the progress bar, the enabling of the
// commands and pages, the lists on the pages and the game date.
void MainWindow::FollowModel() {
    connect(model_.get(), &WindowModel::statusChanged, this, [this](const QString& text) {
        statusText_->setText(text);
        statusText_->setToolTip(text);
    });
    connect(model_.get(), &WindowModel::progressChanged, this, [this](int percent) {
        prgInfo_->setRange(0, 100);
        prgInfo_->setValue(percent);
    });
    connect(model_.get(), &WindowModel::enablingChanged, this, &MainWindow::ApplyEnabling);
    connect(model_.get(), &WindowModel::listsGoing, this, [this](ListKinds kinds) {
        for (TabPage* page : PagesShowing(kinds)) page->ClearLists();
    });
    connect(model_.get(), &WindowModel::listsReplaced, this, [this](ListKinds kinds) {
        ShowListName({});
        for (TabPage* page : PagesShowing(kinds)) page->ShowLists(model_->Data());
    });
    connect(model_.get(), &WindowModel::gameDayChanged, this, &MainWindow::ShowGameDate);
}

std::vector<TabPage*> MainWindow::PagesShowing(ListKinds kinds) const {
    std::vector<TabPage*> pages;
    if (kinds.Heroes) pages.push_back(heroTab_);
    if (kinds.Heroes) pages.push_back(armiesPage_);
    if (kinds.Towns) pages.push_back(townsPage_);
    if (kinds.Weeks) pages.push_back(weeksPage_);
    return pages;
}

void MainWindow::BringForward() {
    if (isMinimized()) showNormal();
    if (!isActiveWindow() && QGuiApplication::applicationState() != Qt::ApplicationActive) {
        raise();
        activateWindow();
    }
    pgcMain_->setCurrentWidget(heroTab_);
}

void MainWindow::BuildBottom() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pgcMain_, 1);

    auto* pnlLang = new QWidget(central);
    pnlLang->setObjectName("pnlLang");
    auto* bar = new QVBoxLayout(pnlLang);
    bar->setContentsMargins(3, 3, 3, 3);
    prgInfo_ = new QProgressBar(pnlLang);
    prgInfo_->setObjectName("prgInfo");
    prgInfo_->setTextVisible(false);
    prgInfo_->setFixedHeight(15);
    prgInfo_->setValue(0);
    bar->addWidget(prgInfo_);
    column->addWidget(pnlLang);
    setCentralWidget(central);

    statusBar()->setObjectName("stsInfo");
    statusText_ = new QLabel(statusBar());
    statusText_->setObjectName("stsInfoText");
    // The status line gives way to the date at the right and never widens the window.
    statusText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(statusText_, 1);
    statusDate_ = new QLabel(statusBar());
    statusDate_->setObjectName("stsInfoDate");
    statusBar()->addPermanentWidget(statusDate_);
    statusDate_->hide();
}

// ---------------------------------------------------------------------------------------------
// Settings and languages

void MainWindow::ApplySettings() {
    const tarvisk::Settings& values = model_->Settings().Values();
    mniShowChain_->setChecked(values.ShowChain);
    mniShowSkill_->setChecked(values.ShowSkill);
    mniShowHint_->setChecked(values.ShowHint);
    mniHintAbsolute_->setChecked(values.HintAbsolute);
    mniHintLevel_->setChecked(values.HintLevel);
    hints_->SetWidth(values.HintWidth);
    hints_->SetPause(values.HintPause);
    for (QAction* option : {mniShowSkill_, mniShowChain_, mniShowHint_, mniHintAbsolute_, mniHintLevel_})
        OnOptionToggled(option);
}

void MainWindow::OnOptionToggled(QAction* option) {
    const bool on = option->isChecked();
    tarvisk::Settings& values = model_->Settings().Values();
    if (option == mniShowSkill_) {
        values.ShowSkill = on;
        heroTab_->ShowSkillPanel(on);
    } else if (option == mniShowChain_) {
        values.ShowChain = on;
        heroTab_->ShowChainPanel(on);
    } else if (option == mniShowHint_) {
        values.ShowHint = on;
        hints_->SetShown(on);
    } else {
        values.HintAbsolute = mniHintAbsolute_->isChecked();
        values.HintLevel = mniHintLevel_->isChecked();
        heroTab_->SetCaptionOptions(values.HintAbsolute, values.HintLevel);
    }
    model_->WriteSettings();
}

void MainWindow::SwitchLanguage(int langId) {
    Languages().LangId = langId;
    model_->Settings().Values().LangId = langId;
    ApplyLanguage();
    model_->WriteSettings();
}

void MainWindow::ApplyLanguage() {
    // Qt's own texts first: the standard buttons the window's dialogs make take them.
    qtTexts_->Use(Languages().Param(Languages().LangId).Code);
    for (int lang = 1; lang <= kLanguageCount; ++lang) tbuLang_[lang - 1]->setChecked(lang == Languages().LangId);
    // Cleared first: a page may word its status anew in the new language.
    model_->ShowStatus({});
    ApplyInterfaceTexts();
    model_->Heroes().Refresh();
    ShowGameDate(model_->Data().GameDay());
}

QString MainWindow::CaptionText() { return ToQ(MainWindowCaption(LangText(Number(WindowText::WindowCaption)))); }

void MainWindow::ShowListName(const QString& fileName) {
    listName_ = fileName;
    setWindowTitle(listName_.isEmpty() ? CaptionText() : listName_ + QString::fromUtf8(" — ") + CaptionText());
}

// The hero lists used last, newest first, numbered for the keyboard.
void MainWindow::FillRecentLists() {
    mniRecent_->clear();
    const QStringList& files = files_->RecentLists();
    for (int i = 0; i < files.size(); ++i) {
        QAction* item = mniRecent_->addAction(QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])));
        item->setObjectName(QString("mniRecent%1").arg(i));
        connect(item, &QAction::triggered, this, [this, file = files[i]] { files_->OpenHeroList(file); });
    }
    mniRecent_->setEnabled(!files.isEmpty());
}

// A hero list dropped onto the window opens as if chosen in the dialog.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (OpenDropped(*event->mimeData())) event->acceptProposedAction();
}

bool MainWindow::OpenDropped(const QMimeData& data) {
    const QString file = DroppedFile(data);
    const WindowState& state = model_->State();
    if (file.isEmpty() || !state.DataLoaded || state.SearchRunning) return false;
    return files_->OpenHeroList(file);
}

void MainWindow::ApplyInterfaceTexts() {
    ShowListName(listName_);
    mniAction_->setTitle(LangQ(WindowText::ActionMenu));
    mniRecent_->setTitle(LangQ(WindowText::RecentLists));
    mniHelp_->setTitle(LangQ(WindowText::HelpMenu));
    const std::array<std::pair<QAction*, WindowText>, 15> texts = {
        {{mniLoadHero_, WindowText::LoadHeroes},
         {mniSaveHero_, WindowText::SaveHeroes},
         {mniSaveChain_, WindowText::SaveChain},
         {mniReport_, WindowText::Report},
         {mniRefresh_, WindowText::Refresh},
         {mniImport_, WindowText::ImportCommand},
         {mniShowChain_, WindowText::ShowChain},
         {mniShowSkill_, WindowText::ShowSkill},
         {mniShowHint_, WindowText::ShowHint},
         {mniHintAbsolute_, WindowText::HintAbsolute},
         {mniHintLevel_, WindowText::HintLevel},
         {mniExit_, WindowText::Exit},
         {mniGettingStarted_, WindowText::GettingStartedCommand},
         {mniShortcuts_, WindowText::ShortcutsCommand},
         {mniAbout_, WindowText::AboutCommand}}};
    for (auto [action, number] : texts) {
        action->setText(LangQ(number));
        action->setToolTip(LangQ(number));
    }
    GiveMnemonics(*menuBar());
    ApplyLanguageButtons();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->ApplyTexts();
        pgcMain_->setTabText(static_cast<int>(i), pages_[i]->Caption());
    }
    searchPanel_->ApplyTexts();
}

void MainWindow::ApplyLanguageButtons() {
    for (int lang = 1; lang <= kLanguageCount; ++lang) {
        QAction* button = tbuLang_[lang - 1];
        const TLangParam& param = Languages().Param(lang);
        button->setToolTip(ToQ(param.Title));
        if (button->icon().isNull()) {
            QPixmap flag = MaskedBitmap(Languages().LanguageFolder(lang) / "Flag.bmp");
            if (!flag.isNull()) button->setIcon(QIcon(flag));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The reference data

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window paints first; the data loads behind it.
    if (!loadStarted_) QMetaObject::invokeMethod(this, &MainWindow::LoadReferenceData, Qt::QueuedConnection);
}

void MainWindow::LoadReferenceData() {
    if (loadStarted_) return;
    loadStarted_ = true;
    model_->ClearAll();
    model_->ShowStatus(LangQ(WindowText::DataLoading));
    auto relay = std::make_shared<ProgressRelay>();
    loadWatch_ = std::make_unique<ProgressWatch>(*prgInfo_, relay);
    model_->AnnounceEnabling();
    RunOnWorker(
        this,
        // A folder the tool would refuse is refused here with the same words (the error box).
        [relay, steps = model_->Settings().Values().MaxProgress] {
            return tarvisk::LoadReferenceData(relay.get(), steps);
        },
        [this](ReferenceData loaded) { OnReferenceDataLoaded(std::move(loaded)); },
        [this](std::exception_ptr error) {
            loadWatch_.reset();
            prgInfo_->setValue(prgInfo_->minimum());
            ReportError(model_->Prompts(), this, error);
            // A reload that failed leaves the data that was loaded before.
            const bool loaded = model_->Data().Loaded();
            model_->ChangeState([loaded](WindowState& state) { state.DataLoaded = loaded; });
        });
}

void MainWindow::ReloadReferenceData() {
    if (loadWatch_) return;  // a load runs
    model_->ChangeState([](WindowState& state) { state.DataLoaded = false; });
    loadStarted_ = false;
    GamePaths().Forget();  // the files as they are now
    LoadReferenceData();
}

void MainWindow::OnReferenceDataLoaded(ReferenceData loaded) {
    loadWatch_.reset();
    prgInfo_->setValue(prgInfo_->minimum());
    const TRefArray& db = *loaded.Db;
    model_->Settings().RecordLoadSteps(db.StepCount());
    model_->WriteSettings();
    model_->ShowStatus(LangQ(WindowText::DataLoaded));
    if (!db.LoadProblems().empty()) {
        QStringList problems;
        for (const LoadProblem& problem : db.LoadProblems()) problems << ToQ(problem.Text());
        model_->Prompts().Error(this, LangQ(WindowText::ErrorCaption), problems.join('\n'));
    }
    // The lists refer to the rules and data they were built with: they go before them.
    model_->TakeOverReferenceData(std::move(loaded));
    if (!openWhenLoaded_.isEmpty()) files_->OpenHeroList(std::exchange(openWhenLoaded_, QString()));
}

void MainWindow::OpenWhenLoaded(const QString& heroList) {
    if (model_->DataLoaded()) files_->OpenHeroList(heroList);
    else openWhenLoaded_ = heroList;
}

// ---------------------------------------------------------------------------------------------
// Status and enabling

QString MainWindow::StatusText() const { return statusText_->text(); }

void MainWindow::ShowGameDate(int32_t gameDay) {
    statusDate_->setVisible(gameDay >= 0);
    statusDate_->setText(gameDay >= 0 ? ToQ(GameDateText(gameDay, false)) : QString());
    for (TabPage* page : pages_) page->ShowGameDay(gameDay);
}

void MainWindow::ApplyEnabling(const Enabling& e) {
    mniAction_->menuAction()->setEnabled(e.Commands);
    tbrCommand_->setEnabled(e.Commands);
    mniLoadHero_->setEnabled(e.LoadHeroes);
    mniSaveHero_->setEnabled(e.SaveHeroes);
    mniSaveChain_->setEnabled(e.SaveChain);
    mniReport_->setEnabled(e.Report);
    mniRefresh_->setEnabled(e.Refresh);
    mniImport_->setEnabled(e.Commands && !loadWatch_);  // the import replaces what a load reads
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->ApplyEnabling(e);
        pgcMain_->setTabEnabled(static_cast<int>(i), pages_[i]->Available());
    }
}

}  // namespace tarvisk::gui
