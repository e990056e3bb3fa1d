// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/import/GameDataImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <utility>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "gui/import/ImportReportText.h"
#include "gui/model/WindowModel.h"
#include "gui/support/ErrorReports.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/support/WindowTexts.h"
#include "gui/support/WorkerTask.h"

namespace tarvisk::gui {

namespace {

// The progress bar runs through the stages, each with this many steps.
constexpr int kStepsPerStage = 1000;
// A message box shows the report's first lines; the whole report is one import away on the command line.
constexpr int kReportLinesShown = 40;

QString ReportText(const ImportReport& report) {
    QStringList lines = ImportReportLines(report);
    if (lines.size() > kReportLinesShown) {
        const qsizetype more = lines.size() - kReportLinesShown;
        lines = lines.mid(0, kReportLinesShown);
        lines << QString("… (+%1)").arg(more);
    }
    return lines.join('\n');
}

// The choice is kept in a section of its own of the settings file, so that the dialog shows the
// game folder again after a restart.
constexpr const char* kChoiceSection = "Import";

ImportChoice ReadImportChoice(const std::filesystem::path& settingsFile) {
    const UserIni read = ReadUserIni(settingsFile, kSettingsKind);
    const IniFile& ini = read.File;
    return {ToQ(ini.ReadString(kChoiceSection, "GameFolder", "")), ini.ReadBool(kChoiceSection, "WithMods", false),
            std::clamp(ini.ReadInteger(kChoiceSection, "TextLanguage", 0), 0, kLanguageCount)};
}

void WriteImportChoice(const std::filesystem::path& settingsFile, const ImportChoice& choice) {
    try {
        IniFile ini = UserIniForWrite(settingsFile, kSettingsKind);
        ini.WriteString(kChoiceSection, "GameFolder", FromQ(choice.GameFolder));
        ini.WriteBool(kChoiceSection, "WithMods", choice.WithMods);
        ini.WriteInteger(kChoiceSection, "TextLanguage", choice.TextLanguage);
        ini.Save();
    } catch (const TarviskError&) {
        // Only the dialog's choice is not kept; the settings' own writes report the file's trouble.
    }
}

}  // namespace

// ---- the dialog ----

ImportDialog::ImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("dlgImport");
    setWindowTitle(LangQ(WindowText::ImportCommand));
    edtGameFolder_ = new QLineEdit(this);
    edtGameFolder_->setObjectName("edtGameFolder");
    edtGameFolder_->setMinimumWidth(360);
    auto* browse = new QPushButton(LangQ(WindowText::Browse), this);
    browse->setObjectName("btnBrowse");
    chkMods_ = new QCheckBox(LangQ(WindowText::WithMods), this);
    chkMods_->setObjectName("chkMods");
    cbxTextLanguage_ = new QComboBox(this);
    cbxTextLanguage_->setObjectName("cbxTextLanguage");
    cbxTextLanguage_->addItem(LangQ(WindowText::LanguageOfTexts), 0);
    for (int lang = 1; lang <= kLanguageCount; ++lang)
        cbxTextLanguage_->addItem(ToQ(Languages().Param(lang).Title), lang);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(edtGameFolder_, 1);
    folderRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOk_ = buttons->button(QDialogButtonBox::Ok);
    auto* form = new QFormLayout(this);
    form->addRow(LangQ(WindowText::GameFolder), folderRow);
    form->addRow(QString(), chkMods_);
    form->addRow(LangQ(WindowText::TextLanguage), cbxTextLanguage_);
    form->addRow(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportDialog::Browse);
    connect(edtGameFolder_, &QLineEdit::textChanged, this, &ImportDialog::UpdateOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UpdateOk();
}

ImportChoice ImportDialog::Choice() const {
    return {edtGameFolder_->text().trimmed(), chkMods_->isChecked(), cbxTextLanguage_->currentData().toInt()};
}

void ImportDialog::SetChoice(const ImportChoice& choice) {
    edtGameFolder_->setText(choice.GameFolder);
    chkMods_->setChecked(choice.WithMods);
    cbxTextLanguage_->setCurrentIndex(std::max(0, cbxTextLanguage_->findData(choice.TextLanguage)));
}

void ImportDialog::Browse() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, LangQ(WindowText::ChooseGameFolder), edtGameFolder_->text());
    if (!folder.isEmpty()) edtGameFolder_->setText(QDir::toNativeSeparators(folder));
}

void ImportDialog::UpdateOk() {
    const QString folder = Choice().GameFolder;
    btnOk_->setEnabled(!folder.isEmpty() && QDir(folder).exists());
}

// ---- the import ----

// How far the worker has come, and whether it is to stop: written by the worker, read by the
// window's thread.
struct GameDataImport::Watch : ImportObserver {
    std::atomic<int> Stage{0};
    std::atomic<int64_t> Done{0};
    std::atomic<int64_t> Total{0};
    std::atomic<bool> Cancel{false};

    void Progress(ImportStage stage, int64_t done, int64_t total) override {
        Stage.store(static_cast<int>(stage), std::memory_order_relaxed);
        Done.store(done, std::memory_order_relaxed);
        Total.store(total, std::memory_order_relaxed);
    }
    bool CancelRequested() override { return Cancel.load(std::memory_order_relaxed); }
};

GameDataImport::GameDataImport(WindowModel& model, QWidget& window)
    : QObject(&window), model_(model), window_(window), lastChoice_(ReadImportChoice(model.Settings().File())) {}

GameDataImport::~GameDataImport() {
    // A running import stops soon; its result then finds no receiver and is dropped.
    if (watch_) watch_->Cancel = true;
}

void GameDataImport::Ask() {
    if (Running()) return;
    ImportDialog dialog(&window_);
    dialog.SetChoice(lastChoice_);
    if (dialog.exec() != QDialog::Accepted) return;
    lastChoice_ = dialog.Choice();
    WriteImportChoice(model_.Settings().File(), lastChoice_);
    Start(lastChoice_);
}

ImportOptions GameDataImport::OptionsFor(const ImportChoice& choice) const {
    ImportOptions options;
    options.GameFolder = PathFromQ(choice.GameFolder);
    // The folders the window reads its data from: Common/ and Local/ beside the program.
    options.OutputFolder = ProgramFolder();
    options.WithMods = choice.WithMods;
    options.ReplaceAnyFolder = choice.ReplaceAnyFolder;
    const LanguageSet& languages = Languages();
    options.Languages = languages.Params;
    options.TextLanguage = choice.TextLanguage;
    const int current = languages.LangId;
    options.FallbackLanguage = current >= 1 && current <= kLanguageCount ? current : 1;
    options.ProgramDataFolder = DataFolder();
    options.ProgramLangRoot = LangRoot();
    return options;
}

void GameDataImport::Start(const ImportChoice& choice) {
    if (Running()) return;
    running_ = choice;
    watch_ = std::make_shared<Watch>();
    progress_ = new QProgressDialog(&window_);  // with its Cancel button
    progress_->setLabelText(LangQ(WindowText::Importing));
    progress_->setRange(0, kImportStageCount * kStepsPerStage);
    progress_->setObjectName("dlgImportProgress");
    progress_->setWindowTitle(LangQ(WindowText::ImportCommand));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, &GameDataImport::Cancel);
    timer_ = new QTimer(progress_);
    connect(timer_, &QTimer::timeout, this, &GameDataImport::ShowProgress);
    timer_->start(50);
    progress_->show();

    RunOnWorker(
        this, [watch = watch_, options = OptionsFor(choice)] { return ImportGameData(options, watch.get()); },
        [this](ImportReport report) { OnFinished(std::move(report)); },
        [this](std::exception_ptr error) {
            // The import reports what it reads in its report; anything else is a failure too.
            ImportReport report;
            report.Failure = ErrorText(error).toStdString();
            OnFinished(std::move(report));
        });
}

void GameDataImport::Cancel() {
    if (watch_) watch_->Cancel = true;
}

void GameDataImport::ShowProgress() {
    if (!progress_ || !watch_) return;
    const int stage = watch_->Stage.load(std::memory_order_relaxed);
    const int64_t total = watch_->Total.load(std::memory_order_relaxed);
    const int64_t done = std::min(watch_->Done.load(std::memory_order_relaxed), total);
    const int within = total > 0 ? static_cast<int>(done * kStepsPerStage / total) : 0;
    progress_->setValue(stage * kStepsPerStage + within);
    // The stage in the player's words; ImportStageName is the command-line tool's.
    progress_->setLabelText(LangQ(WindowText::Importing) + ": " + LangQ(Number(WindowText::FirstImportStage) + stage));
}

void GameDataImport::OnFinished(ImportReport report) {
    timer_ = nullptr;
    delete std::exchange(progress_, nullptr);
    watch_.reset();
    switch (report.Outcome) {
        case ImportOutcome::Completed:
            model_.Prompts().Info(&window_, LangQ(WindowText::Imported), ReportText(report));
            emit imported();
            break;
        case ImportOutcome::Cancelled: model_.ShowStatus(LangQ(WindowText::ImportCancelled)); break;
        case ImportOutcome::Failed:
            // A folder no import made is replaced only when the player says so.
            if (!report.NotOurs.empty() && !running_.ReplaceAnyFolder &&
                model_.Prompts().Ask(&window_, LangQ(WindowText::ReplaceFolderCaption),
                                     ImportFailureText(report) + "\n\n" + LangQ(WindowText::ReplaceFolder))) {
                ImportChoice again = running_;
                again.ReplaceAnyFolder = true;
                Start(again);
                return;
            }
            model_.ShowStatus(LangQ(WindowText::ImportFailed));
            model_.Prompts().Error(&window_, LangQ(WindowText::ImportFailed), ReportText(report));
            break;
    }
    emit finished(report.Outcome == ImportOutcome::Completed);
}

}  // namespace tarvisk::gui
