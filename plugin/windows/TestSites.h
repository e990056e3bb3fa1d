#pragma once
// Test only: how the plugin's 64-bit test build meets a 64-bit test game.
//
// The 32-bit plugin redirects the game's sites with jumps into 32-bit stubs; a 64-bit test game
// cannot run those. Such a test game exports this table as "TarviskTestSites" instead. Where the
// 32-bit plugin would write its jumps, the test build writes the resolved site and the entry that
// stands for the site's stub; whenever the test game's own flow passes a site whose entry is set,
// it calls the entry with the registers the game's instruction would see there:
// - hero: ESI (the entry takes ESI + 5C, as the stub does);
// - town: EDI (the entry does LEA ECX, [EDI - 174] first, as the stub does);
// - date: EAX and ECX as the test game's own CALL [EAX + A8] left them.
// The sites are found as in the game: by the version test and the signatures, which the test game
// keeps in its image. The week routine cannot begin with its signature in 64-bit code, so the test
// game names the routine that answers for the place where it keeps the week signature.
//
// Everything the plugin reads must lie below 4 GiB, as in the 32-bit game (link the test game with
// a low image base). A member routine is a plain function taking the object, then the stack
// arguments in order, and returning a 32-bit value.

#include <cstdint>

extern "C" {

struct TarviskTestRedirect {
    std::uint64_t site;  // set by the plugin: the site it resolved; 0 until redirected
    void (*enter)(std::uint64_t first, std::uint64_t second);  // set by the plugin
};

struct TarviskTestSiteTable {
    std::uint32_t size;  // sizeof (TarviskTestSiteTable), set by the test game
    TarviskTestRedirect hero;
    TarviskTestRedirect town;
    TarviskTestRedirect date;
    std::uint64_t weekPlace;  // where the test game keeps the week routine's signature
    std::uint32_t (*weekRoutine)(std::uintptr_t object, std::uintptr_t answer, std::uintptr_t count);
};

}  // extern "C"

// The name a test game exports its table under.
inline constexpr char TarviskTestSitesExport[] = "TarviskTestSites";
