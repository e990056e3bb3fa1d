// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test only (64-bit build): redirects by setting the sites of the test game's table
// (windows/testgame/TestGameSites.h). The entries stand for the hero, town and date stubs and read
// the registers the test game puts into the site.

#include <windows.h>

#include <array>

#include "plugin/logic/Redirects.h"
#include "windows/testgame/TestGameSites.h"

namespace tarvisk::plugin {

class TestSiteRedirector : public Redirector {
public:
    using Entry = void (*)(void* site);
    TestSiteRedirector(TestGameSites* table, std::array<Entry, 3> entries) : table_(table), entries_(entries) {}
    bool Install(PlaceKind kind, GameAddr site) override;

private:
    TestGameSites* table_;
    std::array<Entry, 3> entries_;
};

// The table the game's executable exports, or nothing.
TestGameSites* FindTestSites();

}  // namespace tarvisk::plugin
