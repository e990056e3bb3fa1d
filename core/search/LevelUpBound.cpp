// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/LevelUpBound.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/LinkItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

using Why = Impossibility::Kind;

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

// The masteries above `from` up to `to`, as bits 1..3.
uint8_t MasteriesBetween(int from, int to) noexcept {
    uint8_t bits = 0;
    for (int m = std::max(from + 1, 1); m <= std::min(to, kMaxMastery); ++m) bits |= static_cast<uint8_t>(1u << m);
    return bits;
}

int LowestMastery(uint8_t bits) noexcept {
    for (int m = 1; m <= kMaxMastery; ++m)
        if (bits & (1u << m)) return m;
    return 0;
}

// Fills the reason when one is asked for; the bound is kNever either way.
int Never(Impossibility* why, Impossibility reason) noexcept {
    if (why) *why = reason;
    return LevelUpBound::kNever;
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
            AddRoot(MasteryNeed(targetId, static_cast<uint8_t>(targetMasteryIndex + 1), true, true), targetId,
                    targetMasteryIndex);
        } else {
            const uint32_t need = NeedOf(target->SkillType == codes.UniqueType ? Kind::Ultimate : Kind::Perk, targetId);
            needs_[need].Target = true;
            AddRoot(need, targetId, 0);
        }
    }
    // A wanted entry is held at the match: a skill at exactly its mastery, a perk or an ability taken.
    for (const TFilterRow& c : conditions) {
        if (c.State != MustHave || !c.Entry || IsNone(c.Entry->ID) || db.Skill(c.Entry->ID) != c.Entry) continue;
        const int32_t id = c.Entry->ID;
        if (c.Entry->SkillType == codes.SkillType) {
            if (c.LevelIndex >= 0 && c.LevelIndex < kMaxMastery)
                AddRoot(MasteryNeed(id, static_cast<uint8_t>(c.LevelIndex + 1), true, false), id, c.LevelIndex);
            else if (c.LevelIndex == -1) AddRoot(MasteryNeed(id, 1, false, false), id, 0);  // held at any mastery
        } else {
            AddRoot(NeedOf(c.Entry->SkillType == codes.UniqueType ? Kind::Ultimate : Kind::Perk, id), id, 0);
        }
    }
    LayOutRequirements();
    tooLarge_ = needs_.size() > kMostNeeds || skills_.size() > kMostSkills;
    if (tooLarge_) return;
    MarkUnwanted(conditions);
    // Only where some requirements lead back to where they began is a node asked for circles.
    std::array<bool, kMostNeeds + 1> every{};
    every.fill(true);
    circles_ = CircleAmong(every).has_value();
}

int LevelUpBound::SkillIndex(int32_t skill) {
    const TLinkItem* entry = IsNone(skill) ? nullptr : rules_->Db().Skill(skill);
    if (!entry) return -1;
    const auto known =
        std::find_if(skills_.begin(), skills_.end(), [skill](const SkillFacts& s) { return s.Id == skill; });
    if (known != skills_.end()) return static_cast<int>(known - skills_.begin());
    SkillFacts facts;
    facts.Id = skill;
    facts.ClassSkill = TRefArray::IsClassSkill(*entry);
    facts.Offered = entry->ClassProb(heroClass_) != 0;
    skills_.push_back(facts);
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

uint32_t LevelUpBound::NeedOf(Kind kind, int32_t id) {
    for (uint32_t k = 0; k < needs_.size(); ++k)
        if (needs_[k].What == kind && needs_[k].Id == id) return k;
    const TRefArray& db = rules_->Db();
    const TLinkItem& entry = *db.Skill(id);
    Need need;
    need.What = kind;
    need.Id = id;
    // An ability is taken only while its skill is held, a perk goes into its skill's slot.
    need.Skill = SkillIndex(entry.BasicSkillID);
    if (kind == Kind::Ultimate) {
        need.Offerable = IsHeroClass(db.UltimateClassOf(id));
    } else {
        const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(entry, heroClass_);
        // No draw offers a class perk of another class.
        const bool otherClass = entry.SkillType == rules_->Codes().ClassType && entry.HeroClass != heroClass_;
        need.Offerable = !otherClass && !(p && p->Verdict == LevelUpRules::PrerequisiteVerdict::Never);
    }
    needs_.push_back(need);
    queued_.push_back(static_cast<uint32_t>(needs_.size()) - 1);
    return static_cast<uint32_t>(needs_.size()) - 1;
}

// On a list of its own rather than by recursion: a damaged file may chain prerequisites deeper
// than any stack goes, and a web larger than the bound walks is not laid out any further.
void LevelUpBound::LayOutRequirements() {
    while (!queued_.empty() && !tooLarge_) {
        const uint32_t k = queued_.back();
        queued_.pop_back();
        const std::vector<uint32_t> required = RequirementsOf(needs_[k]);
        needs_[k].First = static_cast<uint32_t>(requirements_.size());
        needs_[k].Count = static_cast<uint32_t>(required.size());
        requirements_.insert(requirements_.end(), required.begin(), required.end());
        tooLarge_ = needs_.size() > kMostNeeds;
    }
    queued_.clear();
}

std::vector<uint32_t> LevelUpBound::RequirementsOf(const Need& need) {
    std::vector<uint32_t> required;
    const TRefArray& db = rules_->Db();
    if (need.What == Kind::Perk) {
        // Offered only with every dependency of its prerequisites for the class taken.
        if (const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(*db.Skill(need.Id), heroClass_)) {
            for (uint32_t i = 0; i < p->Count; ++i) {
                const LevelUpRules::Dependency& d = rules_->DependencyAt(p->First + i);
                required.push_back(NeedOf(d.Unique ? Kind::Ultimate : Kind::Perk, d.Id));
            }
        }
    } else if (need.What == Kind::Ultimate && need.Offerable) {
        // Offered only once every requirement of the class it belongs to is met: each skill at
        // mastery 3, each perk (or ability) taken.
        const GameCodes& codes = rules_->Codes();
        for (const TLinkItem* r : db.UltimateRequirements(db.UltimateClassOf(need.Id))) {
            if (IsNone(r->ID) || db.Skill(r->ID) != r) continue;
            if (r->SkillType == codes.SkillType) required.push_back(MasteryNeed(r->ID, kMaxMastery, false, false));
            else required.push_back(NeedOf(r->SkillType == codes.UniqueType ? Kind::Ultimate : Kind::Perk, r->ID));
        }
    }
    return required;
}

// What the filter does not want, where a need may have to pass through it. A skill is "met" at
// exactly the mastery asked (any mastery for index -1); a perk or ability when taken.
void LevelUpBound::MarkUnwanted(const TMemArray& conditions) {
    const TRefArray& db = rules_->Db();
    const GameCodes& codes = rules_->Codes();
    for (const TFilterRow& c : conditions) {
        if (c.State != MustNotHave || !c.Entry || IsNone(c.Entry->ID) || db.Skill(c.Entry->ID) != c.Entry) continue;
        const int32_t id = c.Entry->ID;
        if (c.Entry->SkillType == codes.SkillType) {
            for (SkillFacts& s : skills_) {
                if (s.Id != id) continue;
                if (c.LevelIndex == -1) s.Forbidden |= MasteriesBetween(0, kMaxMastery);
                else if (c.LevelIndex >= 0 && c.LevelIndex < kMaxMastery)
                    s.Forbidden |= MasteriesBetween(c.LevelIndex, c.LevelIndex + 1);
            }
        } else {
            for (Need& need : needs_)
                if (need.What != Kind::Mastery && need.Id == id) need.Forbidden = true;
        }
    }
}

// A need on a circle of requirements among the needs marked: a depth-first walk on a stack of its
// own (each need goes on it once), a need met again while on the way closing a circle.
std::optional<uint32_t> LevelUpBound::CircleAmong(const std::array<bool, kMostNeeds + 1>& among) const noexcept {
    enum Mark : uint8_t { Outside, Fresh, OnTheWay, Done };
    std::array<uint8_t, kMostNeeds + 1> mark{};
    for (uint32_t k = 0; k < needs_.size(); ++k) mark[k] = among[k] ? Fresh : Outside;
    struct Step {
        uint32_t Need;
        uint32_t Next;  // the next of its requirements to follow
    };
    std::array<Step, kMostNeeds + 1> way;
    size_t depth = 0;
    for (uint32_t start = 0; start < needs_.size(); ++start) {
        if (mark[start] != Fresh) continue;
        mark[start] = OnTheWay;
        way[depth++] = {start, 0};
        while (depth > 0) {
            Step& step = way[depth - 1];
            const Need& need = needs_[step.Need];
            if (step.Next == need.Count) {
                mark[step.Need] = Done;
                --depth;
                continue;
            }
            const uint32_t r = requirements_[need.First + step.Next++];
            if (mark[r] == OnTheWay) return r;
            if (mark[r] == Fresh) {
                mark[r] = OnTheWay;
                way[depth++] = {r, 0};
            }
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Where the reasoning holds

// AddSkillOrPerk raises a skill in the one slot that holds it, puts a class skill into slot 0 and
// any other skill into slots 1..5. A start whose slots hold a skill twice or out of its range, or
// a skill in a perk place, could see a skill's mastery fall or not rise when it is taken. A start
// whose unlocked list holds what the update would drop may be offered what no rule allows.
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
    return std::all_of(start.UnLockPerk.begin(), start.UnLockPerk.end(),
                       [&start](const TLinkItem* entry) { return start.StillAvailable(*entry); });
}

// ---------------------------------------------------------------------------------------------
// The bound of a node

int LevelUpBound::LevelUpsNeeded(const THeroItem& node) const noexcept {
    if (never_) return kNever;
    if (roots_.empty() || tooLarge_) return 0;
    return Count(node, roots_, nullptr);
}

// The goals one by one first, so that the reason names the goal it keeps away; what only the
// goals together cannot have is told of all of them (the slots and perk places they need), or of
// the first two that clash.
Impossibility LevelUpBound::WhyNever(const THeroItem& node) const {
    if (never_) return {Why::NoSuchTarget};
    if (roots_.empty() || tooLarge_) return {};
    Impossibility why;
    for (const Root& root : roots_)
        if (Count(node, std::span<const Root>(&root, 1), &why) == kNever) return why;
    if (Count(node, roots_, &why) != kNever) return {};
    if (why.What != Why::TooManySkills && why.What != Why::CannotHoldPerks) {
        for (size_t a = 0; a < roots_.size(); ++a)
            for (size_t b = a + 1; b < roots_.size(); ++b) {
                const std::array<Root, 2> pair{roots_[a], roots_[b]};
                if (Count(node, pair, nullptr) == kNever)
                    return {Why::Together, pair[1].Id, pair[1].MasteryIndex, pair[0].Id, pair[0].MasteryIndex};
            }
        why = {Why::Together};
    }
    why.Goal = roots_.front().Id;
    why.GoalMastery = roots_.front().MasteryIndex;
    return why;
}

int LevelUpBound::Count(const THeroItem& node, std::span<const Root> roots, Impossibility* why) const noexcept {
    // The goal a reason names: the one goal asked about; for several, a reason about them all.
    const Root* goal = roots.size() == 1 ? &roots.front() : nullptr;
    auto never = [&](Why what, int32_t entry, int entryMastery) {
        return Never(why, {what, entry, entryMastery, goal ? goal->Id : -1, goal ? goal->MasteryIndex : 0});
    };

    std::array<SkillDemand, kMostSkills> demands{};
    std::array<uint32_t, kMostNeeds + 1> stack;
    std::array<bool, kMostNeeds + 1> seen{};
    // The needs the node lacks, where a circle may be among them (damaged data only).
    std::array<bool, kMostNeeds + 1> lacking;
    if (circles_) lacking.fill(false);
    size_t depth = 0;
    for (const Root& root : roots) {
        if (!seen[root.Need]) {
            seen[root.Need] = true;
            stack[depth++] = root.Need;
        }
    }
    int64_t count = 0;
    while (depth > 0) {
        const uint32_t k = stack[--depth];
        const Need& need = needs_[k];
        if (need.What == Kind::Mastery) {
            if (need.Skill < 0) continue;
            SkillDemand& d = demands[need.Skill];
            if (need.Exact) {
                if (d.Exact != 0 && d.Exact != need.Mastery) d.Conflict = true;
                d.Exact = need.Mastery;
            } else {
                d.AtLeast = std::max(d.AtLeast, need.Mastery);
            }
            d.Raised |= need.Raised;
            continue;
        }
        if (need.What == Kind::Perk) {
            // A perk never leaves its place: the target taken already can never be taken again.
            if (PerkPlaced(node, need.Id)) {
                if (need.Target) return never(Why::AlreadyTaken, need.Id, 0);
                continue;
            }
            if (need.Skill >= 0) ++demands[need.Skill].NewPerks;
        } else {
            // Another ability may replace it, after which it can be taken again: one level-up
            // at the least for the target, whatever the hero holds.
            if (node.UniqueId == need.Id && !need.Target) continue;
            if (need.Skill >= 0) demands[need.Skill].AtLeast = std::max<uint8_t>(demands[need.Skill].AtLeast, 1);
        }
        if (!need.Offerable) return never(Why::NeverOffered, need.Id, 0);
        if (need.Forbidden) return never(need.Target ? Why::ForbiddenTarget : Why::Forbidden, need.Id, 0);
        if (circles_) lacking[k] = true;
        ++count;
        for (uint32_t i = 0; i < need.Count; ++i) {
            const uint32_t r = requirements_[need.First + i];
            if (!seen[r]) {
                seen[r] = true;
                stack[depth++] = r;
            }
        }
    }
    // The first of a circle to be taken would need another of it taken before.
    if (circles_)
        if (const std::optional<uint32_t> circle = CircleAmong(lacking))
            return never(Why::RequirementCycle, needs_[*circle].Id, 0);

    // Each skill's missing steps, once, up to the highest mastery any need asks of it.
    std::array<int, 2> newSkills{};  // not held yet: class skills, other skills
    for (size_t s = 0; s < skills_.size(); ++s) {
        const SkillDemand& d = demands[s];
        if (d.AtLeast == 0 && d.Exact == 0 && d.NewPerks == 0) continue;
        const SkillFacts& skill = skills_[s];
        const int slot = node.FindSlot(skill.Id);
        const int mastery = slot < 0 ? 0 : node.Skills[slot][kMasteryPlace];
        // A perk goes into its skill's slot only while fewer perks are there than its mastery.
        int wanted = d.AtLeast;
        if (d.NewPerks > 0) wanted = std::max(wanted, (slot < 0 ? 0 : PlacedPerkCount(node.Skills[slot])) + d.NewPerks);
        if (d.Conflict) return never(Why::Together, skill.Id, d.Exact - 1);
        if (d.Exact != 0) {
            if (wanted > d.Exact)
                return never(d.NewPerks > 0 ? Why::CannotHoldPerks : Why::Together, skill.Id, d.Exact - 1);
            wanted = d.Exact;
        }
        if (wanted > kMaxMastery) return never(Why::CannotHoldPerks, skill.Id, kMaxMastery - 1);
        if (mastery > wanted && d.Exact != 0)
            return never(Why::AlreadyPast, skill.Id, mastery - 1);  // masteries never fall
        if (d.Raised && mastery >= wanted)
            return never(Why::AlreadyPast, skill.Id, mastery - 1);  // the match raises it
        if (slot < 0) {
            if (!node.HasFreeSlotFor(*rules_->Db().Skill(skill.Id))) return never(Why::NoFreeSlot, skill.Id, 0);
            if (!skill.Offered && !node.IsUnlocked(skill.Id)) return never(Why::NeverOffered, skill.Id, 0);
            ++newSkills[skill.ClassSkill ? 0 : 1];
        }
        // Every mastery on the way is held by some node, which the filter then stops.
        if (const uint8_t forbidden = skill.Forbidden & MasteriesBetween(mastery, wanted)) {
            const int at = LowestMastery(forbidden);
            const bool itself = d.Raised && at == wanted && goal && goal->Id == skill.Id;
            return never(itself ? Why::ForbiddenTarget : Why::Forbidden, skill.Id, at - 1);
        }
        count += std::max(wanted - mastery, 0);
    }
    // Slot 0 takes one class skill; slots 1..5 the others.
    int freeOther = 0;
    for (int slot = 1; slot < kSlotCount; ++slot) freeOther += IsNone(node.Skills[slot][kSkillPlace]) ? 1 : 0;
    const std::array<int, 2> free{IsNone(node.Skills[kClassSkillSlot][kSkillPlace]) ? 1 : 0, freeOther};
    for (int kind = 0; kind < 2; ++kind) {
        if (newSkills[kind] <= free[kind]) continue;
        if (why)
            *why = {Why::TooManySkills, -1,        0, goal ? goal->Id : -1, goal ? goal->MasteryIndex : 0,
                    newSkills[kind],    free[kind]};
        return kNever;
    }
    return count >= kNever ? kNever : static_cast<int>(count);
}

}  // namespace tarvisk
