#include "hero/LevelUpRules.h"

#include <string_view>

#include "refdata/RefArray.h"

namespace tarvisk {

namespace {

// Perks recognised by their catalogue name that grant attribute points when taken
// (Defence, Offence, Knowledge, Spellpower).
struct BonusRow {
    std::string_view Name;
    AttributePoints Points;
};
constexpr std::array<BonusRow, 8> kPerkAttributeBonus = {{
    {"HERO_SKILL_MASTER_OF_SECRETS", {0, 0, 0, 2}},
    {"HERO_SKILL_INSIGHTS", {0, 0, 0, 2}},
    {"HERO_SKILL_ACADEMY_AWARD", {0, 0, 0, 2}},
    {"HERO_SKILL_STUDENT_AWARD", {0, 0, 2, 0}},
    {"HERO_SKILL_CASTER_CERTIFICATE", {0, 0, 0, 2}},
    {"HERO_SKILL_LORD_OF_UNDEAD", {0, 0, 1, 0}},
    {"HERO_SKILL_SECRETS_OF_DESTRUCTION", {0, 0, 2, 0}},
    {"HERO_SKILL_SEAL_OF_PROTECTION", {2, 0, 0, 0}},
}};

// Perks whose taking consumes one extra draw of the generator.
constexpr std::array<std::string_view, 2> kExtraDrawPerks = {"HERO_SKILL_INSIGHTS",
                                                            "HERO_SKILL_SECRETS_OF_DESTRUCTION"};

}  // namespace

LevelUpRules::LevelUpRules(const TRefArray& db) : db_(&db) {
    const int32_t count = db.SkillCount();
    perksBySkill_.resize(count);
    traits_.resize(count);

    for (const auto& entry : db.SkillEntries()) {
        if (entry->SkillType == Codes().SkillType) {
            for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
                if (int32_t w = entry->ClassProb(c); w != 0) newSkills_[c].push_back({entry.get(), w});
        } else if (entry->BasicSkillID >= 0 && entry->BasicSkillID < count) {
            perksBySkill_[entry->BasicSkillID].push_back(entry.get());
        }
    }

    // The rules recognise perks by the catalogue name of the chosen code.
    for (int32_t code = 0; code < count; ++code) {
        const std::string ident = db.SkillIdent(code);
        for (size_t row = 0; row < kPerkAttributeBonus.size(); ++row) {
            if (kPerkAttributeBonus[row].Name == ident) {
                traits_[code].BonusRow = static_cast<int8_t>(row);
                break;
            }
        }
        for (auto name : kExtraDrawPerks)
            if (name == ident) traits_[code].ExtraDraw = true;
    }
}

const std::vector<LevelUpRules::WeightedSkill>& LevelUpRules::NewSkillCandidates(int heroClass) const noexcept {
    static const std::vector<WeightedSkill> none;
    return IsHeroClass(heroClass) ? newSkills_[heroClass] : none;
}

const std::vector<const TLinkItem*>& LevelUpRules::PerksOf(int32_t skill) const noexcept {
    static const std::vector<const TLinkItem*> none;
    return skill >= 0 && skill < static_cast<int32_t>(perksBySkill_.size()) ? perksBySkill_[skill] : none;
}

const AttributePoints* LevelUpRules::PerkAttributeBonus(int32_t perk) const noexcept {
    if (perk < 0 || perk >= static_cast<int32_t>(traits_.size()) || traits_[perk].BonusRow < 0) return nullptr;
    return &kPerkAttributeBonus[traits_[perk].BonusRow].Points;
}

bool LevelUpRules::CostsExtraDraw(int32_t perk) const noexcept {
    return perk >= 0 && perk < static_cast<int32_t>(traits_.size()) && traits_[perk].ExtraDraw;
}

}  // namespace tarvisk
