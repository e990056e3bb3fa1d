// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/Usability.h"

#include "core/foundation/Constants.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

std::vector<std::string> MissingEssentials(const TRefArray& refs) {
    std::vector<std::string> missing;
    if (refs.Catalogue().Entries(TypeTable::SkillID).empty() || refs.Catalogue().Entries(TypeTable::HeroClass).empty())
        missing.push_back("the type catalogue (types.xml) has no skills or no hero classes");
    if (refs.SkillEntries().empty()) missing.push_back("the skill table (Skills.xdb) has no entries");
    return missing;
}

std::vector<std::string> MissingForPredictions(const TRefArray& refs) {
    std::vector<std::string> missing = MissingEssentials(refs);
    bool attributeWeights = false;
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
        for (int slot = 0; slot < kAttributeCount; ++slot) attributeWeights |= refs.AttrProb(c, slot) != 0;
    bool skillWeights = false;
    for (const auto& entry : refs.SkillEntries()) skillWeights |= !entry->Classes.empty();
    if (!attributeWeights || !skillWeights)
        missing.push_back("the hero-class table (HeroClass.xdb) gives no attribute or skill weights");
    return missing;
}

}  // namespace tarvisk
