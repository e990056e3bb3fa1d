#pragma once
// What the level-up rules look up again and again, computed once per reference database:
// the perks of each skill, the new-skill candidates of each class with their weights, and the
// perks that grant attribute points or cost an extra draw. Every list keeps database order, so
// the rules see exactly the candidates, in exactly the order, a full scan would give.

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Constants.h"

namespace tarvisk {

class TRefArray;
class TLinkItem;

// Attribute points a perk grants when taken, in internal attribute order.
using AttributePoints = std::array<int32_t, kAttributeCount>;

class LevelUpRules {
public:
    explicit LevelUpRules(const TRefArray& db);

    const TRefArray& Db() const noexcept { return *db_; }

    struct WeightedSkill {
        const TLinkItem* Entry;
        int32_t Weight;
    };
    // Skills (type "skill") the class may be offered by weight, in database order.
    const std::vector<WeightedSkill>& NewSkillCandidates(int heroClass) const noexcept;

    // Entries that are not skills and whose base skill is the given skill, in database order.
    const std::vector<const TLinkItem*>& PerksOf(int32_t skill) const noexcept;

    // The bonus a perk grants when taken, or nullptr.
    const AttributePoints* PerkAttributeBonus(int32_t perk) const noexcept;

    // Whether taking the perk costs one extra draw.
    bool CostsExtraDraw(int32_t perk) const noexcept;

private:
    struct PerkTraits {
        int8_t BonusRow = -1;
        bool ExtraDraw = false;
    };

    const TRefArray* db_;
    std::array<std::vector<WeightedSkill>, kClassTableSize> newSkills_;
    std::vector<std::vector<const TLinkItem*>> perksBySkill_;  // indexed by skill code
    std::vector<PerkTraits> traits_;                           // indexed by skill code
};

}  // namespace tarvisk
