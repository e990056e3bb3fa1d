#pragma once
// The test game's stand-ins for the places in the game's code that a plugin redirects to itself.
//
// The real game passes its hero, town and date places in its own flow, and the plugin patches a
// jump into each so the game hands it the address it needs. The test game has no such code;
// instead it exports this table under the name "TestGameSiteTable". On every pass of its game
// loop, on its window thread, it calls each site's Redirect (when one is set) with the site's
// Context. A plugin built for the test game redirects a site by setting its Redirect, and may
// set Context to whatever it wants handed back (for example a model of the game's memory of its
// own). A site whose Present is 0 stands for a place the plugin's search cannot find.
//
// Plain C layout, so a plugin of either bitness and any compiler can read it.

#include <cstdint>

extern "C" {

struct TestGameSite {
    std::int32_t Present;
    void (*Redirect)(void* context);
    void* Context;
};

struct TestGameSites {
    std::uint32_t Size;  // sizeof(TestGameSites), for a plugin to check
    TestGameSite Hero;
    TestGameSite Town;
    TestGameSite Date;
};
}

// The export under which the test game's executable publishes its table.
inline constexpr char TestGameSitesExport[] = "TestGameSiteTable";
