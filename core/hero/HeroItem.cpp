// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/HeroItem.h"

#include <algorithm>
#include <cstdint>

#include "core/foundation/Errors.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroRanges.h"
#include "core/hero/LevelUpRules.h"
#include "core/hero/PerkRules.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

// ---------------------------------------------------------------------------------------------
// Building from a scan

void THeroItem::BuildFromScan(const scan::THero& record) {
    Nick = record.Nick;
    RndStart = static_cast<uint32_t>(record.RndSeed);  // the game's stored generator state
    if (record.HeroClass < 0 || record.HeroLevel < 0)
        throw RangeError("Hero \"" + EscapeControls(record.Nick) + "\" has a negative class or level");
    HeroClass = record.HeroClass;
    HeroLevel = record.HeroLevel;
    for (int n = 0; n < kAttributeCount; ++n) AddStartAttr(GameAttributeOrder[n], record.Attr[n]);

    for (const scan::TSkillEntry& s : record.Skills) {
        if (s.Mastery < 0 || s.Id < 0)
            throw RangeError("Hero \"" + EscapeControls(record.Nick) + "\" has a negative skill mastery or id");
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
    UltimatesAsked asked;
    return CanStillReach(entry, asked);
}

bool THeroItem::CanStillReach(const TLinkItem& entry, UltimatesAsked& asked) const noexcept {
    const GameCodes& codes = Codes();
    if (entry.SkillType == codes.SkillType) {
        int m = MasteryOf(entry.ID);
        return m < kMaxMastery && (m > 0 || HasFreeSlotFor(entry));
    }
    if (entry.SkillType == codes.UniqueType) {
        int32_t c = Db().UltimateClassOf(entry.ID);
        if (IsNone(c) || !NotTaken(entry.ID)) return false;
        // An ability needed before itself is never offered; asking on would go round for ever.
        const auto askedIds = asked.Ids.begin() + static_cast<std::ptrdiff_t>(asked.Count);
        if (std::find(asked.Ids.begin(), askedIds, entry.ID) != askedIds || asked.Count == asked.Ids.size())
            return false;
        asked.Ids[asked.Count++] = entry.ID;
        bool reachable = true;
        for (const TLinkItem* required : Db().UltimateRequirements(c)) {
            if (!IsMet(required->ID, 2) && !CanStillReach(*required, asked)) {
                reachable = false;
                break;
            }
        }
        --asked.Count;
        return reachable;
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

}  // namespace tarvisk
