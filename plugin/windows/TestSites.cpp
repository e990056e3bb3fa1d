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

TarviskTestSites* FindTestSites()
{
    auto* table = reinterpret_cast<TarviskTestSites*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "TarviskTestSites")));
    return table != nullptr && table->size == sizeof(TarviskTestSites) ? table : nullptr;
}

}  // namespace tarvisk::plugin
