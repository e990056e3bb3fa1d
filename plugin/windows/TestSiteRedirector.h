#pragma once
// Test only (64-bit build): redirects by filling a test game's site table (see TestSites.h).

#include <windows.h>

#include <array>

#include "TestSites.h"
#include "plugin/logic/Redirects.h"

namespace tarvisk::plugin {

class TestSiteRedirector : public Redirector {
public:
    using Entry = void (*)(std::uint64_t, std::uint64_t);
    // `entries` stand for the hero, town and date stubs.
    TestSiteRedirector(TarviskTestSiteTable* table, std::array<Entry, 3> entries) : table_(table), entries_(entries) {}
    bool Install(PlaceKind kind, GameAddr site) override;

private:
    TarviskTestSiteTable* table_;
    std::array<Entry, 3> entries_;
};

// The table the game's executable exports, or nothing.
TarviskTestSiteTable* FindTestSites();

}  // namespace tarvisk::plugin
