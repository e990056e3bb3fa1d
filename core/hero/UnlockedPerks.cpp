// SPDX-License-Identifier: GPL-3.0-or-later
// What a hero's next level-up may offer beside new skills and upgrades (THeroItem::UnLockPerk):
// the perks and ultimate abilities that the hero's skills, perks and class make available under
// the level-up rules. The densest code of the hero: every node of a development tree or a search
// updates its list, so both updates answer from what the rules flattened once, and the update
// after a choice looks only at what that choice can change.

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/hero/PerkRules.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// A small set of ids: a bit per id below kBits, a short list for the rare larger ones.
class IdSet {
public:
    static constexpr int32_t kBits = 512;  // the game's skill codes stay well below

    void Add(int32_t id) noexcept {
        if (id >= 0 && id < kBits)
            bits_[static_cast<uint32_t>(id) / 64] |= uint64_t{1} << (static_cast<uint32_t>(id) % 64);
        else if (largeCount_ < static_cast<int>(large_.size())) large_[largeCount_++] = id;
        else overflow_ = true;
    }
    // Whether the id was added (not reliable once Overflowed).
    bool Holds(int32_t id) const noexcept {
        if (id >= 0 && id < kBits)
            return (bits_[static_cast<uint32_t>(id) / 64] >> (static_cast<uint32_t>(id) % 64)) & 1;
        for (int i = 0; i < largeCount_; ++i)
            if (large_[i] == id) return true;
        return false;
    }
    bool Overflowed() const noexcept { return overflow_; }

private:
    std::array<uint64_t, kBits / 64> bits_{};
    std::array<int32_t, kSlotCount * kPerkPlaces> large_{};  // room for every perk place
    int largeCount_ = 0;
    bool overflow_ = false;
};

// The ids in a hero's perk places, gathered once: UpdateUnlockedPerks asks "taken?" dozens of
// times per node, and every answer is about these few ids (at most 18, so the set never overflows).
class PlacedPerks {
public:
    explicit PlacedPerks(const std::array<SkillSlot, kSlotCount>& skills) noexcept {
        for (const auto& slot : skills)
            for (int p = 0; p < kPerkPlaces; ++p)
                if (!IsNone(slot[kFirstPerkPlace + p])) ids_.Add(slot[kFirstPerkPlace + p]);
    }
    bool Holds(int32_t id) const noexcept { return ids_.Holds(id); }
    const IdSet& Ids() const noexcept { return ids_; }

private:
    IdSet ids_;
};

// PrerequisitesMet, from the flattened prerequisites and the perk places gathered once.
bool FlatPrerequisitesMet(const LevelUpRules& rules, const LevelUpRules::Prerequisites& p, const PlacedPerks& placed,
                          int32_t uniqueId) noexcept {
    using Verdict = LevelUpRules::PrerequisiteVerdict;
    if (p.Verdict != Verdict::WhenAllTaken) return p.Verdict == Verdict::Always;
    for (uint32_t i = 0; i < p.Count; ++i) {
        const LevelUpRules::Dependency& d = rules.DependencyAt(p.First + i);
        if (d.Unique ? d.Id != uniqueId : !placed.Holds(d.Id)) return false;
    }
    return true;
}

}  // namespace

// The same rules as NotTaken, PrerequisitesMet and StillAvailable, answered from the perk places
// gathered once. The answers are identical; only the work per question is smaller.
void THeroItem::UpdateUnlockedPerks() {
    const GameCodes& codes = Codes();
    const PlacedPerks placed(Skills);
    auto notTaken = [&](int32_t id) {
        const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
        if (!entry) return false;
        return entry->SkillType == codes.UniqueType ? id != UniqueId : !placed.Holds(id);
    };
    auto flatPrerequisitesMet = [&](const LevelUpRules::Prerequisites& p) {
        return FlatPrerequisitesMet(*rules_, p, placed, UniqueId);
    };
    auto prerequisitesMet = [&](const TLinkItem& entry) {
        if (const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(entry, HeroClass))
            return flatPrerequisitesMet(*p);
        return tarvisk::PrerequisitesMet(entry, HeroClass, codes, notTaken);
    };
    // IsMet (id, 2): held at mastery 3, or taken (a none or unknown id counts as met).
    auto metAtMastery3 = [&](int32_t id) {
        const int slot = FindSlot(id);
        return IsNone(id) || (slot >= 0 && Skills[slot][kMasteryPlace] == kMaxMastery) || !notTaken(id);
    };
    auto stillAvailable = [&](const TLinkItem& entry) {
        if (entry.SkillType == codes.SkillType) return HasFreeSlotFor(entry);
        if (entry.SkillType == codes.UniqueType) {
            const int32_t c = Db().UltimateClassOf(entry.ID);
            if (IsNone(c) || !notTaken(entry.ID)) return false;
            for (const TLinkItem* required : Db().UltimateRequirements(c))
                if (!metAtMastery3(required->ID)) return false;
            return true;
        }
        if (const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(entry, HeroClass)) {
            // The database's own entry of its id, and not an ultimate: taken means placed.
            return !placed.Holds(entry.ID) && FindSlotWithFreePerk(entry.BasicSkillID) != -1 &&
                   flatPrerequisitesMet(*p);
        }
        return notTaken(entry.ID) && FindSlotWithFreePerk(entry.BasicSkillID) != -1 && prerequisitesMet(entry);
    };

    // Pass 1: every perk of a held skill whose prerequisites are met joins at the end.
    // A perk already unlocked or in a perk place is passed over at once: one set holds both.
    IdSet unlockedOrPlaced = placed.Ids();
    for (const TLinkItem* e : UnLockPerk) unlockedOrPlaced.Add(e->ID);
    auto isUnlocked = [&](int32_t id) {
        return unlockedOrPlaced.Overflowed() ? IsUnlocked(id)
                                             : unlockedOrPlaced.Holds(id) && (placed.Holds(id) ? IsUnlocked(id) : true);
    };
    // Perks added below that are known to stay through pass 2; any other addition is checked there.
    const size_t inherited = UnLockPerk.size();
    bool additionsVerified = true;
    auto unlock = [&](const TLinkItem* perk, bool verified) {
        UnLockPerk.push_back(perk);
        unlockedOrPlaced.Add(perk->ID);
        additionsVerified &= verified;
    };
    const bool knownClass = IsHeroClass(HeroClass);
    const bool sharedIds = rules_->EntriesShareIds();
    for (const auto& slot : Skills) {
        const int32_t skill = slot[kSkillPlace];
        if (IsNone(skill)) continue;
        if (knownClass) {
            // Whether the skill has a free perk place is the same for all its perks. Without one,
            // a perk that pass 1 adds, pass 2 removes again, and adding it is skipped. While it
            // would stand in the list, only another entry with the same id could notice: with
            // such damaged data it is marked as unlocked for the rest of pass 1 instead.
            const bool perkRoom = FindSlotWithFreePerk(skill) != -1;
            for (const LevelUpRules::UnlockCandidate& c : rules_->UnlockCandidates(skill, HeroClass)) {
                const int32_t id = c.Id;
                if (c.Prereq && !c.Unique && !unlockedOrPlaced.Overflowed()) {
                    // The database's own entry of its id, not an ultimate: taken means placed.
                    // Passing here with a free perk place is StillAvailable too: pass 2 keeps it.
                    if (perkRoom) {
                        if (!unlockedOrPlaced.Holds(id) && flatPrerequisitesMet(*c.Prereq)) unlock(c.Entry, true);
                    } else if (sharedIds && !unlockedOrPlaced.Holds(id) && flatPrerequisitesMet(*c.Prereq)) {
                        unlockedOrPlaced.Add(id);
                    }
                } else if (notTaken(id) && prerequisitesMet(*c.Entry) && !isUnlocked(id)) {
                    unlock(c.Entry, false);
                }
            }
            continue;
        }
        for (const TLinkItem* perk : rules_->PerksOf(skill))
            if (notTaken(perk->ID) && prerequisitesMet(*perk) && !isUnlocked(perk->ID)) unlock(perk, false);
    }
    // Pass 2: whatever can no longer be offered leaves; the rest keep their order.
    size_t kept = 0;
    for (size_t i = 0; i < UnLockPerk.size(); ++i) {
        const TLinkItem* e = UnLockPerk[i];
        if ((i >= inherited && additionsVerified) || stillAvailable(*e)) UnLockPerk[kept++] = e;
    }
    UnLockPerk.resize(kept);
}

// The inherited list of a node made by a level-up is what UpdateUnlockedPerks gave its parent:
// everything then available is on it, and all on it was available. Between parent and child only
// the choice differs, and the rules' answers change only where it touches them:
//  - a perk or ultimate ability on the list leaves when it is the choice; a perk also when the
//    choice is a perk that took its skill's last free perk place (what an ultimate ability
//    requires, once held, stays held); a skill leaves when the choice filled its last free slot;
//  - a perk joins when the choice is its skill (new, or with room for a perk again), when its
//    prerequisites name the choice, or -- an ultimate ability -- when the choice completes a
//    requirement of an ultimate ability. Perks of a new skill and perks waiting for the choice
//    cannot be on the list already (they were not available); the others are looked up.
// The joining perks are looked at in the order the whole update adds them (slot, then the
// skill's list), with the same rules. Where the shortcut does not hold -- damaged data, a class
// outside 1..8, a second ultimate ability replacing the first, more candidates than expected --
// it returns false and changes nothing. The list's entries are compared as pointers: without
// entries sharing an id, an id has one entry.
bool THeroItem::UpdateUnlockedPerksAfterChoice(const THeroItem& parent) {
    if (!rules_ || !IsHeroClass(HeroClass) || rules_->EntriesShareIds()) return false;
    const TLinkItem* chosen = IsNone(Choice) ? nullptr : Entry(Choice);
    if (!chosen) return false;
    const GameCodes& codes = Codes();
    const bool chosenSkill = chosen->SkillType == codes.SkillType;
    const bool chosenUnique = chosen->SkillType == codes.UniqueType;
    if (chosenUnique && !IsNone(parent.UniqueId)) return false;  // the first one's dependants may go
    const int chosenSlot = chosenSkill ? FindSlot(Choice) : -1;
    if (chosenSlot >= 0)
        for (int slot = chosenSlot + 1; slot < kSlotCount; ++slot)
            if (Skills[slot][kSkillPlace] == Choice) return false;  // a skill in two slots: damaged data
    const bool newSkill = chosenSlot >= 0 && Skills[chosenSlot][kMasteryPlace] == 1;
    // An upgrade that gives a skill room for a perk again: the perk places were all taken before.
    const bool roomAgain =
        chosenSlot >= 0 && !newSkill && TakenPerkCount(chosenSlot) == Skills[chosenSlot][kMasteryPlace] - 1;

    // The candidates the choice can have made available, by (slot, place in the skill's list),
    // and whether each could be on the list already.
    struct Affected {
        int Slot;
        uint32_t Index;
        int32_t Skill;
        bool LookUp;
    };
    std::array<Affected, 96> affected;
    size_t count = 0;
    auto note = [&](int32_t skill, uint32_t index, bool lookUp) {
        const int slot = FindSlot(skill);
        if (slot < 0) return true;  // a skill not held unlocks nothing
        if (count == affected.size()) return false;
        affected[count++] = {slot, index, skill, lookUp};
        return true;
    };
    if (newSkill || roomAgain) {
        const auto& candidates = rules_->UnlockCandidates(Choice, HeroClass);
        for (uint32_t k = 0; k < candidates.size(); ++k)
            if (!note(Choice, k, roomAgain || candidates[k].Unique)) return false;
    }
    for (const LevelUpRules::CandidateRef& ref : rules_->DependentsOf(Choice, HeroClass))
        if (!note(ref.Skill, ref.Index, rules_->UnlockCandidates(ref.Skill, HeroClass)[ref.Index].Unique)) return false;
    if (rules_->IsUltimateRequirement(Choice, HeroClass) && (!chosenSkill || MasteryOf(Choice) == kMaxMastery)) {
        for (const auto& slot : Skills) {
            if (IsNone(slot[kSkillPlace])) continue;
            for (uint32_t k : rules_->UniqueCandidatePlaces(slot[kSkillPlace], HeroClass))
                if (!note(slot[kSkillPlace], k, true)) return false;
        }
    }

    std::array<const TLinkItem*, 96> added;
    size_t addedCount = 0;
    if (count > 0) {
        std::sort(affected.begin(), affected.begin() + count, [](const Affected& a, const Affected& b) {
            return a.Slot != b.Slot ? a.Slot < b.Slot : a.Index < b.Index;
        });
        const PlacedPerks placed(Skills);
        // FindSlotWithFreePerk of a noted skill: its slot is the first that holds it.
        std::array<bool, kSlotCount> perkRoom;
        for (int slot = 0; slot < kSlotCount; ++slot)
            perkRoom[slot] = TakenPerkCount(slot) < Skills[slot][kMasteryPlace];
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && affected[i].Slot == affected[i - 1].Slot && affected[i].Index == affected[i - 1].Index)
                continue;
            const LevelUpRules::UnlockCandidate& c =
                rules_->UnlockCandidates(affected[i].Skill, HeroClass)[affected[i].Index];
            auto joins = [&] {
                if (c.Prereq && !c.Unique)
                    return !placed.Holds(c.Id) && perkRoom[affected[i].Slot] &&
                           FlatPrerequisitesMet(*rules_, *c.Prereq, placed, UniqueId);
                return NotTaken(c.Id) && PrerequisitesMet(*c.Entry) && StillAvailable(*c.Entry);
            };
            if (affected[i].LookUp && std::find(UnLockPerk.begin(), UnLockPerk.end(), c.Entry) != UnLockPerk.end())
                continue;
            if (joins()) added[addedCount++] = c.Entry;
        }
    }

    // What the choice made unavailable leaves; the rest keep their order.
    const bool perkRoomGone = !chosenSkill && !chosenUnique && FindSlotWithFreePerk(chosen->BasicSkillID) == -1;
    const bool slotsGone = newSkill && !HasFreeSlotFor(*chosen);
    if (perkRoomGone || slotsGone) {
        size_t kept = 0;
        for (const TLinkItem* e : UnLockPerk) {
            bool stays;
            if (e->SkillType == codes.SkillType) stays = HasFreeSlotFor(*e);
            else if (e->SkillType == codes.UniqueType) stays = e != chosen;
            else stays = e != chosen && (!perkRoomGone || e->BasicSkillID != chosen->BasicSkillID);
            if (stays) UnLockPerk[kept++] = e;
        }
        UnLockPerk.resize(kept);
    } else if (!chosenSkill) {
        std::erase(UnLockPerk, chosen);
    }
    UnLockPerk.insert(UnLockPerk.end(), added.begin(), added.begin() + addedCount);
    return true;
}

}  // namespace tarvisk
