#include "TestSites.h"

#include "TestSiteRedirector.h"

namespace tarvisk::plugin {

bool TestSiteRedirector::Install(PlaceKind kind, GameAddr site)
{
    if (table_ == nullptr || kind == PlaceKind::Week)
        return false;
    TarviskTestRedirect* redirects[] = {&table_->hero, &table_->town, &table_->date};
    TarviskTestRedirect& redirect = *redirects[static_cast<int>(kind)];
    redirect.enter = entries_[static_cast<int>(kind)];
    redirect.site = site;
    return true;
}

TarviskTestSiteTable* FindTestSites()
{
    auto* table = reinterpret_cast<TarviskTestSiteTable*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), TarviskTestSitesExport)));
    return table != nullptr && table->size == sizeof(TarviskTestSiteTable) ? table : nullptr;
}

}  // namespace tarvisk::plugin
