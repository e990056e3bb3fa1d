// SPDX-License-Identifier: GPL-3.0-or-later
// The game's level-up: the attribute gain and four offers drawn from the hero's generator state,
// and the hero after one offer is taken. Every draw, candidate list and order here must match
// the game exactly; the comments say which game behaviour each step reproduces.

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/Log.h"
#include "core/foundation/Text.h"
#include "core/hero/GameRandom.h"
#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// Composes and hands over a trace text only when the rules have a sink.
template <typename Compose>
void Trace(const LevelUpRules* rules, Compose&& compose) {
    if (rules && rules->Trace()) rules->Trace()(compose());
}

constexpr const char* kLineEnd = "\r\n";

// The name of the hero who draws one extra number after every offer taken.
constexpr std::string_view kExtraDrawHero = "Una";

// A few ids gathered once for the new-skill candidates (the skills held and the offers drawn so
// far); a none id is none of them. For so few, a short list beats a set that must be cleared first.
class FewIds {
public:
    void Add(int32_t id) noexcept {
        if (!IsNone(id)) ids_[count_++] = id;
    }
    bool Holds(int32_t id) const noexcept {
        for (int i = 0; i < count_; ++i)
            if (ids_[i] == id) return true;
        return false;
    }

private:
    std::array<int32_t, kSlotCount + 4> ids_;
    int count_ = 0;
};

}  // namespace

uint32_t THeroItem::Rand(uint32_t n) noexcept { return tarvisk::Rand(RndSeed, n); }
int32_t THeroItem::RandRange(int32_t low, int32_t high) noexcept { return tarvisk::RandRange(RndSeed, low, high); }
void THeroItem::SkipDraw() noexcept { tarvisk::SkipDraw(RndSeed); }

int THeroItem::GenAttr() {
    if (!IsHeroClass(HeroClass))
        throw RangeError("Hero class " + std::to_string(HeroClass) +
                         " is outside 1..8: its level-ups cannot be predicted");
    // The weights are bytes once loaded; the sum is taken wide all the same.
    const LevelUpRules::AttributeWeights& weights = rules_->AttributeWeightsOf(HeroClass);
    const std::array<int32_t, kAttributeCount>& w = weights.Weights;
    const int64_t wideTotal = weights.Total;
    if (wideTotal <= 0 || wideTotal > INT32_MAX)
        throw RangeError("Hero class " + std::to_string(HeroClass) + " has attribute weights that sum to " +
                         std::to_string(wideTotal) + ": its level-ups cannot be predicted");
    const auto total = static_cast<int32_t>(wideTotal);
    if (total <= 0)
        throw RangeError("Hero class " + std::to_string(HeroClass) +
                         " has no attribute weights: its level-ups cannot be predicted");

    const uint32_t before = RndSeed;
    const int32_t roll = RandRange(0, total - 1);
    // Weights are summed in internal order but accumulated in the game's attribute order.
    int32_t acc = 0;
    int result = GameAttributeOrder[kAttributeCount - 1];
    for (int attribute : GameAttributeOrder) {
        acc += w[attribute];
        if (roll < acc) {
            result = attribute;
            break;
        }
    }
    Trace(rules_, [&] {
        return "GenAttr [" + Hex8(before) + "]: " + std::to_string(w[0]) + "+" + std::to_string(w[1]) + "+" +
               std::to_string(w[2]) + "+" + std::to_string(w[3]) + " => " + std::to_string(roll) + " (" +
               std::string(AttributeName(result)) + ")" + kLineEnd;
    });
    return result;
}

bool THeroItem::GenNewSkill(int offer) {
    // Candidates: skills the class may be offered, with a free slot, not held, not yet offered.
    struct Candidate {
        const TLinkItem* Entry;
        int32_t Weight;
        int32_t RunningTotal;
    };
    std::array<Candidate, 64> inlineCandidates;
    std::vector<Candidate> moreCandidates;
    const auto& pool = rules_->NewSkillCandidates(HeroClass);
    Candidate* candidates = inlineCandidates.data();
    if (pool.size() > inlineCandidates.size()) {
        moreCandidates.resize(pool.size());
        candidates = moreCandidates.data();
    }

    int count = 0;
    int32_t total = 0;
    // HasFreeSlotFor, answered once for both kinds of skill: the slots do not change meanwhile.
    bool freeOtherSlot = false;
    for (int slot = 1; slot < kSlotCount; ++slot) freeOtherSlot |= IsNone(Skills[slot][kSkillPlace]);
    const bool freeClassSlot = IsNone(Skills[kClassSkillSlot][kSkillPlace]);
    // NotHeld and IsOffered at once: the skills held and the offers drawn so far.
    FewIds heldOrOffered;
    for (const SkillSlot& slot : Skills) heldOrOffered.Add(slot[kSkillPlace]);
    for (int i = 1; i <= kOffersPerLevelUp; ++i) heldOrOffered.Add(Offers[i]);
    for (const LevelUpRules::WeightedSkill& skill : pool) {
        const bool freeSlot = skill.ClassSkill ? freeClassSlot : freeOtherSlot;
        if (!freeSlot || IsNone(skill.Id) || heldOrOffered.Holds(skill.Id)) continue;
        total += skill.Weight;
        candidates[count++] = {skill.Entry, skill.Weight, total};
    }

    auto traceHead = [&] {
        std::string text = "Gen New Skill[" + std::to_string(offer) + "]:" + kLineEnd;
        for (int i = 0; i < count; ++i)
            text +=
                Db().SkillName(candidates[i].Entry->ID) + "=" + std::to_string(candidates[i].Weight) + "%" + kLineEnd;
        return text;
    };
    if (count == 0) {
        Trace(rules_, [&] { return traceHead() + "Not Choice" + kLineEnd; });
        return false;
    }
    Trace(rules_, [&] { return "RndSeed = " + Hex8(RndSeed); });
    const int32_t roll = RandRange(0, total - 1);
    int chosen = 0;
    while (candidates[chosen].RunningTotal <= roll) ++chosen;
    Offers[offer] = candidates[chosen].Entry->ID;
    Trace(rules_, [&] {
        return traceHead() + "Choice[" + std::to_string(roll) + "] = " + Db().SkillName(Offers[offer]) + kLineEnd;
    });
    return true;
}

bool THeroItem::UpgradeSkill(int offer) {
    std::array<int32_t, kSlotCount> candidates{};
    int count = 0;
    for (const auto& slot : Skills) {
        const int32_t id = slot[kSkillPlace];
        if (IsNone(id) || slot[kMasteryPlace] >= kMaxMastery || IsOffered(id)) continue;
        // The game keeps these candidates in a set of bytes.
        if (id > 255) throw RangeError("Skill id " + std::to_string(id) + " is above 255: it cannot be upgraded");
        candidates[count++] = id;
    }

    auto traceHead = [&] {
        std::string text = "Upgrade Skill[" + std::to_string(offer) + "]:" + kLineEnd;
        for (int i = 0; i < count; ++i) text += Db().SkillName(candidates[i]) + kLineEnd;
        return text;
    };
    if (count == 0) {
        Trace(rules_, [&] { return traceHead() + "Not Choice" + kLineEnd; });
        return false;
    }
    Trace(rules_, [&] { return "RndSeed = " + Hex8(RndSeed); });
    Offers[offer] = candidates[RandRange(0, count - 1)];
    Trace(rules_, [&] { return traceHead() + "Choice = " + Db().SkillName(Offers[offer]) + kLineEnd; });
    return true;
}

bool THeroItem::GenPerk(int offer, int32_t type) {
    const GameCodes& codes = Codes();
    // Which perk types a requested type admits: none, any (but another class's perks), or two.
    const int32_t heroClass = HeroClass;
    const int32_t classType = codes.ClassType;
    const bool anyType = type == codes.AnyType;
    const bool noType =
        !anyType && (type == codes.SkillType || (type != codes.StandartType && type != codes.SpecialType));
    const int32_t admitted1 = type == codes.StandartType ? codes.StandartType : codes.SpecialType;
    const int32_t admitted2 = type == codes.StandartType ? codes.ClassType : codes.UniqueType;
    auto eligible = [&](const TLinkItem& e) {
        if (e.SkillType == classType && e.HeroClass != heroClass) return false;
        if (anyType) return true;
        return !noType && (e.SkillType == admitted1 || e.SkillType == admitted2);
    };

    Trace(rules_, [&] { return "RndSeed = " + Hex8(RndSeed); });
    // Candidates live on the stack unless the list is unusually long: this runs for every node.
    std::array<const TLinkItem*, 64> inlineCandidates;
    std::vector<const TLinkItem*> moreCandidates;
    const TLinkItem** candidates = inlineCandidates.data();
    if (UnLockPerk.size() > inlineCandidates.size()) {
        moreCandidates.resize(UnLockPerk.size());
        candidates = moreCandidates.data();
    }
    uint32_t count = 0;
    for (const TLinkItem* e : UnLockPerk)
        if (eligible(*e) && !IsOffered(e->ID)) candidates[count++] = e;

    auto traceHead = [&] {
        std::string text = "Gen Perk[" + std::to_string(offer) + "] - " + SkillTypeWord(type, codes) + kLineEnd;
        for (uint32_t i = 0; i < count; ++i) text += Db().SkillName(candidates[i]->ID) + kLineEnd;
        return text;
    };
    if (count == 0) {
        Trace(rules_, [&] { return traceHead() + "Not Choice" + kLineEnd; });
        return false;
    }
    Offers[offer] = candidates[Rand(count)]->ID;
    Trace(rules_, [&] { return traceHead() + "Choice = " + Db().SkillName(Offers[offer]) + kLineEnd; });
    return true;
}

void THeroItem::GenerateOffers() {
    if (Generated) return;
    FinishLevelUp();  // the draws start where the whole level-up left the generator
    Trace(rules_, [] { return std::string(30, '-') + kLineEnd; });
    RndSeed = RndStart;
    ResetOffers();
    Offers[0] = GenAttr();

    // Skills: a new skill and an upgrade, or two upgrades when no new skill can be offered.
    if (GenNewSkill(1)) {
        if (!UpgradeSkill(2)) GenNewSkill(2);
    } else {
        UpgradeSkill(1);
        UpgradeSkill(2);
    }
    // Perks: one standard (or class) perk and one special (or ultimate), else any perk.
    if (!GenPerk(3, Codes().StandartType)) GenPerk(3, Codes().AnyType);
    if (!GenPerk(4, Codes().SpecialType)) GenPerk(4, Codes().AnyType);
    Generated = true;
}

void THeroItem::AddLearningPoints(int32_t learningSkill) {
    const int m = MasteryOf(learningSkill);
    if (m <= 0) return;
    // Mastery 1 gives a point every 4 levels, 2 every 3, 3 every 2, over the hero's whole level.
    const int target = HeroLevel / std::max(5 - m, 2);
    int added = 0;
    for (int missing = target - static_cast<int>(Learn.size()); missing > 0; --missing, ++added) {
        const int a = GenAttr();
        AddAttr(a, 1, TAttrItem::LearnAttr);
        Learn.push_back(a);
    }
    if (added > 0) RndStart = RndSeed;
}

void THeroItem::BeginLevelUp(const THeroItem& parent, int offer) {
    rules_ = parent.rules_;
    Parent = const_cast<THeroItem*>(&parent);
    Generated = false;
    // The child's level-up starts where the parent's draws stopped.
    RndSeed = RndStart = parent.RndSeed;
    HeroClass = parent.HeroClass;
    HeroLevel = parent.HeroLevel + 1;
    Skills = parent.Skills;
    UniqueId = parent.UniqueId;
    ResetOffers();
    Choice = parent.Offers[offer];
    Offers[0] = parent.Offers[0];
    if (!AddSkillOrPerk(Choice))
        throw DataError("Ошибка! Невозможно добавить скилл: " + std::to_string(Choice) + " - " +
                        Db().SkillName(Choice) + " (hero \"" + EscapeControls(parent.Nick) + "\", level " +
                        std::to_string(HeroLevel) + "; " + ShownPath(GameFile{"Skills.xdb", GameRoot::Data}) + ")");
    levelUpPending_ = true;
}

void THeroItem::FinishLevelUp() {
    if (levelUpPending_) CompleteLevelUp();
}

void THeroItem::CompleteLevelUp() {
    const THeroItem& parent = *Parent;
    RndSeed = RndStart = parent.RndSeed;
    Nick = parent.Nick;
    Attributes = parent.Attributes;
    // Room for the perks the level-up unlocks, so that adding them does not move the list again.
    UnLockPerk.reserve(parent.UnLockPerk.size() + 8);
    UnLockPerk.assign(parent.UnLockPerk.begin(), parent.UnLockPerk.end());
    Learn = parent.Learn;

    // A parent made by a level-up has the list the update gave it: only the choice's effects are new.
    if (parent.IsRoot() || !UpdateUnlockedPerksAfterChoice(parent)) UpdateUnlockedPerks();
    AddAttr(Offers[0], 1, TAttrItem::LevelAttr);

    AddLearningPoints(Codes().BarbarianLearningSkillId);
    AddLearningPoints(Codes().LearningSkillId);

    if (Nick == kExtraDrawHero) {
        SkipDraw();
        RndStart = RndSeed;
    }
    if (!IsNone(Choice)) {
        if (const AttributePoints* bonus = rules_->PerkAttributeBonus(Choice))
            for (int a = 0; a < kAttributeCount; ++a) AddAttr(a, (*bonus)[a], TAttrItem::SkillAttr);
        if (rules_->CostsExtraDraw(Choice)) {
            SkipDraw();
            RndStart = RndSeed;
        }
    }
    levelUpPending_ = false;
}

}  // namespace tarvisk
