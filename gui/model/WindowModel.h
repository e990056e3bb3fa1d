// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's shared state, which every part of the window reads and changes through here: the
// reference data and the lists loaded from a hero list file or the game (ProgramData), the hero
// list's rows, the settings, the state the commands are enabled by, the status line and the
// search's progress, the pictures and the prompts. It announces every change by a signal; the
// main window composes the pages and panels and lets them follow those signals, so that no part of
// the window needs to know another.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/foundation/Settings.h"
#include "gui/model/CommandState.h"
#include "gui/model/HeroListModel.h"
#include "gui/model/ProgramData.h"
#include "gui/support/ImageLists.h"

class QWidget;

namespace tarvisk::gui {

class UserPrompts;

// Which of the lists a change replaces.
enum class ListKind { Heroes, Towns, Weeks };
struct ListKinds {
    bool Heroes = false;
    bool Towns = false;
    bool Weeks = false;
    static ListKinds All() { return {true, true, true}; }
    bool Has(ListKind kind) const;
};

class WindowModel : public QObject {
    Q_OBJECT
public:
    // The settings as start-up read them; the prompts the window asks the user through.
    WindowModel(SettingsStore settings, std::unique_ptr<UserPrompts> prompts, QObject* parent = nullptr);
    ~WindowModel() override;

    // ---- what the window holds ----
    ProgramData& Data() { return data_; }
    const ProgramData& Data() const { return data_; }
    bool DataLoaded() const { return state_.DataLoaded; }
    HeroListModel& Heroes() { return heroes_; }
    WindowImages& Images() { return images_; }
    UserPrompts& Prompts() { return *prompts_; }
    // The widget the messages and dialogs of the window's parts are centred on (the main window).
    QWidget* DialogParent() const { return dialogParent_; }
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

    // The settings in force; write them (WriteSettings) when they change. One that cannot be
    // written is told in the status line and stays in force.
    SettingsStore& Settings() { return settings_; }
    void WriteSettings();

    // ---- the reference data ----
    // Loaded data replaces the data loaded before: the lists (built with the old rules) go first,
    // whatever refers to the old data lets go of it (referenceDataGoing), then the new data is
    // taken and announced (referenceDataLoaded).
    void TakeOverReferenceData(ReferenceData loaded);

    // ---- the lists ----
    // Replaces the heroes, towns, weeks and game day (from a hero list file).
    void TakeOverLists(HeroListContents lists);
    // Replace one list (from the game); the others stay. Towns feed the scan panels as heroes do;
    // nullptr frees the list (a refresh).
    void TakeOverHeroes(std::unique_ptr<THeroArray> heroes);
    void TakeOverTowns(std::unique_ptr<TTownArray> towns);
    void TakeOverWeeks(std::unique_ptr<TWeekArray> weeks);
    // No lists, no date.
    void ClearAll();
    // The game day changed (or was told again): the window shows it anew.
    void GameDayTold() { emit gameDayChanged(data_.GameDay()); }

    // ---- what the commands are enabled by ----
    const WindowState& State() const { return state_; }
    // Changes the state; enablingChanged follows with what may be used now.
    void ChangeState(const std::function<void(WindowState&)>& change);
    // Announces the enabling again (a part of the window that enables by more than the state).
    void AnnounceEnabling() { emit enablingChanged(EnablingFor(state_)); }

    // ---- the status line and the progress bar ----
    void ShowStatus(const QString& text);
    const QString& StatusText() const { return status_; }
    // The progress bar in hundredths; 0 empties it.
    void ShowProgress(int percent) { emit progressChanged(percent); }
    // A message box with an OK button, over the main window.
    void ShowInfo(const QString& caption, const QString& text);

signals:
    void referenceDataLoaded();
    // Loaded data is about to replace the data loaded before: whatever refers to the old data's
    // entries or rules lets go of it now.
    void referenceDataGoing();
    // The lists of these kinds are about to go: whatever shows them lets go of them now.
    void listsGoing(tarvisk::gui::ListKinds kinds);
    // The lists of these kinds were replaced (any may now be missing).
    void listsReplaced(tarvisk::gui::ListKinds kinds);
    void gameDayChanged(int32_t gameDay);
    void enablingChanged(const tarvisk::gui::Enabling& enabling);
    void statusChanged(const QString& text);
    void progressChanged(int percent);

private:
    template <typename Replace>
    void ReplaceLists(ListKinds kinds, Replace replace, bool feedsPanels);

    ProgramData data_;
    WindowImages images_;
    HeroListModel heroes_;
    std::unique_ptr<UserPrompts> prompts_;
    QWidget* dialogParent_ = nullptr;
    SettingsStore settings_;
    WindowState state_;
    QString status_;
};

}  // namespace tarvisk::gui
