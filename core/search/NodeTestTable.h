// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests a search asks of every node it reaches -- is the target still reachable, does every
// condition hold, is the node a match -- answered from a table laid out once per search.
//
// The hero's own queries (THeroItem::IsMet, CanStillReach, MasteryIndexOf) look every id up in
// the reference database on each call, and for an ultimate ability go through its class's
// requirements, one lookup and a scan of the slots per requirement. A search asks the same few
// ids of millions of nodes, so here the lookups are done once. Every id the tests touch gets a
// bit; each test is restated as a small tree of terms over those ids and then brought into
// clauses: the test holds when every clause holds, a clause when one of its literals does. A
// literal asks one fact of one id (held at mastery 3, in a perk place, reachable as a perk...).
// A node is read once into a mask per kind of fact, one bit per id; every clause is a bit of one
// word, and each byte of a mask that holds an id asked looks up the clauses its value satisfies.
// A test without clauses (no target, no conditions) reads nothing.
//
// The answers are the hero queries' answers for every node, damaged ones included: the terms
// restate those queries one by one (SearchTests::PassesByQueries keeps them as the reference),
// and the clauses are the terms rewritten by the laws of logic. What the table cannot lay out --
// more ids than it has bits, more than 64 clauses, masteries outside 0..3 asked for -- leaves it
// unused (Answers), and the search asks the node.

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/search/MemArray.h"

namespace tarvisk {

class THeroItem;
class TLinkItem;
class LevelUpRules;

// What a node of a pass's level is told: whether it passes the tests and whether it matches (only
// a node that passes can).
struct NodeVerdict {
    bool Passes = false;
    bool Matches = false;
};

class NodeTestTable {
public:
    // For nodes built with these rules (which must outlive the table): the target (an id at a
    // mastery index; none: no target) and the filter's conditions.
    NodeTestTable(const LevelUpRules& rules, int32_t targetId, int targetMasteryIndex, const TMemArray& conditions);

    // Whether the table gives the answers; false: ask the node's own queries.
    bool Answers() const noexcept { return answers_; }
    // Whether asking the table is faster than asking the node: where the tests go through an
    // ultimate ability's requirements. For a few skills and perks the node's own queries read
    // only the slots they need and are as fast or faster (bench_search, BM_RealTargetsPerNode).
    bool Pays() const noexcept { return answers_ && requirementsLaidOut_; }
    // SearchTests::Passes and SearchTests::Matches of the node, when Answers.
    bool Passes(const THeroItem& node) const noexcept;
    bool Matches(const THeroItem& node) const noexcept;
    // Both, the node read once (a node at the pass's level is asked both).
    NodeVerdict Judge(const THeroItem& node) const noexcept;

private:
    // Bits: kMostIds for the ids of the tests, one for what no node ever holds (a none id), and
    // one where the masks collect whatever else a node holds.
    static constexpr uint8_t kMostIds = 62;
    static constexpr uint8_t kNowhere = kMostIds;
    static constexpr uint8_t kElsewhere = kMostIds + 1;
    static constexpr int64_t kAnyMastery = std::numeric_limits<int64_t>::min();

    // Which free slot would take a skill that is not held yet.
    enum class Room : uint8_t { Never, ClassSlot, OtherSlot };
    enum class Op : uint8_t {
        True,
        False,
        HeldAt,      // Local held as a skill, at Mastery (or kAnyMastery)
        Placed,      // Local in a perk place
        UltimateIs,  // the hero's ultimate ability is Local
        ChoiceIs,    // the node's level-up took Local
        SkillReach,  // CanStillReach of a skill: Local below mastery 3, held or with Room free
        PerkReach,   // CanStillReach of a perk of the skill Local: held or takeable into Room, and
                     // below mastery 3 or with a perk place free
        All,
        Any,
        Not,  // of its one child
    };
    struct Term {
        Op What = Op::True;
        uint8_t Local = kNowhere;
        Room NewSkill = Room::Never;
        int64_t Mastery = kAnyMastery;
        uint32_t First = 0;  // All, Any, Not: into children_
        uint32_t Count = 0;
    };

    // The facts a literal asks of an id; each also denied (Kind + kKinds).
    enum Kind : uint8_t {
        Held,
        HeldAt0,
        HeldAt1,
        HeldAt2,
        HeldAt3,
        Placed,
        Ultimate,
        Choice,
        SkillReachIntoClassSlot,
        SkillReachIntoOtherSlot,
        PerkReachWithoutNewSkill,
        PerkReachIntoClassSlot,
        PerkReachIntoOtherSlot,
        kKinds
    };
    // A test laid out: for each kind of fact and each byte of its mask that holds an id asked,
    // the clauses satisfied by every value of that byte. The test holds when every clause is.
    struct ByteTable {
        uint8_t What = 0;   // a Kind, denied from kKinds on
        uint8_t Shift = 0;  // the byte's place in the mask
        std::array<uint64_t, 256> Satisfied{};
    };
    struct Clauses {
        uint64_t Every = 0;  // one bit per clause
        std::vector<ByteTable> Tables;
        bool ReadsSlots = false;  // the skill slots and perk places
    };
    using Masks = std::array<uint64_t, kKinds>;  // by kind: the ids that have the fact

    // The terms that restate the hero's queries (hero/HeroItem.cpp).
    uint32_t ConditionHolds(int32_t id, int masteryIndex, uint8_t state);
    uint32_t IsMet(int32_t id, int masteryIndex);
    uint32_t HeldAt(int32_t id, int64_t mastery);
    uint32_t CanStillReachId(int32_t id);
    uint32_t CanStillReach(const TLinkItem& entry);
    uint32_t UltimateNotTaken(int32_t id);
    uint32_t MasteryIndexOfIs(int32_t id, int masteryIndex);
    Room NewSkillRoom(int32_t skill) const noexcept;

    uint8_t Local(int32_t id);
    uint32_t Leaf(Op op, uint8_t local = kNowhere, int64_t mastery = kAnyMastery);
    uint32_t Group(Op op, const std::vector<uint32_t>& children);
    uint32_t Negated(uint32_t term) { return Group(Op::Not, {term}); }

    // The term (denied) as clauses of literals, each clause a list of (kind, id) pairs.
    using LiteralSet = std::vector<std::pair<uint8_t, uint8_t>>;
    std::vector<LiteralSet> ClausesOf(uint32_t term, bool denied);
    Kind KindOf(const Term& leaf);
    Clauses Lay(uint32_t term);

    Masks Read(const THeroItem& node, bool slots) const noexcept;
    static bool Hold(const Clauses& clauses, const Masks& masks) noexcept;

    const LevelUpRules* rules_;
    bool answers_ = true;
    bool requirementsLaidOut_ = false;
    std::vector<Term> terms_;             // while the table is laid out
    std::vector<uint32_t> children_;      // the children of the groups, each group's in a row
    std::vector<int32_t> ids_;            // the id of each bit
    std::vector<uint8_t> localOf_;        // by id + 1: its bit; kElsewhere for the rest
    std::vector<int32_t> ultimatesOpen_;  // the ultimate abilities whose requirements are being laid out
    Clauses passes_;
    Clauses matches_;
};

}  // namespace tarvisk
