// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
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
#include <algorithm>

#include "core/foundation/Errors.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Log.h"
#include "core/foundation/StartUp.h"
#include "core/foundation/Text.h"
#include "gui/gamelink/GameLink.h"
#include "gui/herotab/HeroTab.h"
#include "gui/import/GameDataImport.h"
#include "gui/pages/ArmiesPage.h"
#include "gui/pages/TownsPage.h"
#include "gui/pages/WeeksPage.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/Hints.h"
#include "gui/support/Mnemonics.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"
#include "gui/support/QtTranslations.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WorkerTask.h"
#include "gui/window/AboutDialog.h"
#include "gui/window/FileCommands.h"
#include "gui/window/HelpPages.h"
#include "gui/window/HeroListModel.h"
#include "gui/window/WindowPlacement.h"

namespace tarvisk::gui {

namespace {

// The size of a first start (then the player's): wide enough that the heroes' column, the skills
// and the tree each get their room; smaller screens get their free area.
constexpr QSize kDesignedSize(1024, 720);
constexpr QSize kSmallestSize(610, 400);
constexpr int kToolButtonSize = 24;

// Interface texts of the window's own controls.
constexpr int kCaption = 0;
constexpr int kActionMenu = 11;
constexpr int kSaveChain = 12;
constexpr int kRefresh = 13;
constexpr int kShowChain = 14;
constexpr int kShowSkill = 15;
constexpr int kShowHint = 16;
constexpr int kHintAbsolute = 17;
constexpr int kExit = 18;
constexpr int kLoadHeroes = 19;
constexpr int kSaveHeroes = 20;
constexpr int kHintLevel = 21;
constexpr int kDataLoading = 22;
constexpr int kDataLoaded = 23;
constexpr int kReport = 72;
constexpr int kRecentLists = 150;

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
    if (picture.isNull()) Fatal("Need File: " + (DataFolder() / "Misc" / "SkillPlace.bmp").string());
    return picture;
}

}  // namespace

MainWindow::MainWindow(const ProgramFolders& folders, int userPrimaryLanguage, std::unique_ptr<UserPrompts> prompts)
    : prompts_(std::move(prompts)), settings_(SettingsStore::Of(folders)) {
    setObjectName("TFrmMain");
    GamePaths().Forget();  // the files as they are now, not as an earlier start found them
    const StartResult started = StartProgram(folders, userPrimaryLanguage, settings_);
    skillBackground_ = LoadSkillBackground(started.Background);
    // While the settings are being applied to the controls, nothing is written.
    settings_.SetInitializing(true);

    hints_ = new HintFilter(this);
    qtTexts_ = new QtTranslations(this);
    heroes_ = new HeroListModel(images_.Picture, this);
    files_ = new FileCommands(*this);
    gameLink_ = new GameLink(*this);
    import_ = new GameDataImport(*this);
    BuildCommands();
    BuildToolBar();
    BuildPages();
    BuildBottom();
    searchPanel_ = std::make_unique<SearchPanel>(*this);
    setMinimumSize(kSmallestSize);
    setAcceptDrops(true);
    RestorePlacement();

    ApplySettings();
    ApplyLanguage();
    UpdateEnabling();
    settings_.SetInitializing(false);
    if (!started.SettingsNotWritten.empty()) ShowStatus(ToQ(started.SettingsNotWritten));
    if (!started.SettingsRefused.empty()) ShowStatus(ToQ(started.SettingsRefused));
}

// As the player left it, or at first the designed size; always within the screen's free area.
void MainWindow::RestorePlacement() {
    const WindowPlacement placement = ReadWindowPlacement(settings_.File());
    QRect wanted = placement.Geometry;
    const QScreen* screen = QApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (wanted.isEmpty()) {
        wanted = QRect(QPoint(), available.isEmpty() ? kDesignedSize : kDesignedSize.boundedTo(available.size()));
        if (!available.isEmpty()) wanted.moveCenter(available.center());
    }
    setGeometry(available.isEmpty() ? wanted : FitWithin(wanted, available));
    if (placement.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    pgcMain_->setCurrentIndex(std::clamp(placement.Page, 0, pgcMain_->count() - 1));
    RestoreSplitters(*this, placement);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    try {
        WriteWindowPlacement(settings_.File(), PlacementOf(*this, pgcMain_->currentIndex()));
    } catch (const TarviskError&) {
        // A settings file that cannot be written loses only the placement: the next start opens
        // the window as at first, and a change of a setting reports the file's trouble.
    }
    QMainWindow::closeEvent(event);
}

MainWindow::~MainWindow() {
    // The views let go of the lists before the lists go.
    for (TabPage* page : pages_) page->ClearLists();
    heroes_->SetHeroes(nullptr);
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
    heroTab_ = new HeroTab(images_.Picture, *heroes_, skillBackground_, *prompts_, pgcMain_);
    armiesPage_ = new ArmiesPage(images_, *heroes_, pgcMain_);
    townsPage_ = new TownsPage(images_, pgcMain_);
    weeksPage_ = new WeeksPage(pgcMain_);
    pages_ = {heroTab_, armiesPage_, townsPage_, weeksPage_};
    for (TabPage* page : pages_) pgcMain_->addTab(page, page->BuiltInCaption());
    pgcMain_->setCurrentIndex(0);
    connect(heroTab_, &HeroTab::treeSelectionChanged, this, [this] {
        state_.HeroStateSelected = heroTab_->SelectedState() != nullptr;
        UpdateEnabling();
    });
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
    const tarvisk::Settings& values = settings_.Values();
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
    tarvisk::Settings& values = settings_.Values();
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
    WriteSettings();
}

void MainWindow::WriteSettings() {
    try {
        settings_.Write();
    } catch (const InputError& error) {
        ShowStatus(ToQ(error.what()));
    }
}

void MainWindow::SwitchLanguage(int langId) {
    Languages().LangId = langId;
    settings_.Values().LangId = langId;
    ApplyLanguage();
    WriteSettings();
}

void MainWindow::ApplyLanguage() {
    // Qt's own texts first: the standard buttons the window's dialogs make take them.
    qtTexts_->Use(Languages().Param(Languages().LangId).Code);
    for (int lang = 1; lang <= kLanguageCount; ++lang) tbuLang_[lang - 1]->setChecked(lang == Languages().LangId);
    // Cleared first: a page may word its status anew in the new language.
    ShowStatus({});
    ApplyInterfaceTexts();
    heroes_->Refresh();
    ShowGameDate();
}

QString MainWindow::CaptionText() { return ToQ(MainWindowCaption(LangText(kCaption))); }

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
    if (file.isEmpty() || !state_.DataLoaded || state_.SearchRunning) return false;
    return files_->OpenHeroList(file);
}

void MainWindow::ApplyInterfaceTexts() {
    setWindowTitle(CaptionText());
    mniAction_->setTitle(LangQ(kActionMenu));
    mniRecent_->setTitle(LangQ(kRecentLists));
    mniHelp_->setTitle(LangQ(itext::HelpMenu));
    const std::array<std::pair<QAction*, int>, 15> texts = {{{mniLoadHero_, kLoadHeroes},
                                                             {mniSaveHero_, kSaveHeroes},
                                                             {mniSaveChain_, kSaveChain},
                                                             {mniReport_, kReport},
                                                             {mniRefresh_, kRefresh},
                                                             {mniImport_, itext::ImportCommand},
                                                             {mniShowChain_, kShowChain},
                                                             {mniShowSkill_, kShowSkill},
                                                             {mniShowHint_, kShowHint},
                                                             {mniHintAbsolute_, kHintAbsolute},
                                                             {mniHintLevel_, kHintLevel},
                                                             {mniExit_, kExit},
                                                             {mniGettingStarted_, itext::GettingStartedCommand},
                                                             {mniShortcuts_, itext::ShortcutsCommand},
                                                             {mniAbout_, itext::AboutCommand}}};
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
    ClearAll();
    ShowStatus(LangQ(kDataLoading));
    auto relay = std::make_shared<ProgressRelay>();
    loadWatch_ = std::make_unique<ProgressWatch>(*prgInfo_, relay);
    UpdateEnabling();
    RunOnWorker(
        this,
        // A folder the tool would refuse is refused here with the same words (the error box).
        [relay, steps = settings_.Values().MaxProgress] { return tarvisk::LoadReferenceData(relay.get(), steps); },
        [this](ReferenceData loaded) { OnReferenceDataLoaded(std::move(loaded)); },
        [this](std::exception_ptr error) {
            loadWatch_.reset();
            prgInfo_->setValue(prgInfo_->minimum());
            ReportError(*prompts_, this, error);
            // A reload that failed leaves the data that was loaded before.
            state_.DataLoaded = data_.Loaded();
            UpdateEnabling();
        });
}

void MainWindow::ReloadReferenceData() {
    if (loadWatch_) return;  // a load runs
    state_.DataLoaded = false;
    loadStarted_ = false;
    GamePaths().Forget();  // the files as they are now
    LoadReferenceData();
}

void MainWindow::OnReferenceDataLoaded(ReferenceData loaded) {
    loadWatch_.reset();
    prgInfo_->setValue(prgInfo_->minimum());
    // The lists refer to the rules and data they were built with: they go before them.
    ClearAll();
    if (data_.Db) emit referenceDataGoing();
    data_.Db = std::move(loaded.Db);
    data_.Rules = std::move(loaded.Rules);
    data_.Db->SetImageLists(images_.Sinks());
    settings_.RecordLoadSteps(data_.Db->StepCount());
    WriteSettings();

    state_.DataLoaded = true;
    UpdateEnabling();
    ShowStatus(LangQ(kDataLoaded));
    if (!data_.Db->LoadProblems().empty()) {
        QStringList problems;
        for (const LoadProblem& problem : data_.Db->LoadProblems()) problems << ToQ(problem.Text());
        prompts_->Error(this, LangQ(itext::ErrorCaption), problems.join('\n'));
    }
    gameLink_->DataLoaded();
    emit referenceDataLoaded();
    if (!openWhenLoaded_.isEmpty()) files_->OpenHeroList(std::exchange(openWhenLoaded_, QString()));
}

void MainWindow::OpenWhenLoaded(const QString& heroList) {
    if (state_.DataLoaded) files_->OpenHeroList(heroList);
    else openWhenLoaded_ = heroList;
}

// ---------------------------------------------------------------------------------------------
// Lists, status and enabling

void MainWindow::TakeOverLists(HeroListContents lists) {
    ReplaceLists([&](HeroListContents& held) { held = std::move(lists); }, pages_, true);
}

void MainWindow::TakeOverHeroes(std::unique_ptr<THeroArray> heroes) {
    ReplaceLists([&](HeroListContents& held) { held.Heroes = std::move(heroes); }, {heroTab_, armiesPage_}, true);
}

void MainWindow::TakeOverTowns(std::unique_ptr<TTownArray> towns) {
    // Towns feed the scan panels as heroes do; freeing them (a refresh) does not.
    const bool feedsPanels = towns != nullptr;
    ReplaceLists([&](HeroListContents& held) { held.Towns = std::move(towns); }, {townsPage_}, feedsPanels);
}

void MainWindow::TakeOverWeeks(std::unique_ptr<TWeekArray> weeks) {
    ReplaceLists([&](HeroListContents& held) { held.Weeks = std::move(weeks); }, {weeksPage_}, false);
}

template <typename Replace>
void MainWindow::ReplaceLists(Replace replace, const std::vector<TabPage*>& pagesShowing, bool feedsPanels) {
    // The pages that show a replaced list let go of it before it goes; the others keep what they
    // show, their selections included.
    const bool heroesChange = std::find(pagesShowing.begin(), pagesShowing.end(), heroTab_) != pagesShowing.end();
    for (TabPage* page : pagesShowing) page->ClearLists();
    if (heroesChange) heroes_->SetHeroes(nullptr);
    replace(data_.Lists);
    if (heroesChange) heroes_->SetHeroes(data_.Heroes());
    for (TabPage* page : pagesShowing) page->ShowLists(data_);
    state_.HeroesPresent = data_.Heroes() != nullptr;
    if (feedsPanels) state_.PanelsFed = true;
    UpdateEnabling();
    ShowGameDate();
}

void MainWindow::ClearAll() {
    for (TabPage* page : pages_) page->ClearLists();
    heroes_->SetHeroes(nullptr);
    data_.Lists = HeroListContents{};
    data_.Scan().SetGameDay(scan::UnknownGameDay);
    state_.HeroesPresent = false;
    state_.PanelsFed = false;
    UpdateEnabling();
    ShowGameDate();
}

void MainWindow::ShowStatus(const QString& text) {
    statusText_->setText(text);
    statusText_->setToolTip(text);
}

QString MainWindow::StatusText() const { return statusText_->text(); }

void MainWindow::ShowGameDate() {
    const int32_t day = data_.GameDay();
    statusDate_->setVisible(day >= 0);
    statusDate_->setText(day >= 0 ? ToQ(GameDateText(day, false)) : QString());
    for (TabPage* page : pages_) page->ShowGameDay(day);
}

void MainWindow::ShowInfo(const QString& caption, const QString& text) { prompts_->Info(this, caption, text); }

void MainWindow::UpdateEnabling() {
    const Enabling e = EnablingFor(state_);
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
