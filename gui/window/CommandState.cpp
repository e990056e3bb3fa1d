// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window/CommandState.h"

namespace tarvisk::gui {

Enabling EnablingFor(const WindowState& s) {
    Enabling e;
    // While a search runs, only its stop button and what it does not touch stay usable.
    e.Commands = !s.SearchRunning;
    e.LoadHeroes = s.DataLoaded;
    e.SaveHeroes = s.HeroesPresent;
    e.Report = s.HeroesPresent;
    e.SaveChain = s.HeroStateSelected;
    e.Refresh = s.HeroesPresent && s.GameLinked;
    e.HeroPanels = s.PanelsFed && !s.HeroScanFailed;
    e.TownPanels = s.PanelsFed && !s.TownScanFailed && !s.SearchRunning;
    e.WeekPanels = s.PanelsFed && !s.WeekScanFailed;
    e.ArmyPanels = s.PanelsFed;
    e.Browse = !s.SearchRunning;
    return e;
}

}  // namespace tarvisk::gui
