// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test game's stand-ins for the places in the game's code that a plugin redirects to itself.
//
// The real game passes its hero, town and date places in its own flow, and the plugin patches a
// jump into each so the game hands it the address it needs. The test game has no such code;
// instead it exports this table under the name "TestGameSiteTable". On every pass of its game
// loop, on its window thread, it sets each site's Registers to what the game's instruction at the
// place would see and calls the site's Redirect (when one is set) with the site's Context. A
// plugin built for the test game redirects a site by setting its Redirect, and may set Context to
// whatever it wants handed back (the plugin's 64-bit build hands itself the site).
//
// The plugin finds the places as in the game, by the version test and the signatures, which the
// test game keeps in its image; a site the game does not have (Present 0) has no signature there.
// The week routine's place holds its signature too, but 64-bit code cannot begin with those
// bytes: the plugin calls WeekRoutine where it found WeekPlace.
//
// Plain C layout, so a plugin of either bitness and any compiler can read it.

#include <cstdint>

extern "C" {

struct TestGameSite {
    std::int32_t Present;
    void (*Redirect)(void* context);
    void* Context;
    // Hero: ESI. Town: EDI. Date: EAX and ECX as the site's CALL [EAX + A8] leaves them.
    std::uint64_t Registers[2];
};

struct TestGameSites {
    std::uint32_t Size;  // sizeof(TestGameSites), for a plugin to check
    TestGameSite Hero;
    TestGameSite Town;
    TestGameSite Date;
    std::uint64_t WeekPlace;  // 0 when the game has no week routine
    // The object, the address of the 12-byte answer and the number of weeks asked for.
    std::uint32_t (*WeekRoutine)(std::uintptr_t object, std::uintptr_t answer, std::uintptr_t count);
};
}

// The export under which the test game's executable publishes its table.
inline constexpr char TestGameSitesExport[] = "TestGameSiteTable";
