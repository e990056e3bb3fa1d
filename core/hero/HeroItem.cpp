#include "hero/HeroItem.h"

#include <algorithm>
#include <cstdint>

#include "foundation/Errors.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/Languages.h"
#include "hero/HeroRanges.h"
#include "hero/LevelUpRules.h"
#include "hero/PerkRules.h"
#include "refdata/RefArray.h"

namespace tarvisk {

// ---------------------------------------------------------------------------------------------
// Building from a scan

void THeroItem::BuildFromScan(const scan::THero& record) {
    Nick = record.Nick;
    RndStart = static_cast<uint32_t>(record.RndSeed);  // the game's stored generator state
    if (record.HeroClass < 0 || record.HeroLevel < 0)
        throw RangeError("Hero \"" + record.Nick + "\" has a negative class or level");
    HeroClass = record.HeroClass;
    HeroLevel = record.HeroLevel;
    for (int n = 0; n < kAttributeCount; ++n) AddStartAttr(GameAttributeOrder[n], record.Attr[n]);

    for (const scan::TSkillEntry& s : record.Skills) {
        if (s.Mastery < 0 || s.Id < 0)
            throw RangeError("Hero \"" + record.Nick + "\" has a negative skill mastery or id");
        if (s.Mastery == 0) {
            // The game's own list of what the next level-up may offer.
            if (const TLinkItem* entry = Entry(s.Id)) UnLockPerk.push_back(entry);
            continue;
        }
        // A held entry is applied once per mastery point; once refused it stays refused. No entry
        // takes more than the top mastery's points (an ultimate ability would take any number),
        // so the work stays the same whatever the count.
        const int32_t points = std::min(s.Mastery, kMaxMastery);
        for (int32_t i = 0; i < points && AddSkillOrPerk(s.Id); ++i) {
        }
    }
    Inven = record.Inven;
    Doll = record.Doll;
    Army = record.Army;
    Machine = record.Machine;
    Spells = record.Spells;
    Learn = record.Learn;
    CheckHeroRanges(*this, "The scanned hero list");
}

// ---------------------------------------------------------------------------------------------
// Attributes

void TAttrItem::AddAttr(int index, int32_t delta, int group) noexcept {
    if (group < StartAttr || group > SkillAttr || index < 0 || index >= kAttributeCount) return;
    Groups[group - 1][index] += delta;
}

int32_t TAttrItem::AttrPart(int index, int group) const noexcept {
    if (group < StartAttr || group > SkillAttr || index < 0 || index >= kAttributeCount) return 0;
    return Groups[group - 1][index];
}

int32_t TAttrItem::AttrTotal(int index) const noexcept {
    // Each part stays within the game's range once read; the sum is taken wide all the same.
    int64_t total = 0;
    for (int group = StartAttr; group <= SkillAttr; ++group) total += AttrPart(index, group);
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------------------------------------
// Life cycle

THeroItem::THeroItem(const LevelUpRules* rules) : rules_(rules) {}

THeroItem::~THeroItem() { FreeChildren(); }

const TRefArray& THeroItem::Db() const { return rules_->Db(); }

void THeroItem::Reset() {
    FreeChildren();
    Generated = false;
    Nick.clear();
    RndStart = RndSeed = 0;
    HeroClass = -1;
    HeroLevel = 1;
    Attributes = TAttrItem{};
    Skills = {};
    Inven.clear();
    Doll.clear();
    Army.clear();
    Machine.clear();
    Spells.clear();
    Learn.clear();
    UniqueId = -1;
    UnLockPerk.clear();
    Choice = -1;
    Parent = nullptr;
    rules_ = nullptr;
    levelUpPending_ = false;
    ResetOffers();
}

void THeroItem::ResetOffers() noexcept { Offers = {0, -1, -1, -1, -1}; }

const TLinkItem* THeroItem::Entry(int32_t id) const noexcept { return rules_ ? rules_->Db().Skill(id) : nullptr; }

namespace {
constexpr GameCodes kUsualCodes{};
}  // namespace

const GameCodes& THeroItem::Codes() const noexcept { return rules_ ? rules_->Codes() : kUsualCodes; }

// ---------------------------------------------------------------------------------------------
// Skill and perk queries

int THeroItem::FindSlot(int32_t id) const noexcept {
    if (IsNone(id)) return -1;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (Skills[slot][kSkillPlace] == id) return slot;
    return -1;
}

int THeroItem::MasteryOf(int32_t id) const noexcept {
    int slot = FindSlot(id);
    return slot < 0 ? 0 : Skills[slot][kMasteryPlace];
}

int THeroItem::MasteryIndexOf(int32_t id) const noexcept {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    if (!entry || entry->SkillType != Codes().SkillType) return 0;
    int slot = FindSlot(id);
    return slot < 0 ? 0 : Skills[slot][kMasteryPlace] - 1;
}

bool THeroItem::HasFreeSlotFor(const TLinkItem& entry) const noexcept {
    if (TRefArray::IsClassSkill(entry)) return IsNone(Skills[kClassSkillSlot][kSkillPlace]);
    for (int slot = 1; slot < kSlotCount; ++slot)
        if (IsNone(Skills[slot][kSkillPlace])) return true;
    return false;
}

bool THeroItem::CanTakeNewSkill(int32_t id) const noexcept {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    return entry && HasFreeSlotFor(*entry);
}

int THeroItem::TakenPerkCount(int slot) const noexcept {
    int count = 0;
    for (int p = 0; p < kPerkPlaces; ++p)
        if (!IsNone(Skills[slot][kFirstPerkPlace + p])) ++count;
    return count;
}

int THeroItem::FindSlotWithFreePerk(int32_t skill) const noexcept {
    int slot = FindSlot(skill);
    if (slot < 0) return -1;
    return TakenPerkCount(slot) < Skills[slot][kMasteryPlace] ? slot : -1;
}

bool THeroItem::HasPerkRoom(int32_t skill) const noexcept {
    int slot = FindSlot(skill);
    return slot >= 0 && TakenPerkCount(slot) < kPerkPlaces;
}

bool THeroItem::NotTaken(int32_t id) const noexcept {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    if (!entry) return false;
    if (entry->SkillType == Codes().UniqueType) return id != UniqueId;
    for (const auto& slot : Skills)
        for (int p = 0; p < kPerkPlaces; ++p)
            if (slot[kFirstPerkPlace + p] == id) return false;
    return true;
}

bool THeroItem::NotHeldAt(int32_t id, int masteryIndex) const noexcept {
    if (IsNone(id)) return false;
    int slot = FindSlot(id);
    if (slot >= 0 && (masteryIndex == -1 || Skills[slot][kMasteryPlace] == masteryIndex + 1)) return false;
    return true;
}

bool THeroItem::IsMet(int32_t id, int masteryIndex) const noexcept {
    return !(NotHeldAt(id, masteryIndex) && NotTaken(id));
}

bool THeroItem::IsUnlocked(int32_t id) const noexcept {
    return std::any_of(UnLockPerk.begin(), UnLockPerk.end(), [id](const TLinkItem* e) { return e->ID == id; });
}

bool THeroItem::PrerequisitesMet(const TLinkItem& entry) const noexcept {
    return tarvisk::PrerequisitesMet(entry, HeroClass, Codes(), [this](int32_t id) { return NotTaken(id); });
}

bool THeroItem::StillAvailable(const TLinkItem& entry) const noexcept {
    const GameCodes& codes = Codes();
    if (entry.SkillType == codes.SkillType) return HasFreeSlotFor(entry);
    if (entry.SkillType == codes.UniqueType) {
        int32_t c = Db().UltimateClassOf(entry.ID);
        if (IsNone(c) || !NotTaken(entry.ID)) return false;
        for (const TLinkItem* required : Db().UltimateRequirements(c))
            if (!IsMet(required->ID, 2)) return false;
        return true;
    }
    return NotTaken(entry.ID) && FindSlotWithFreePerk(entry.BasicSkillID) != -1 && PrerequisitesMet(entry);
}

bool THeroItem::CanStillReach(const TLinkItem& entry) const noexcept {
    const GameCodes& codes = Codes();
    if (entry.SkillType == codes.SkillType) {
        int m = MasteryOf(entry.ID);
        return m < kMaxMastery && (m > 0 || HasFreeSlotFor(entry));
    }
    if (entry.SkillType == codes.UniqueType) {
        int32_t c = Db().UltimateClassOf(entry.ID);
        if (IsNone(c) || !NotTaken(entry.ID)) return false;
        for (const TLinkItem* required : Db().UltimateRequirements(c))
            if (!IsMet(required->ID, 2) && !CanStillReach(*required)) return false;
        return true;
    }
    int m = MasteryOf(entry.BasicSkillID);
    return (m > 0 || CanTakeNewSkill(entry.BasicSkillID)) && (m != kMaxMastery || HasPerkRoom(entry.BasicSkillID));
}

bool THeroItem::CanStillReachId(int32_t id) const noexcept {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    return entry && CanStillReach(*entry);
}

// ---------------------------------------------------------------------------------------------
// Changes

bool THeroItem::AddSkillOrPerk(int32_t id) {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    if (!entry) return false;
    const GameCodes& codes = Codes();

    if (entry->SkillType == codes.SkillType) {
        const bool classSkill = TRefArray::IsClassSkill(*entry);
        const int first = classSkill ? kClassSkillSlot : 1;
        const int last = classSkill ? kClassSkillSlot : kSlotCount - 1;
        int emptySlot = -1;
        for (int slot = first; slot <= last; ++slot) {
            if (Skills[slot][kSkillPlace] == id) {
                if (Skills[slot][kMasteryPlace] >= kMaxMastery) return false;
                ++Skills[slot][kMasteryPlace];
                return true;
            }
            if (emptySlot < 0 && IsNone(Skills[slot][kSkillPlace])) emptySlot = slot;
        }
        if (emptySlot < 0) return false;
        Skills[emptySlot][kMasteryPlace] = 1;
        Skills[emptySlot][kSkillPlace] = id;
        return true;
    }

    if (entry->SkillType == codes.UniqueType) {
        if (FindSlot(entry->BasicSkillID) == -1) return false;
        UniqueId = id;
        return true;
    }

    int slot = FindSlotWithFreePerk(entry->BasicSkillID);
    if (slot < 0) return false;
    for (int p = 0; p < kPerkPlaces; ++p) {
        int32_t& place = Skills[slot][kFirstPerkPlace + p];
        if (IsNone(place)) {
            place = id;
            return true;
        }
    }
    return false;
}

namespace {

// A small set of ids: a bit per id below kBits, a short list for the rare larger ones.
class IdSet {
public:
    static constexpr int32_t kBits = 512;  // the game's skill codes stay well below

    void Add(int32_t id) noexcept {
        if (id >= 0 && id < kBits)
            bits_[static_cast<uint32_t>(id) / 64] |= uint64_t{1} << (static_cast<uint32_t>(id) % 64);
        else if (largeCount_ < static_cast<int>(large_.size()))
            large_[largeCount_++] = id;
        else
            overflow_ = true;
    }
    // Whether the id was added (not reliable once Overflowed).
    bool Holds(int32_t id) const noexcept {
        if (id >= 0 && id < kBits) return (bits_[static_cast<uint32_t>(id) / 64] >> (static_cast<uint32_t>(id) % 64)) & 1;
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
    auto flatPrerequisitesMet = [&](const LevelUpRules::Prerequisites& p) { return FlatPrerequisitesMet(*rules_, p, placed, UniqueId); };
    auto prerequisitesMet = [&](const TLinkItem& entry) {
        if (const LevelUpRules::Prerequisites* p = rules_->PrerequisitesOf(entry, HeroClass)) return flatPrerequisitesMet(*p);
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
            return !placed.Holds(entry.ID) && FindSlotWithFreePerk(entry.BasicSkillID) != -1 && flatPrerequisitesMet(*p);
        }
        return notTaken(entry.ID) && FindSlotWithFreePerk(entry.BasicSkillID) != -1 && prerequisitesMet(entry);
    };

    // Pass 1: every perk of a held skill whose prerequisites are met joins at the end.
    // A perk already unlocked or in a perk place is passed over at once: one set holds both.
    IdSet unlockedOrPlaced = placed.Ids();
    for (const TLinkItem* e : UnLockPerk) unlockedOrPlaced.Add(e->ID);
    auto isUnlocked = [&](int32_t id) {
        return unlockedOrPlaced.Overflowed() ? IsUnlocked(id) : unlockedOrPlaced.Holds(id) && (placed.Holds(id) ? IsUnlocked(id) : true);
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
    const bool roomAgain = chosenSlot >= 0 && !newSkill && TakenPerkCount(chosenSlot) == Skills[chosenSlot][kMasteryPlace] - 1;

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
        for (int slot = 0; slot < kSlotCount; ++slot) perkRoom[slot] = TakenPerkCount(slot) < Skills[slot][kMasteryPlace];
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && affected[i].Slot == affected[i - 1].Slot && affected[i].Index == affected[i - 1].Index) continue;
            const LevelUpRules::UnlockCandidate& c = rules_->UnlockCandidates(affected[i].Skill, HeroClass)[affected[i].Index];
            auto joins = [&] {
                if (c.Prereq && !c.Unique)
                    return !placed.Holds(c.Id) && perkRoom[affected[i].Slot] &&
                           FlatPrerequisitesMet(*rules_, *c.Prereq, placed, UniqueId);
                return NotTaken(c.Id) && PrerequisitesMet(*c.Entry) && StillAvailable(*c.Entry);
            };
            if (affected[i].LookUp && std::find(UnLockPerk.begin(), UnLockPerk.end(), c.Entry) != UnLockPerk.end()) continue;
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
            if (e->SkillType == codes.SkillType)
                stays = HasFreeSlotFor(*e);
            else if (e->SkillType == codes.UniqueType)
                stays = e != chosen;
            else
                stays = e != chosen && (!perkRoomGone || e->BasicSkillID != chosen->BasicSkillID);
            if (stays) UnLockPerk[kept++] = e;
        }
        UnLockPerk.resize(kept);
    } else if (!chosenSkill) {
        std::erase(UnLockPerk, chosen);
    }
    UnLockPerk.insert(UnLockPerk.end(), added.begin(), added.begin() + addedCount);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Display

int THeroItem::DisplayLevelIndex(int32_t id) const noexcept {
    return std::clamp(MasteryOf(id), 1, kMaxMastery) - 1;
}

std::string THeroItem::DisplayName() const {
    if (Nick.empty()) return {};
    std::string name = Db().PersonName(Nick);
    return name.empty() ? Nick : name;
}

std::string THeroItem::ListCaption() const {
    if (Nick.empty()) return {};
    return DisplayName() + ". " + LangText(itext::ListLevelWord) + " " + std::to_string(HeroLevel);
}

std::string THeroItem::NodeCaption(bool hintAbsolute, bool hintLevel) const {
    if (Choice == -1) return ListCaption();
    std::string caption = Db().SkillText(Choice, DisplayLevelIndex(Choice), false);
    if (hintAbsolute && Db().OnUltimatePath(Choice, HeroClass)) caption = ">> " + caption;
    if (hintLevel) caption += " - " + std::to_string(HeroLevel);
    return caption;
}

int32_t THeroItem::FaceImageIndex() const {
    int32_t face = Db().PersonFace(Nick);
    return face < 0 ? Db().UnknownHeroImage() : face;
}

int32_t THeroItem::SkillImageIndex(int32_t id) const {
    if (IsNone(id) || !Db().LoadSkillPicturesOf(id)) return -1;
    return Entry(id)->PictureIndex(DisplayLevelIndex(id));
}

std::optional<std::filesystem::path> THeroItem::SkillPictureFile(int32_t id) const {
    const TLinkItem* entry = IsNone(id) ? nullptr : Entry(id);
    return entry ? entry->PictureFile(DisplayLevelIndex(id)) : std::nullopt;
}

int32_t THeroItem::SlotEntry(int slot, int place) const noexcept {
    if (slot < 0 || slot >= kSlotCount || place < kSkillPlace || place >= kSlotWidth) return -1;
    return Skills[slot][place];
}

std::optional<std::filesystem::path> THeroItem::SlotPictureFile(int slot, int place) const {
    return SkillPictureFile(SlotEntry(slot, place));
}

int32_t THeroItem::SlotImageIndex(int slot, int place) const { return SkillImageIndex(SlotEntry(slot, place)); }

std::string THeroItem::SlotText(int slot, int place, bool description) const {
    const int32_t id = SlotEntry(slot, place);
    if (IsNone(id)) return {};
    return Db().SkillText(id, DisplayLevelIndex(id), description);
}

std::string THeroItem::UltimateText(bool description) const {
    return IsNone(UniqueId) ? std::string{} : Db().SkillText(UniqueId, 0, description);
}

std::string THeroItem::ChoiceText() const {
    return IsNone(Choice) ? std::string{} : Db().SkillText(Choice, DisplayLevelIndex(Choice), false);
}

std::string THeroItem::ChoiceDescription() const {
    return IsNone(Choice) ? std::string{} : Db().SkillText(Choice, DisplayLevelIndex(Choice), true);
}

}  // namespace tarvisk
