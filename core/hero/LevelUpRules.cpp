// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/LevelUpRules.h"

#include <string_view>

#include "core/hero/PerkRules.h"
#include "core/refdata/RefArray.h"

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

LevelUpRules::LevelUpRules(const TRefArray& db, TraceSink trace)
    : db_(&db), codes_(db.Codes()), trace_(std::move(trace)) {
    const int32_t count = db.SkillCount();
    perksBySkill_.resize(count);
    traits_.resize(count);

    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        for (int k = 0; k < kAttributeCount; ++k) {
            attributeWeights_[c].Weights[k] = db.AttrProb(c, k);
            attributeWeights_[c].Total += attributeWeights_[c].Weights[k];
        }
    }

    for (const auto& entry : db.SkillEntries()) {
        if (entry->SkillType == codes_.SkillType) {
            for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
                if (int32_t w = entry->ClassProb(c); w != 0)
                    newSkills_[c].push_back({entry.get(), w, entry->ID, TRefArray::IsClassSkill(*entry)});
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
    FlattenPrerequisites();
}

void LevelUpRules::FlattenPrerequisites() {
    const GameCodes& codes = codes_;
    prerequisites_.resize(db_->SkillCount());
    for (int32_t code = 0; code < db_->SkillCount(); ++code) skillAt_.push_back(db_->Skill(code));
    for (const auto& entry : db_->SkillEntries())
        if (!IsNone(entry->ID) && db_->Skill(entry->ID) != entry.get()) entriesShareIds_ = true;
    for (int32_t code = 0; code < db_->SkillCount(); ++code) {
        const TLinkItem& entry = *db_->Skill(code);
        for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
            Prerequisites& p = prerequisites_[code][c];
            p.First = static_cast<uint32_t>(dependencies_.size());
            // The rule itself, asked with no dependency missing, tells whether the prerequisites
            // can ever hold, and meets every dependency on the way.
            const bool possible = PrerequisitesMet(entry, c, codes, [&](int32_t dependency) {
                // A none or unknown dependency never counts as missing.
                const TLinkItem* d = IsNone(dependency) ? nullptr : db_->Skill(dependency);
                if (d) dependencies_.push_back({dependency, d->SkillType == codes.UniqueType});
                return false;
            });
            p.Count = static_cast<uint32_t>(dependencies_.size()) - p.First;
            p.Verdict = !possible                    ? PrerequisiteVerdict::Never
                        : entry.Requirements.empty() ? PrerequisiteVerdict::Always
                                                     : PrerequisiteVerdict::WhenAllTaken;
        }
    }

    // A perk is never unlocked when it has no id, or its prerequisites can never hold for the class.
    unlockCandidates_.resize(perksBySkill_.size());
    for (size_t skill = 0; skill < perksBySkill_.size(); ++skill) {
        for (const TLinkItem* perk : perksBySkill_[skill]) {
            if (IsNone(perk->ID)) continue;
            for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
                const Prerequisites* p = PrerequisitesOf(*perk, c);
                if (p && p->Verdict == PrerequisiteVerdict::Never) continue;
                unlockCandidates_[skill][c].push_back({perk->ID, perk, p, perk->SkillType == codes.UniqueType});
            }
        }
    }

    uniqueCandidatePlaces_.resize(unlockCandidates_.size());
    for (size_t skill = 0; skill < unlockCandidates_.size(); ++skill)
        for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c)
            for (uint32_t k = 0; k < unlockCandidates_[skill][c].size(); ++k)
                if (unlockCandidates_[skill][c][k].Unique) uniqueCandidatePlaces_[skill][c].push_back(k);

    // Who depends on whom, for the unlocked perks that one choice can change.
    dependents_.resize(prerequisites_.size());
    for (size_t skill = 0; skill < unlockCandidates_.size(); ++skill) {
        for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
            const std::vector<UnlockCandidate>& candidates = unlockCandidates_[skill][c];
            for (uint32_t k = 0; k < candidates.size(); ++k) {
                const Prerequisites* p = candidates[k].Prereq;
                if (!p) continue;
                for (uint32_t i = 0; i < p->Count; ++i) {
                    std::vector<CandidateRef>& list =
                        dependents_[static_cast<uint32_t>(dependencies_[p->First + i].Id)][c];
                    if (list.empty() || list.back().Skill != static_cast<int32_t>(skill) || list.back().Index != k)
                        list.push_back({static_cast<int32_t>(skill), k});
                }
            }
        }
    }
    // An ultimate ability asks for the requirements of the class it belongs to, whichever class
    // the hero is of.
    ultimateRequirement_.assign(prerequisites_.size(), {});
    for (size_t skill = 0; skill < unlockCandidates_.size(); ++skill) {
        for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
            for (uint32_t k : uniqueCandidatePlaces_[skill][c]) {
                const int32_t owner = db_->UltimateClassOf(unlockCandidates_[skill][c][k].Id);
                if (!IsHeroClass(owner)) continue;  // never available
                for (const TLinkItem* required : db_->UltimateRequirements(owner))
                    if (!IsNone(required->ID) && static_cast<uint32_t>(required->ID) < ultimateRequirement_.size())
                        ultimateRequirement_[static_cast<uint32_t>(required->ID)][c] = true;
            }
        }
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
