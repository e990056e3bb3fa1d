// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on the demo world with its search panel, as the search panel's and the filter
// dialog's tests drive it: the panel, its group and the dialog, the hero page, the demo heroes,
// and the filter as the popup menus set it.

#include <QCheckBox>
#include <QColor>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/hero/HeroArray.h"
#include "core/refdata/RefArray.h"
#include "gui/herotab/HeroTab.h"
#include "gui/search/FilterDialog.h"
#include "gui/search/SearchGroup.h"
#include "gui/search/SearchPanel.h"
#include "tests/gui/WindowHarness.h"

namespace tarvisk::gui::test {

// The colour a label's text is drawn in.
inline QColor Colour(const QWidget* label) { return label->palette().color(label->foregroundRole()); }

class SearchWindowTest : public QObject {
protected:
    std::unique_ptr<WindowHarness> window_;
    SearchPanel& Panel() { return *(*window_)->findChild<SearchPanel*>(); }
    SearchGroup& Group() { return Panel().Group(); }
    // A control of the search group, found by its name as a player's tools would.
    template <typename Widget = QPushButton>
    Widget* Control(const char* name) {
        return Group().findChild<Widget*>(name);
    }
    FilterDialog& Dialog() { return Panel().Filter(); }
    HeroTab& Tab() { return (*window_)->HeroPage(); }
    const TRefArray& Db() { return *(*window_)->Data().Db; }
    THeroItem& Hero(int position) { return (*(*window_)->Data().Heroes())[position]; }
    int32_t Id(const char* name) { return Db().SkillCode(name); }

    // The hero at this position of the demo list is shown, its own node selected.
    void ShowHero(int position) {
        QVERIFY(Tab().SelectHero(position));
        QCOMPARE(Tab().SelectedState(), &Hero(position));
    }

    // Conditions as the tree's popup menus put them: marks of the shown hero's class, confirmed.
    void Mark(int32_t id, int masteryIndex, uint8_t state) {
        const int heroClass = Tab().ShownState()->HeroClass;
        Dialog().Bind(Db());
        Dialog().SetCurrentClass(heroClass);
        Panel().Filters().SetState(heroClass, id, masteryIndex, state);
        Dialog().Commit();
        if (!Control<QCheckBox>("chkFilter")->isChecked()) Control<QCheckBox>("chkFilter")->click();
    }

    // The filter templates' file as the player left it.
    void WriteSearchIni(const std::string& text) {
        std::filesystem::create_directories(SearchIniPath().parent_path());
        std::ofstream(SearchIniPath(), std::ios::binary) << text;
    }
};

}  // namespace tarvisk::gui::test
