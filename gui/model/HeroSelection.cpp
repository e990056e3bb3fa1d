// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/model/HeroSelection.h"

#include "core/hero/HeroItem.h"

namespace tarvisk::gui {

int HeroSelection::ShownLevel() const { return shown_ ? shown_->HeroLevel : -1; }

void HeroSelection::Set(const THeroItem* hero, const THeroItem* shown, THeroItem* selected, bool placeholder) {
    hero_ = hero;
    shown_ = shown;
    selected_ = selected;
    placeholder_ = placeholder;
    emit changed();
}

}  // namespace tarvisk::gui
