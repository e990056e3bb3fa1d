// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/model/WindowModel.h"

#include "core/foundation/Errors.h"
#include "gui/support/ErrorTexts.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"

namespace tarvisk::gui {

bool ListKinds::Has(ListKind kind) const {
    switch (kind) {
        case ListKind::Heroes: return Heroes;
        case ListKind::Towns: return Towns;
        case ListKind::Weeks: return Weeks;
    }
    return false;
}

WindowModel::WindowModel(SettingsStore settings, std::unique_ptr<UserPrompts> prompts, QObject* parent)
    : QObject(parent), heroes_(images_.Picture), prompts_(std::move(prompts)), settings_(std::move(settings)) {}

WindowModel::~WindowModel() {
    // The rows let go of the heroes before the heroes go.
    heroes_.SetHeroes(nullptr);
}

void WindowModel::WriteSettings() {
    try {
        settings_.Write();
    } catch (const InputError& error) {
        ShowStatus(NoteText(error.Note()));
    }
}

void WindowModel::TakeOverReferenceData(ReferenceData loaded) {
    ClearAll();
    if (data_.Db) emit referenceDataGoing();
    data_.Db = std::move(loaded.Db);
    data_.Rules = std::move(loaded.Rules);
    data_.Db->SetImageLists(images_.Sinks());
    ChangeState([](WindowState& state) { state.DataLoaded = true; });
    emit referenceDataLoaded();
}

void WindowModel::TakeOverLists(HeroListContents lists) {
    ReplaceLists(
        ListKinds::All(), [&](HeroListContents& held) { held = std::move(lists); }, true);
}

void WindowModel::TakeOverHeroes(std::unique_ptr<THeroArray> heroes) {
    ReplaceLists(
        {.Heroes = true}, [&](HeroListContents& held) { held.Heroes = std::move(heroes); }, true);
}

void WindowModel::TakeOverTowns(std::unique_ptr<TTownArray> towns) {
    // Towns feed the scan panels as heroes do; freeing them (a refresh) does not.
    const bool feedsPanels = towns != nullptr;
    ReplaceLists(
        {.Towns = true}, [&](HeroListContents& held) { held.Towns = std::move(towns); }, feedsPanels);
}

void WindowModel::TakeOverWeeks(std::unique_ptr<TWeekArray> weeks) {
    ReplaceLists(
        {.Weeks = true}, [&](HeroListContents& held) { held.Weeks = std::move(weeks); }, false);
}

// What shows a replaced list lets go of it before it goes; what shows the others keeps it, its
// selections included.
template <typename Replace>
void WindowModel::ReplaceLists(ListKinds kinds, Replace replace, bool feedsPanels) {
    emit listsGoing(kinds);
    if (kinds.Heroes) heroes_.SetHeroes(nullptr);
    replace(data_.Lists);
    if (kinds.Heroes) heroes_.SetHeroes(data_.Heroes());
    emit listsReplaced(kinds);
    ChangeState([&](WindowState& state) {
        state.HeroesPresent = data_.Heroes() != nullptr;
        if (feedsPanels) state.PanelsFed = true;
    });
    GameDayTold();
}

void WindowModel::ClearAll() {
    emit listsGoing(ListKinds::All());
    heroes_.SetHeroes(nullptr);
    data_.Lists = HeroListContents{};
    data_.Scan().SetGameDay(scan::UnknownGameDay);
    emit listsReplaced(ListKinds::All());
    ChangeState([](WindowState& state) {
        state.HeroesPresent = false;
        state.PanelsFed = false;
    });
    GameDayTold();
}

void WindowModel::ChangeState(const std::function<void(WindowState&)>& change) {
    change(state_);
    AnnounceEnabling();
}

void WindowModel::ShowStatus(const QString& text) {
    status_ = text;
    emit statusChanged(text);
}

void WindowModel::ShowInfo(const QString& caption, const QString& text) {
    prompts_->Info(dialogParent_, caption, text);
}

}  // namespace tarvisk::gui
