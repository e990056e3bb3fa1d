// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/NodeTestTable.h"

#include <algorithm>

#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/LinkItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// Ids beyond this are no skill code of any database the game ships; a test that names one asks
// the node instead of holding a table that large.
constexpr int32_t kLargestLocalId = 1 << 16;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Laying out the tests

NodeTestTable::NodeTestTable(const LevelUpRules& rules, int32_t targetId, int targetMasteryIndex,
                             const TMemArray& conditions)
    : rules_(&rules), localOf_(static_cast<size_t>(std::max(rules.Db().SkillCount(), 0)) + 1, kElsewhere) {
    // SearchTests::Passes: the target still reachable and every condition holding.
    std::vector<uint32_t> passes{ConditionHolds(targetId, targetMasteryIndex, MustHave)};
    for (const TFilterRow& c : conditions)
        if (c.State != NoCondition) passes.push_back(ConditionHolds(c.Entry->ID, c.LevelIndex, c.State));
    const uint32_t passesTerm = Group(Op::All, passes);

    // SearchTests::Matches: the target taken at its mastery, every wanted entry held and no
    // unwanted one (a condition on the target itself is the target's).
    const bool hasTarget = !IsNone(targetId);
    std::vector<uint32_t> matches;
    if (hasTarget) {
        matches.push_back(Leaf(Op::ChoiceIs, Local(targetId)));
        matches.push_back(MasteryIndexOfIs(targetId, targetMasteryIndex));
    }
    for (const TFilterRow& c : conditions) {
        const int32_t id = c.State == NoCondition ? -1 : c.Entry->ID;
        if (c.State == NoCondition || (hasTarget && id == targetId && c.LevelIndex == targetMasteryIndex)) continue;
        if (c.State == MustHave) matches.push_back(IsMet(id, c.LevelIndex));
        else if (c.State == MustNotHave) matches.push_back(Negated(IsMet(id, c.LevelIndex)));
    }
    const uint32_t matchesTerm = Group(Op::All, matches);

    passes_ = Lay(passesTerm);
    matches_ = Lay(matchesTerm);
    terms_.clear();
    children_.clear();
}

uint8_t NodeTestTable::Local(int32_t id) {
    if (IsNone(id)) return kNowhere;  // FindSlot and the perk places never hold a none id
    if (id < 0 || id > kLargestLocalId) {
        answers_ = false;
        return kNowhere;
    }
    const size_t at = static_cast<size_t>(id) + 1;  // localOf_[0] stands for -1 and every id out of range
    if (at >= localOf_.size()) localOf_.resize(at + 1, kElsewhere);
    if (localOf_[at] == kElsewhere) {
        if (ids_.size() >= kMostIds) {
            answers_ = false;
            return kNowhere;
        }
        localOf_[at] = static_cast<uint8_t>(ids_.size());
        ids_.push_back(id);
    }
    return localOf_[at];
}

uint32_t NodeTestTable::Leaf(Op op, uint8_t local, int64_t mastery) {
    Term term;
    term.What = op;
    term.Local = local;
    term.Mastery = mastery;
    terms_.push_back(term);
    return static_cast<uint32_t>(terms_.size()) - 1;
}

uint32_t NodeTestTable::Group(Op op, const std::vector<uint32_t>& children) {
    Term term;
    term.What = op;
    term.First = static_cast<uint32_t>(children_.size());
    term.Count = static_cast<uint32_t>(children.size());
    children_.insert(children_.end(), children.begin(), children.end());
    terms_.push_back(term);
    return static_cast<uint32_t>(terms_.size()) - 1;
}

// SearchTests::ConditionHolds
uint32_t NodeTestTable::ConditionHolds(int32_t id, int masteryIndex, uint8_t state) {
    if (IsNone(id)) return Leaf(Op::True);
    switch (state) {
        case MustNotHave: return Negated(IsMet(id, masteryIndex));
        case MustHave: return Group(Op::Any, {IsMet(id, masteryIndex), CanStillReachId(id)});
        default: return Leaf(Op::True);
    }
}

// THeroItem::IsMet: held at the mastery (any for index -1) or taken; an id the database does
// not know counts as taken.
uint32_t NodeTestTable::IsMet(int32_t id, int masteryIndex) {
    if (IsNone(id)) return Leaf(Op::True);
    const TLinkItem* entry = rules_->Db().Skill(id);
    if (!entry) return Leaf(Op::True);
    const uint32_t held = HeldAt(id, masteryIndex == -1 ? kAnyMastery : int64_t{masteryIndex} + 1);
    const uint32_t taken =
        Leaf(entry->SkillType == rules_->Codes().UniqueType ? Op::UltimateIs : Op::Placed, Local(id));
    return Group(Op::Any, {held, taken});
}

// THeroItem::NotHeldAt denied: the first slot holding the id as a skill at the mastery.
uint32_t NodeTestTable::HeldAt(int32_t id, int64_t mastery) { return Leaf(Op::HeldAt, Local(id), mastery); }

// THeroItem::CanStillReachId
uint32_t NodeTestTable::CanStillReachId(int32_t id) {
    const TLinkItem* entry = IsNone(id) ? nullptr : rules_->Db().Skill(id);
    return entry ? CanStillReach(*entry) : Leaf(Op::False);
}

// THeroItem::CanStillReach
uint32_t NodeTestTable::CanStillReach(const TLinkItem& entry) {
    const TRefArray& db = rules_->Db();
    const GameCodes& codes = rules_->Codes();
    if (entry.SkillType == codes.SkillType) {
        const uint32_t term = Leaf(Op::SkillReach, Local(entry.ID));
        terms_[term].NewSkill = TRefArray::IsClassSkill(entry) ? Room::ClassSlot : Room::OtherSlot;
        return term;
    }
    if (entry.SkillType == codes.UniqueType) {
        const int32_t owner = db.UltimateClassOf(entry.ID);
        if (IsNone(owner)) return Leaf(Op::False);
        // Requirements in a circle (damaged data): as the query, the ability cannot be reached
        // through itself.
        if (std::find(ultimatesOpen_.begin(), ultimatesOpen_.end(), entry.ID) != ultimatesOpen_.end())
            return Leaf(Op::False);
        ultimatesOpen_.push_back(entry.ID);
        requirementsLaidOut_ = true;
        std::vector<uint32_t> all{UltimateNotTaken(entry.ID)};
        for (const TLinkItem* required : db.UltimateRequirements(owner))
            all.push_back(Group(Op::Any, {IsMet(required->ID, kMaxMastery - 1), CanStillReach(*required)}));
        ultimatesOpen_.pop_back();
        return Group(Op::All, all);
    }
    const uint32_t term = Leaf(Op::PerkReach, Local(entry.BasicSkillID));
    terms_[term].NewSkill = NewSkillRoom(entry.BasicSkillID);
    return term;
}

// THeroItem::NotTaken of an ultimate ability's id (as the database has it under that id).
uint32_t NodeTestTable::UltimateNotTaken(int32_t id) {
    const TLinkItem* entry = rules_->Db().Skill(id);
    if (!entry) return Leaf(Op::False);
    return Negated(Leaf(entry->SkillType == rules_->Codes().UniqueType ? Op::UltimateIs : Op::Placed, Local(id)));
}

// THeroItem::MasteryIndexOf compared: a skill's mastery less one where the id is held, 0 where
// it is not (and for anything but a skill).
uint32_t NodeTestTable::MasteryIndexOfIs(int32_t id, int masteryIndex) {
    const TLinkItem* entry = IsNone(id) ? nullptr : rules_->Db().Skill(id);
    if (!entry || entry->SkillType != rules_->Codes().SkillType) return Leaf(masteryIndex == 0 ? Op::True : Op::False);
    const uint32_t heldAtIt = HeldAt(id, int64_t{masteryIndex} + 1);
    return masteryIndex == 0 ? Group(Op::Any, {Negated(HeldAt(id, kAnyMastery)), heldAtIt}) : heldAtIt;
}

// THeroItem::CanTakeNewSkill, by the kind of slot it looks at.
NodeTestTable::Room NodeTestTable::NewSkillRoom(int32_t skill) const noexcept {
    const TLinkItem* entry = IsNone(skill) ? nullptr : rules_->Db().Skill(skill);
    if (!entry) return Room::Never;
    return TRefArray::IsClassSkill(*entry) ? Room::ClassSlot : Room::OtherSlot;
}

// ---------------------------------------------------------------------------------------------
// From terms to clauses

NodeTestTable::Kind NodeTestTable::KindOf(const Term& leaf) {
    switch (leaf.What) {
        case Op::HeldAt:
            if (leaf.Mastery == kAnyMastery) return Held;
            if (leaf.Mastery < 0 || leaf.Mastery > kMaxMastery) break;
            return static_cast<Kind>(HeldAt0 + leaf.Mastery);
        case Op::Placed: return Placed;
        case Op::UltimateIs: return Ultimate;
        case Op::ChoiceIs: return Choice;
        case Op::SkillReach:
            return leaf.NewSkill == Room::ClassSlot ? SkillReachIntoClassSlot : SkillReachIntoOtherSlot;
        case Op::PerkReach:
            return leaf.NewSkill == Room::ClassSlot   ? PerkReachIntoClassSlot
                   : leaf.NewSkill == Room::OtherSlot ? PerkReachIntoOtherSlot
                                                      : PerkReachWithoutNewSkill;
        default: break;
    }
    answers_ = false;  // a mastery no mask holds
    return Held;
}

// Negation pushed down to the leaves (De Morgan), then "all" gathers its children's clauses and
// "any" multiplies them out: (a and b) or c is (a or c) and (b or c).
std::vector<NodeTestTable::LiteralSet> NodeTestTable::ClausesOf(uint32_t index, bool denied) {
    // Far more clauses than any filter of the game needs: the table gives way to the queries.
    constexpr size_t kMostClauses = 4096;
    const Term t = terms_[index];
    switch (t.What) {
        case Op::True: return denied ? std::vector<LiteralSet>{{}} : std::vector<LiteralSet>{};
        case Op::False: return denied ? std::vector<LiteralSet>{} : std::vector<LiteralSet>{{}};
        case Op::Not: return ClausesOf(children_[t.First], !denied);
        case Op::All:
        case Op::Any: {
            std::vector<LiteralSet> result;
            if ((t.What == Op::All) != denied) {
                for (uint32_t i = 0; i < t.Count; ++i) {
                    std::vector<LiteralSet> part = ClausesOf(children_[t.First + i], denied);
                    result.insert(result.end(), part.begin(), part.end());
                }
            } else {
                result = {{}};  // false, the start of a disjunction
                for (uint32_t i = 0; i < t.Count && !result.empty(); ++i) {
                    const std::vector<LiteralSet> part = ClausesOf(children_[t.First + i], denied);
                    std::vector<LiteralSet> product;
                    for (const LiteralSet& a : result)
                        for (const LiteralSet& b : part) {
                            product.push_back(a);
                            product.back().insert(product.back().end(), b.begin(), b.end());
                        }
                    result = std::move(product);
                }
            }
            if (result.size() > kMostClauses) {
                answers_ = false;
                return {};
            }
            return result;
        }
        default: {
            const uint8_t kind = KindOf(t);
            return {{{static_cast<uint8_t>(denied ? kind + kKinds : kind), t.Local}}};
        }
    }
}

NodeTestTable::Clauses NodeTestTable::Lay(uint32_t term) {
    Clauses clauses;
    const std::vector<LiteralSet> sets = ClausesOf(term, false);
    // Every clause a bit of one word.
    if (sets.size() > 64) {
        answers_ = false;
        return clauses;
    }
    std::array<std::array<uint64_t, 64>, 2 * kKinds> satisfied{};  // by kind, by id: clause bits
    for (size_t c = 0; c < sets.size(); ++c) {
        const uint64_t clause = uint64_t{1} << c;
        clauses.Every |= clause;
        for (const auto& [kind, local] : sets[c]) {
            satisfied[kind][local] |= clause;
            const uint8_t fact = kind % kKinds;
            clauses.ReadsSlots |= fact != Ultimate && fact != Choice;
        }
    }
    for (uint8_t kind = 0; kind < 2 * kKinds; ++kind)
        for (uint8_t shift = 0; shift < 64; shift += 8) {
            ByteTable table;
            table.What = kind;
            table.Shift = shift;
            for (unsigned value = 0; value < 256; ++value)
                for (unsigned b = 0; b < 8; ++b)
                    if (value & (1u << b)) table.Satisfied[value] |= satisfied[kind][shift + b];
            if (table.Satisfied[255] != 0) clauses.Tables.push_back(table);
        }
    return clauses;
}

// ---------------------------------------------------------------------------------------------
// Testing a node

// Without branches on what the node holds: a search reads millions of nodes, each different.
NodeTestTable::Masks NodeTestTable::Read(const THeroItem& node, bool slots) const noexcept {
    Masks m{};
    const uint8_t* localOf = localOf_.data();
    const uint32_t known = static_cast<uint32_t>(localOf_.size());
    auto bit = [localOf, known](int32_t id) {
        const uint32_t at = static_cast<uint32_t>(id) + 1;
        return uint64_t{1} << localOf[at < known ? at : 0];
    };
    auto ifSo = [](bool condition, uint64_t bits) { return bits & (uint64_t{0} - uint64_t{condition}); };
    if (slots) {
        // The first slot holding a skill is the one FindSlot finds, whatever later slots hold. An
        // empty place counts as the bit of everything else, which no clause asks about.
        std::array<uint64_t, kMaxMastery + 2> heldAt{};  // [0..3], and [4] for any other mastery
        uint64_t held = 0, positive = 0, third = 0, belowThird = 0, perkRoom = 0;
        bool otherSlotFree = false;
        for (int s = 0; s < kSlotCount; ++s) {
            const SkillSlot& slot = node.Skills[static_cast<size_t>(s)];
            int perks = 0;
            for (int p = 0; p < kPerkPlaces; ++p) {
                const int32_t perk = slot[kFirstPerkPlace + p];
                perks += IsNone(perk) ? 0 : 1;
                m[Placed] |= bit(perk);
            }
            const int32_t skill = slot[kSkillPlace];
            otherSlotFree |= s >= 1 && IsNone(skill);  // as HasFreeSlotFor looks
            const uint64_t b = IsNone(skill) ? 0 : bit(skill);
            const uint64_t first = b & ~held;
            held |= first;
            const int32_t mastery = slot[kMasteryPlace];
            heldAt[static_cast<uint32_t>(mastery) <= kMaxMastery ? static_cast<size_t>(mastery) : kMaxMastery + 1] |=
                first;
            positive |= ifSo(mastery > 0, first);
            third |= ifSo(mastery == kMaxMastery, first);
            belowThird |= ifSo(mastery < kMaxMastery, first);
            perkRoom |= ifSo(perks < kPerkPlaces, first);
        }
        m[Held] = held;
        for (int mastery = 0; mastery <= kMaxMastery; ++mastery) m[HeldAt0 + mastery] = heldAt[mastery];
        // Not held counts as mastery 0: below the third, not positive, no perk room.
        const uint64_t below = belowThird | ~held;
        const uint64_t intoClassSlot = ifSo(IsNone(node.Skills[kClassSkillSlot][kSkillPlace]), ~uint64_t{0});
        const uint64_t intoOtherSlot = ifSo(otherSlotFree, ~uint64_t{0});
        m[SkillReachIntoClassSlot] = below & (positive | intoClassSlot);
        m[SkillReachIntoOtherSlot] = below & (positive | intoOtherSlot);
        const uint64_t perkPlaceLeft = ~third | perkRoom;
        m[PerkReachWithoutNewSkill] = positive & perkPlaceLeft;
        m[PerkReachIntoClassSlot] = (positive | intoClassSlot) & perkPlaceLeft;
        m[PerkReachIntoOtherSlot] = (positive | intoOtherSlot) & perkPlaceLeft;
    }
    m[Ultimate] = bit(node.UniqueId);
    m[Choice] = bit(node.Choice);
    return m;
}

// Each fact a node has (or lacks) satisfies the clauses it appears in; all at once, a bit each,
// a byte of a mask at a time.
bool NodeTestTable::Hold(const Clauses& clauses, const Masks& masks) noexcept {
    uint64_t satisfied = 0;
    for (const ByteTable& t : clauses.Tables) {
        const uint64_t facts = t.What < kKinds ? masks[t.What] : ~masks[t.What - kKinds];
        satisfied |= t.Satisfied[(facts >> t.Shift) & 0xFF];
    }
    return satisfied == clauses.Every;
}

bool NodeTestTable::Passes(const THeroItem& node) const noexcept {
    return passes_.Every == 0 || Hold(passes_, Read(node, passes_.ReadsSlots));
}

bool NodeTestTable::Matches(const THeroItem& node) const noexcept {
    return matches_.Every == 0 || Hold(matches_, Read(node, matches_.ReadsSlots));
}

NodeVerdict NodeTestTable::Judge(const THeroItem& node) const noexcept {
    const Masks masks = Read(node, passes_.ReadsSlots || matches_.ReadsSlots);
    const bool passes = passes_.Every == 0 || Hold(passes_, masks);
    return {passes, passes && (matches_.Every == 0 || Hold(matches_, masks))};
}

}  // namespace tarvisk
