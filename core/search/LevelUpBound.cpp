// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/LevelUpBound.h"

#include <algorithm>
#include <array>

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/LinkItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

bool PerkPlaced(const THeroItem& node, int32_t perk) noexcept {
    for (const SkillSlot& slot : node.Skills)
        for (int p = 0; p < kPerkPlaces; ++p)
            if (slot[kFirstPerkPlace + p] == perk) return true;
    return false;
}

int PlacedPerkCount(const SkillSlot& slot) noexcept {
    int count = 0;
    for (int p = 0; p < kPerkPlaces; ++p)
        if (!IsNone(slot[kFirstPerkPlace + p])) ++count;
    return count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The needs of a search, laid out once

LevelUpBound::LevelUpBound(const LevelUpRules& rules, int heroClass, int32_t targetId, int targetMasteryIndex,
                           const TMemArray& conditions)
    : rules_(&rules), heroClass_(heroClass) {
    const TRefArray& db = rules.Db();
    const GameCodes& codes = rules.Codes();
    // A match took the target at the target mastery: a skill it raised to exactly that mastery, a
    // perk it placed or an ability it made its own (those have mastery index 0 only).
    if (const TLinkItem* target = IsNone(targetId) ? nullptr : db.Skill(targetId)) {
        const bool skill = target->SkillType == codes.SkillType;
        if (skill ? targetMasteryIndex < 0 || targetMasteryIndex >= kMaxMastery : targetMasteryIndex != 0) {
            never_ = true;
        } else if (skill) {
            AddRoot(MasteryNeed(targetId, static_cast<uint8_t>(targetMasteryIndex + 1), true, true));
        } else {
            const uint32_t need = target->SkillType == codes.UniqueType ? UltimateNeed(targetId) : PerkNeed(targetId);
            needs_[need].Target = true;
            AddRoot(need);
        }
    }
    // A wanted entry is held at the match: a skill at exactly its mastery, a perk or an ability taken.
    for (const TFilterRow& c : conditions) {
        if (c.State != MustHave || !c.Entry || IsNone(c.Entry->ID) || db.Skill(c.Entry->ID) != c.Entry) continue;
        const int32_t id = c.Entry->ID;
        if (c.Entry->SkillType == codes.SkillType) {
            if (c.LevelIndex >= 0 && c.LevelIndex < kMaxMastery)
                AddRoot(MasteryNeed(id, static_cast<uint8_t>(c.LevelIndex + 1), true, false));
            else if (c.LevelIndex == -1) AddRoot(MasteryNeed(id, 1, false, false));  // held at any mastery
        } else {
            AddRoot(c.Entry->SkillType == codes.UniqueType ? UltimateNeed(id) : PerkNeed(id));
        }
    }
    tooLarge_ = needs_.size() > kMostNeeds || skills_.size() > kMostSkills;
}

int LevelUpBound::SkillIndex(int32_t skill) {
    if (IsNone(skill) || !rules_->Db().Skill(skill)) return -1;
    const auto known = std::find(skills_.begin(), skills_.end(), skill);
    if (known != skills_.end()) return static_cast<int>(known - skills_.begin());
    skills_.push_back(skill);
    return static_cast<int>(skills_.size()) - 1;
}

uint32_t LevelUpBound::MasteryNeed(int32_t skill, uint8_t mastery, bool exact, bool raised) {
    Need need;
    need.What = Kind::Mastery;
    need.Id = skill;
    need.Skill = SkillIndex(skill);
    need.Mastery = mastery;
    need.Exact = exact;
    need.Raised = raised;
    need.First = static_cast<uint32_t>(requirements_.size());
    needs_.push_back(need);
    return static_cast<uint32_t>(needs_.size()) - 1;
}

uint32_t LevelUpBound::PerkNeed(int32_t perk) {
    for (uint32_t k = 0; k < needs_.size(); ++k)
        if (needs_[k].What == Kind::Perk && needs_[k].Id == perk) return k;
    const TLinkItem& entry = *rules_->Db().Skill(perk);
    const uint32_t index = static_cast<uint32_t>(needs_.size());
    Need need;
    need.What = Kind::Perk;
    need.Id = perk;
    need.Skill = SkillIndex(entry.BasicSkillID);
    needs_.push_back(need);  // before its prerequisites: a cycle among them ends here

    // Offered only with every dependency of its prerequisites for the class taken.
    std::vector<uint32_t> required;
    if (const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(entry, heroClass_)) {
        using Verdict = LevelUpRules::PrerequisiteVerdict;
        needs_[index].Offerable = p->Verdict != Verdict::Never;
        for (uint32_t i = 0; i < p->Count; ++i) {
            const LevelUpRules::Dependency& d = rules_->DependencyAt(p->First + i);
            required.push_back(d.Unique ? UltimateNeed(d.Id) : PerkNeed(d.Id));
        }
    }
    needs_[index].First = static_cast<uint32_t>(requirements_.size());
    needs_[index].Count = static_cast<uint32_t>(required.size());
    requirements_.insert(requirements_.end(), required.begin(), required.end());
    return index;
}

uint32_t LevelUpBound::UltimateNeed(int32_t ultimate) {
    for (uint32_t k = 0; k < needs_.size(); ++k)
        if (needs_[k].What == Kind::Ultimate && needs_[k].Id == ultimate) return k;
    const TRefArray& db = rules_->Db();
    const TLinkItem& entry = *db.Skill(ultimate);
    const uint32_t index = static_cast<uint32_t>(needs_.size());
    Need need;
    need.What = Kind::Ultimate;
    need.Id = ultimate;
    need.Skill = SkillIndex(entry.BasicSkillID);  // taken only while its skill is held
    needs_.push_back(need);

    // Offered only once every requirement of the class it belongs to is met: each skill at
    // mastery 3, each perk (or ability) taken.
    std::vector<uint32_t> required;
    const int32_t owner = db.UltimateClassOf(ultimate);
    needs_[index].Offerable = IsHeroClass(owner);
    if (IsHeroClass(owner)) {
        const GameCodes& codes = rules_->Codes();
        for (const TLinkItem* r : db.UltimateRequirements(owner)) {
            if (IsNone(r->ID) || db.Skill(r->ID) != r) continue;
            if (r->SkillType == codes.SkillType) required.push_back(MasteryNeed(r->ID, kMaxMastery, false, false));
            else if (r->SkillType == codes.UniqueType) required.push_back(UltimateNeed(r->ID));
            else required.push_back(PerkNeed(r->ID));
        }
    }
    needs_[index].First = static_cast<uint32_t>(requirements_.size());
    needs_[index].Count = static_cast<uint32_t>(required.size());
    requirements_.insert(requirements_.end(), required.begin(), required.end());
    return index;
}

// ---------------------------------------------------------------------------------------------
// Where the reasoning holds

// AddSkillOrPerk raises a skill in the one slot that holds it, puts a class skill into slot 0 and
// any other skill into slots 1..5. A start whose slots hold a skill twice or out of its range, or
// a skill in a perk place, could see a skill's mastery fall or not rise when it is taken.
bool LevelUpBound::Applies(const THeroItem& start) noexcept {
    const LevelUpRules* rules = start.Rules();
    if (!rules || !IsHeroClass(start.HeroClass) || rules->EntriesShareIds()) return false;
    const TRefArray& db = rules->Db();
    const int32_t skillType = rules->Codes().SkillType;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int32_t id = start.Skills[slot][kSkillPlace];
        for (int p = 0; p < kPerkPlaces; ++p) {
            const TLinkItem* perk = db.Skill(start.Skills[slot][kFirstPerkPlace + p]);
            if (perk && !IsNone(perk->ID) && perk->SkillType == skillType) return false;
        }
        if (IsNone(id)) continue;
        const TLinkItem* entry = db.Skill(id);
        if (!entry || entry->SkillType != skillType || TRefArray::IsClassSkill(*entry) != (slot == kClassSkillSlot))
            return false;
        if (start.FindSlot(id) != slot) return false;  // held in an earlier slot too
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The bound of a node

int LevelUpBound::Visit(const THeroItem& node, const Need& need, SkillDemand* demands, uint32_t* stack, size_t& depth,
                        bool* seen) const noexcept {
    auto require = [&] {
        for (uint32_t i = 0; i < need.Count; ++i) {
            const uint32_t r = requirements_[need.First + i];
            if (!seen[r]) {
                seen[r] = true;
                stack[depth++] = r;
            }
        }
    };
    switch (need.What) {
        case Kind::Mastery: {
            if (need.Skill < 0) return 0;
            SkillDemand& d = demands[need.Skill];
            if (need.Exact) {
                if (d.Exact != 0 && d.Exact != need.Mastery) d.Conflict = true;
                d.Exact = need.Mastery;
            } else {
                d.AtLeast = std::max(d.AtLeast, need.Mastery);
            }
            d.Raised |= need.Raised;
            return 0;
        }
        case Kind::Perk:
            // A perk never leaves its place: the target taken already can never be taken again.
            if (PerkPlaced(node, need.Id)) return need.Target ? kNever : 0;
            if (!need.Offerable) return kNever;
            if (need.Skill >= 0) ++demands[need.Skill].NewPerks;
            require();
            return 1;
        case Kind::Ultimate:
            // Another ability may replace it, after which it can be taken again: one level-up
            // at the least for the target, whatever the hero holds.
            if (node.UniqueId == need.Id && !need.Target) return 0;
            if (!need.Offerable) return kNever;
            if (need.Skill >= 0) demands[need.Skill].AtLeast = std::max<uint8_t>(demands[need.Skill].AtLeast, 1);
            require();
            return 1;
    }
    return 0;
}

int LevelUpBound::LevelUpsNeeded(const THeroItem& node) const noexcept {
    if (never_) return kNever;
    if (roots_.empty() || tooLarge_) return 0;
    std::array<SkillDemand, kMostSkills> demands{};
    std::array<uint32_t, kMostNeeds> stack;
    std::array<bool, kMostNeeds> seen{};
    size_t depth = 0;
    for (uint32_t root : roots_) {
        if (!seen[root]) {
            seen[root] = true;
            stack[depth++] = root;
        }
    }
    int64_t count = 0;
    while (depth > 0) {
        const int needed = Visit(node, needs_[stack[--depth]], demands.data(), stack.data(), depth, seen.data());
        if (needed == kNever) return kNever;
        count += needed;
    }
    // Each skill's missing steps, once, up to the highest mastery any need asks of it.
    for (size_t s = 0; s < skills_.size(); ++s) {
        const SkillDemand& d = demands[s];
        if (d.AtLeast == 0 && d.Exact == 0 && d.NewPerks == 0) continue;
        if (d.Conflict) return kNever;
        const int slot = node.FindSlot(skills_[s]);
        const int mastery = slot < 0 ? 0 : node.Skills[slot][kMasteryPlace];
        // A perk goes into its skill's slot only while fewer perks are there than its mastery.
        int wanted = d.AtLeast;
        if (d.NewPerks > 0) wanted = std::max(wanted, (slot < 0 ? 0 : PlacedPerkCount(node.Skills[slot])) + d.NewPerks);
        if (d.Exact != 0) {
            if (wanted > d.Exact) return kNever;
            wanted = d.Exact;
        }
        if (wanted > kMaxMastery) return kNever;
        int steps = wanted - mastery;
        if (steps < 0) {
            if (d.Exact != 0) return kNever;  // past the mastery asked for: masteries never fall
            steps = 0;
        }
        if (d.Raised && steps < 1) return kNever;  // the match's own level-up must raise it
        count += steps;
    }
    return count >= kNever ? kNever : static_cast<int>(count);
}

}  // namespace tarvisk
