// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/FilterMenus.h"

#include <QAction>
#include <QMenu>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "core/search/ClassFilters.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/Pictures.h"
#include "gui/support/QtText.h"
#include "gui/support/WindowTexts.h"

namespace tarvisk::gui {

namespace {}  // namespace

FilterChoice FilterChoiceOf(const THeroItem& state) {
    return {state.Choice, state.MasteryIndexOf(state.Choice), state.HeroClass};
}

FilterMenus::FilterMenus(SearchPanel& panel, const ClassFilters& filters)
    : QObject(&panel), panel_(panel), filters_(filters) {}

void FilterMenus::AddTo(QMenu& menu, std::function<const THeroItem*()> selected, bool withPictures,
                        const char* prefix) {
    const FilterItems items = AddItems(menu, withPictures, prefix);
    items_.push_back(items);
    connect(&menu, &QMenu::aboutToShow, this, [this, items, selected] { PrepareFilterMenu(selected(), items); });
    connect(items.Wanted, &QAction::triggered, this, [this, selected] { panel_.AddToFilter(selected(), MustHave); });
    connect(items.Unwanted, &QAction::triggered, this,
            [this, selected] { panel_.AddToFilter(selected(), MustNotHave); });
    connect(items.Neutral, &QAction::triggered, this,
            [this, selected] { panel_.AddToFilter(selected(), NoCondition); });
}

// The items come first in the menu, before what is there already (the tree's collapse items).
FilterItems FilterMenus::AddItems(QMenu& menu, bool withPictures, const char* prefix) {
    QAction* before = menu.actions().value(0);
    const auto item = [&](const char* kind, const char* builtIn, MarkPicture picture) {
        auto* action = new QAction(QString::fromUtf8(builtIn), &menu);
        action->setObjectName(QString(prefix) + kind);
        if (withPictures) action->setIcon(MarkIcon(picture));
        action->setEnabled(false);
        menu.insertAction(before, action);
        return action;
    };
    FilterItems items;
    items.Wanted = item("Check", "Обязательно взять", MarkPicture::Wanted);
    items.Unwanted = item("UnCheck", "Не брать", MarkPicture::Unwanted);
    items.Neutral = item("Gray", "Удалить из фильтра", MarkPicture::Neutral);
    return items;
}

void FilterMenus::PrepareFilterMenu(const THeroItem* state, const FilterItems& items) {
    // Each item says what it does, with or without its picture.
    const QString mustHave = LangQ(WindowText::FilterMustHave), mustNotHave = LangQ(WindowText::FilterMustNotHave);
    items.Wanted->setText(mustHave);
    items.Unwanted->setText(mustNotHave);
    items.Neutral->setText(LangQ(WindowText::RemoveFromFilter));
    for (QAction* action : {items.Wanted, items.Unwanted, items.Neutral}) action->setEnabled(false);

    const TRefArray* db = panel_.Db();
    // While a search runs the tree and the chain stay readable; the filter waits, as the search
    // group does.
    if (!state || !db || IsNone(state->Choice) || panel_.Running()) return;
    const FilterChoice choice = FilterChoiceOf(*state);
    const TLinkItem* entry = db->Skill(choice.Id);
    const QString name = " [" + (entry ? ToQ(entry->NameAt(choice.MasteryIndex)) : QString()) + "]";

    const bool unwanted = filters_.HasState(choice.HeroClass, choice.Id, choice.MasteryIndex, MustNotHave);
    const bool wanted = filters_.HasState(choice.HeroClass, choice.Id, choice.MasteryIndex, MustHave);
    if (!unwanted) {
        items.Unwanted->setText(mustNotHave + name);
        items.Unwanted->setEnabled(true);
    }
    if (!wanted) {
        items.Wanted->setText(mustHave + name);
        items.Wanted->setEnabled(true);
    }
    if (wanted || unwanted) {
        items.Neutral->setText(LangQ(WindowText::RemoveFromFilter) + name);
        items.Neutral->setEnabled(true);
    }
}

}  // namespace tarvisk::gui
