// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/model/CommandState.h"

namespace tarvisk::gui {

Enabling EnablingFor(const WindowState& s) {
    Enabling e;
    // A search walks a copy of the selected node on a worker: the window stays readable while it
    // runs (the tree, the hero list, the chain, the pages); the search group's own controls are
    // the search panel's. The commands that would replace the heroes or the data under it wait.
    e.Commands = !s.SearchRunning;
    e.LoadHeroes = s.DataLoaded;
    e.SaveHeroes = s.HeroesPresent;
    e.Report = s.HeroesPresent;
    e.SaveChain = s.HeroStateSelected;
    e.Refresh = s.HeroesPresent && s.GameLinked;
    e.HeroPanels = s.PanelsFed && !s.HeroScanFailed;
    e.TownPanels = s.PanelsFed && !s.TownScanFailed;
    e.WeekPanels = s.PanelsFed && !s.WeekScanFailed;
    e.ArmyPanels = s.PanelsFed;
    return e;
}

}  // namespace tarvisk::gui
