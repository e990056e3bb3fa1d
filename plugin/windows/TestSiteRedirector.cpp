// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/windows/TestSiteRedirector.h"

namespace tarvisk::plugin {

bool TestSiteRedirector::Install(PlaceKind kind, GameAddr) {
    if (table_ == nullptr || kind == PlaceKind::Week) return false;
    TestGameSite* sites[] = {&table_->Hero, &table_->Town, &table_->Date};
    TestGameSite& redirected = *sites[static_cast<int>(kind)];
    redirected.Context = &redirected;
    redirected.Redirect = entries_[static_cast<int>(kind)];
    return true;
}

TestGameSites* FindTestSites() {
    auto* table = reinterpret_cast<TestGameSites*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), TestGameSitesExport)));
    return table != nullptr && table->Size == sizeof(TestGameSites) ? table : nullptr;
}

}  // namespace tarvisk::plugin
