// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that decides which commands and panels of the window can be used. The window
// keeps a WindowState up to date as things happen (data loaded, heroes taken over, a state
// selected in the tree, a search started) and applies what EnablingFor makes of it; a new rule
// is a new field of each struct and a line in EnablingFor.

namespace tarvisk::gui {

// What the program is doing, as far as the commands care.
struct WindowState {
    bool DataLoaded = false;         // the reference data has loaded
    bool PanelsFed = false;          // heroes or towns arrived (from a file or from the game)
    bool HeroesPresent = false;      // a hero list was taken over
    bool HeroStateSelected = false;  // a hero state (not a placeholder) is selected in the tree
    bool SearchRunning = false;      // a search walks (its own copy of) the tree
    bool GameLinked = false;         // the game is served: a refresh can ask it again
    // The game reported that it cannot find these; the panels stay off until the program ends.
    bool HeroScanFailed = false;
    bool TownScanFailed = false;
    bool WeekScanFailed = false;

    bool operator==(const WindowState&) const = default;
};

// What may be used in that state.
struct Enabling {
    bool Commands = false;  // the command menu and the tool bar as a whole
    bool LoadHeroes = false;
    bool SaveHeroes = false;
    bool SaveChain = false;
    bool Report = false;
    bool Refresh = false;
    // The panels the scans and hero lists feed.
    bool HeroPanels = false;  // skills, attributes, tree, chain, hero list, search group
    bool TownPanels = false;  // town list, mage guild, library
    bool WeekPanels = false;  // week grid
    bool ArmyPanels = false;  // hero list of the armies tab, armies, equipment, spell book

    bool operator==(const Enabling&) const = default;
};

Enabling EnablingFor(const WindowState& state);

}  // namespace tarvisk::gui
