// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command "Import game data…": the player points the program at the game's installation,
// the import (core/import) builds the data and text folders from it on a worker while a progress
// dialog shows how far it has come and can cancel it, and the window then loads the new reference
// data as at start-up. A failed or cancelled import leaves the old folders as they were (the
// import swaps its new folders in only when it has finished), and the window keeps what it had.

#include <QDialog>
#include <QObject>
#include <QString>
#include <memory>

#include "core/import/GameImport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTimer;

namespace tarvisk::gui {

class WindowModel;

// What the player chose.
struct ImportChoice {
    QString GameFolder;
    bool WithMods = false;
    int TextLanguage = 0;  // 1..3: the folder of that language; 0: the language of the texts
    // The player has agreed to replace output folders no import made (asked when one is found).
    bool ReplaceAnyFolder = false;
};

// The dialog of the command: the game folder (typed or browsed for), the mods check box and the
// language folder for the texts.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(QWidget* parent);

    ImportChoice Choice() const;
    void SetChoice(const ImportChoice& choice);

private:
    void Browse();
    void UpdateOk();

    QLineEdit* edtGameFolder_;
    QCheckBox* chkMods_;
    QComboBox* cbxTextLanguage_;
    QPushButton* btnOk_;
};

class GameDataImport : public QObject {
    Q_OBJECT
public:
    // The import tells the model's status line and prompts; its dialogs open over the window.
    GameDataImport(WindowModel& model, QWidget& window);
    ~GameDataImport() override;

    // The menu command: the dialog, then the import.
    void Ask();
    // Runs the import of the choice (unless one runs): on a worker, with the progress dialog.
    void Start(const ImportChoice& choice);
    bool Running() const { return progress_ != nullptr; }
    // Cancels a running import (the progress dialog's Cancel button).
    void Cancel();

signals:
    // The import has completed and said so: the new data is to be loaded as at start-up (the
    // lists shown refer to the old and go).
    void imported();
    // The import has ended and its outcome has been shown; when it completed, the new data is loading.
    void finished(bool completed);

private:
    struct Watch;

    ImportOptions OptionsFor(const ImportChoice& choice) const;
    void ShowProgress();
    void OnFinished(ImportReport report);

    WindowModel& model_;
    QWidget& window_;
    ImportChoice lastChoice_;       // what the dialog showed last
    ImportChoice running_;          // what the running (or last) import was started with
    std::shared_ptr<Watch> watch_;  // shared with the worker
    QProgressDialog* progress_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace tarvisk::gui
