// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the level-up rules look up again and again, computed once per reference database:
// the perks of each skill, the new-skill candidates of each class with their weights, and the
// perks that grant attribute points or cost an extra draw. Every list keeps database order, so
// the rules see exactly the candidates, in exactly the order, a full scan would give.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/refdata/LinkItem.h"

namespace tarvisk {

class TRefArray;
class TLinkItem;

// Attribute points a perk grants when taken, in internal attribute order.
using AttributePoints = std::array<int32_t, kAttributeCount>;

// Receives the generator's trace lines when one is wanted (tests, diagnostics). Without a sink
// no trace text is composed at all.
using TraceSink = std::function<void(std::string_view)>;

// Computed once when the database has loaded and read-only afterwards: its const operations are
// safe to call from several threads at once (the window's and a search's). A trace sink is
// called on every thread that draws offers with these rules, so it must be safe for that.
class LevelUpRules {
public:
    explicit LevelUpRules(const TRefArray& db, TraceSink trace = {});

    const TRefArray& Db() const noexcept { return *db_; }
    // The database's codes, at hand for the rules.
    const GameCodes& Codes() const noexcept { return codes_; }
    // Where the generator's trace goes; empty: nowhere, and nothing is composed.
    const TraceSink& Trace() const noexcept { return trace_; }

    // A class's attribute weights in internal order, and their sum taken wide.
    struct AttributeWeights {
        std::array<int32_t, kAttributeCount> Weights{};
        int64_t Total = 0;
    };
    // For a class 1..8.
    const AttributeWeights& AttributeWeightsOf(int heroClass) const noexcept { return attributeWeights_[heroClass]; }

    struct WeightedSkill {
        const TLinkItem* Entry;
        int32_t Weight;
        int32_t Id;       // Entry->ID, at hand
        bool ClassSkill;  // TRefArray::IsClassSkill (*Entry), at hand
    };
    // Skills (type "skill") the class may be offered by weight, in database order.
    const std::vector<WeightedSkill>& NewSkillCandidates(int heroClass) const noexcept;

    // Entries that are not skills and whose base skill is the given skill, in database order.
    const std::vector<const TLinkItem*>& PerksOf(int32_t skill) const noexcept;

    // The bonus a perk grants when taken, or nullptr.
    const AttributePoints* PerkAttributeBonus(int32_t perk) const noexcept;

    // Whether taking the perk costs one extra draw.
    bool CostsExtraDraw(int32_t perk) const noexcept;

    // An entry's prerequisites for a hero of one class, flattened once: either a fixed answer or
    // the dependencies that must all be taken (those that can never count as missing -- none or
    // unknown ids -- are left out). Gives the same answer as THeroItem::PrerequisitesMet.
    enum class PrerequisiteVerdict : int8_t { Never, Always, WhenAllTaken };
    struct Dependency {
        int32_t Id;
        bool Unique;  // an ultimate ability: taken when it is the hero's; otherwise in a perk place
    };
    struct Prerequisites {
        PrerequisiteVerdict Verdict = PrerequisiteVerdict::Never;
        uint32_t First = 0;  // into Dependencies()
        uint32_t Count = 0;
    };
    // nullptr for a class outside 1..8 or an entry that is not the database's entry of its code.
    const Prerequisites* PrerequisitesOf(const TLinkItem& entry, int heroClass) const noexcept {
        if (!IsHeroClass(heroClass) || static_cast<uint32_t>(entry.ID) >= prerequisites_.size() ||
            skillAt_[static_cast<uint32_t>(entry.ID)] != &entry)
            return nullptr;
        return &prerequisites_[static_cast<uint32_t>(entry.ID)][heroClass];
    }
    const Dependency& DependencyAt(uint32_t index) const noexcept { return dependencies_[index]; }

    // The perks of a skill (as PerksOf, same order) that a hero of the class could ever unlock:
    // those whose prerequisites can hold for the class, each with its flattened prerequisites.
    // Empty for a class outside 1..8 (ask PerksOf then).
    struct UnlockCandidate {
        int32_t Id;  // Entry->ID, at hand
        const TLinkItem* Entry;
        const Prerequisites* Prereq;
        bool Unique;
    };
    // Whether some entry is not the database's entry of its own id (two entries with one id, or
    // an id beyond the list): damaged data, for which the fast paths take extra care.
    bool EntriesShareIds() const noexcept { return entriesShareIds_; }

    const std::vector<UnlockCandidate>& UnlockCandidates(int32_t skill, int heroClass) const noexcept {
        if (!IsHeroClass(heroClass) || static_cast<uint32_t>(skill) >= unlockCandidates_.size()) return noCandidates_;
        return unlockCandidates_[static_cast<uint32_t>(skill)][heroClass];
    }

    // The places in UnlockCandidates (skill, class) of its ultimate abilities, in the same order.
    const std::vector<uint32_t>& UniqueCandidatePlaces(int32_t skill, int heroClass) const noexcept {
        if (!IsHeroClass(heroClass) || static_cast<uint32_t>(skill) >= uniqueCandidatePlaces_.size()) return noPlaces_;
        return uniqueCandidatePlaces_[static_cast<uint32_t>(skill)][heroClass];
    }

    // An unlock candidate by its place: UnlockCandidates (Skill, class) [Index].
    struct CandidateRef {
        int32_t Skill;
        uint32_t Index;
    };
    // The unlock candidates of a class whose prerequisites name the id: taking it can make them
    // available. Empty for a class outside 1..8 or an id without such candidates.
    const std::vector<CandidateRef>& DependentsOf(int32_t id, int heroClass) const noexcept {
        if (!IsHeroClass(heroClass) || static_cast<uint32_t>(id) >= dependents_.size()) return noDependents_;
        return dependents_[static_cast<uint32_t>(id)][heroClass];
    }
    // Whether the id is among the requirements of an ultimate ability that a hero of the class
    // could unlock (one of its unlock candidates): holding it at mastery 3 (a skill) or taking it
    // (anything else) can make that ability available. False for a class outside 1..8.
    bool IsUltimateRequirement(int32_t id, int heroClass) const noexcept {
        return IsHeroClass(heroClass) && static_cast<uint32_t>(id) < ultimateRequirement_.size() &&
               ultimateRequirement_[static_cast<uint32_t>(id)][heroClass];
    }

private:
    struct PerkTraits {
        int8_t BonusRow = -1;
        bool ExtraDraw = false;
    };

    const TRefArray* db_;
    GameCodes codes_;
    TraceSink trace_;
    std::array<AttributeWeights, kClassTableSize> attributeWeights_;
    std::array<std::vector<WeightedSkill>, kClassTableSize> newSkills_;
    std::vector<std::vector<const TLinkItem*>> perksBySkill_;                // indexed by skill code
    std::vector<PerkTraits> traits_;                                         // indexed by skill code
    std::vector<std::array<Prerequisites, kClassTableSize>> prerequisites_;  // by skill code, class
    std::vector<Dependency> dependencies_;
    std::vector<const TLinkItem*> skillAt_;  // the database's entry of each code, at hand
    std::vector<UnlockCandidate> noCandidates_;
    bool entriesShareIds_ = false;
    std::vector<std::array<std::vector<UnlockCandidate>, kClassTableSize>> unlockCandidates_;  // by skill code
    std::vector<std::array<std::vector<uint32_t>, kClassTableSize>> uniqueCandidatePlaces_;    // by skill code
    std::vector<uint32_t> noPlaces_;
    std::vector<std::array<std::vector<CandidateRef>, kClassTableSize>> dependents_;  // by code
    std::vector<CandidateRef> noDependents_;
    std::vector<std::array<bool, kClassTableSize>> ultimateRequirement_;  // by code, class

    void FlattenPrerequisites();
};

}  // namespace tarvisk
