// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search's walk below a start node, one pass at a time: depth-first in offer order, a node
// whose level is below the pass's level is expanded, any other is tested, a node that fails the
// conditions is not entered, and the walk stops at each match and can go on from there.
//
// The walk keeps its nodes in a stack of frames, one per level below the start, each holding the
// four children of the node on the path one level up. The frames are made once and reused, so
// the walk allocates nothing per node once it has been as deep as it goes. A child is built in
// two halves: what the tests read (its skills) for every child, the rest of the level-up only
// for a child that is expanded -- three in four nodes of a pass are only tested.
//
// A walk covers either the whole tree below the start node (the first-level nodes take turns) or
// the subtree of one node given by its path from the start node (the search's passes split
// across threads so). Walks of one start node may run on several threads at once: each reads the
// start node and the rules and changes only its own frames.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/foundation/WideCount.h"
#include "core/hero/HeroItem.h"
#include "core/search/LevelUpBound.h"
#include "core/search/MemArray.h"
#include "core/search/NodeTestTable.h"

namespace tarvisk {

// Counts of nodes over a whole search: wide enough for any search's (4 to the power of 40 nodes
// in its deepest pass).
using SearchCount = WideCount;

// What a walk did, in numbers.
struct WalkCounts {
    uint64_t Tested = 0;  // nodes tested for a match
    uint64_t Cut = 0;     // nodes whose subtree the bound skipped
    uint64_t Made = 0;    // nodes built: every node walked through, but the first level, kept from pass to pass

    WalkCounts& operator+=(const WalkCounts& other) noexcept {
        Tested += other.Tested;
        Cut += other.Cut;
        Made += other.Made;
        return *this;
    }
    WalkCounts operator-(const WalkCounts& other) const noexcept {
        return {Tested - other.Tested, Cut - other.Cut, Made - other.Made};
    }
    bool operator==(const WalkCounts&) const = default;
};

// What keeps a node on the walk and what makes it a match: the target (an id at a mastery index;
// none: any node that meets the conditions) and the filter's conditions.
struct SearchTests {
    int32_t TargetId = -1;
    int TargetMasteryIndex = 0;
    TMemArray Conditions;
    // The fewest level-ups before a match (not owned); none: every subtree is walked through, as
    // the exhaustive walk does.
    const LevelUpBound* Bound = nullptr;
    // The same tests laid out once for the target and the conditions above (not owned); none:
    // every test is asked of the node's own queries.
    const NodeTestTable* Table = nullptr;

    // True for a none id; else by state: 0 not met, 1 met or still reachable, other: true.
    static bool ConditionHolds(const THeroItem& node, int32_t id, int masteryIndex, uint8_t state) noexcept;
    // The target is still reachable and every condition holds: the node's subtree is worth walking.
    bool Passes(const THeroItem& node) const noexcept { return Table ? Table->Passes(node) : PassesByQueries(node); }
    // The node took the target at its mastery and holds every wanted entry and no unwanted one.
    bool Matches(const THeroItem& node) const noexcept { return Table ? Table->Matches(node) : MatchesByQueries(node); }
    // Passes and, for a node that passes, Matches: a node of the pass's level is asked both.
    NodeVerdict Judge(const THeroItem& node) const noexcept {
        if (Table) return Table->Judge(node);
        const bool passes = PassesByQueries(node);
        return {passes, passes && MatchesByQueries(node)};
    }
    // Passes and Matches as the node's own queries answer them: what the table restates.
    bool PassesByQueries(const THeroItem& node) const noexcept;
    bool MatchesByQueries(const THeroItem& node) const noexcept;
    // A node that passes may still hold a match within the levels left below it.
    bool MayMatchWithin(const THeroItem& node, int levelsLeft) const noexcept {
        return !Bound || Bound->LevelUpsNeeded(node) <= levelsLeft;
    }
};

class SubtreeWalk;

// Called by a walk every few hundred steps, on the walk's thread: the owner's chance to report.
class WalkTicker {
public:
    virtual ~WalkTicker() = default;
    virtual void Tick(const SubtreeWalk& walk) = 0;
};

class SubtreeWalk {
public:
    enum class Outcome {
        Match,   // the current node matches; the next Walk goes on after it
        End,     // the pass (or the subtree) is walked through; the walk is back at its beginning
        Halted,  // a halt flag was raised; the next Walk works on the current node again
    };

    // The start node (its offers drawn) and the tests are not owned and must outlive the walk.
    SubtreeWalk(const THeroItem& start, const SearchTests& tests);
    SubtreeWalk(const SubtreeWalk&) = delete;
    SubtreeWalk& operator=(const SubtreeWalk&) = delete;
    ~SubtreeWalk();

    // A walk of the whole tree below the start node. False when the start node has no children
    // (offers not drawn, or all four empty). A DataError of a child propagates.
    bool BeginTree();
    // A walk of the subtree of the node at the end of the path (offer numbers from the start
    // node, at least one, each of a drawn offer): the node itself is tested against the
    // conditions first. Errors of the level-up rules along the path propagate.
    void BeginSubtree(const std::vector<int>& path);
    // The pass to walk: nodes below this level are expanded, the others tested.
    void SetLevel(int level) noexcept { level_ = level; }

    // Walks on until a match, the end, or one of the flags is raised. A ticker (may be null) is
    // called every few hundred steps. Errors of the level-up rules propagate; the next Walk
    // works on the same node again.
    Outcome Walk(const std::atomic<bool>& stop, const std::atomic<bool>* pause, WalkTicker* ticker);

    // Offer numbers from the start node to the current node.
    const std::vector<int>& Path() const noexcept { return path_; }
    const THeroItem& Current() const noexcept { return Node(Depth()); }
    // Nodes tested since the walk was made.
    uint64_t Tested() const noexcept { return counts_.Tested; }
    // All its counts since the walk was made.
    const WalkCounts& Counts() const noexcept { return counts_; }
    // The tested and made counts as last published for other threads (every few hundred steps
    // and at the end of every Walk).
    WalkCounts Published() const noexcept {
        return {publishedTested_.load(std::memory_order_relaxed), 0, publishedMade_.load(std::memory_order_relaxed)};
    }
    // How far the walk is through its tree (or subtree), 0..1: the part of it before the current
    // node, each node's subtree taken as an equal share of its parent's.
    double Share() const noexcept;

private:
    struct Frame {
        std::array<THeroItem, kOffersPerLevelUp + 1> Nodes;  // [1..4]: the children of the path's node one level up
        std::array<bool, kOffersPerLevelUp + 1> Present{};   // the offer is drawn
    };

    int Depth() const noexcept { return static_cast<int>(path_.size()); }
    // The path's node at the depth; the start node at depth 0.
    const THeroItem& Node(int depth) const noexcept;
    // The path's node at a depth of 1 or more: the walk's own.
    THeroItem& OwnNode(int depth) noexcept;
    // Draws the offers of the path's node at the depth and builds its children one level down.
    void Expand(int depth);
    void BuildChildren(const THeroItem& parent, int depth);
    int NextPresent(int depth, int after) const noexcept;
    bool IsLastMatch() const noexcept { return lastMatchValid_ && lastMatch_ == path_; }
    void Publish() noexcept {
        publishedTested_.store(counts_.Tested, std::memory_order_relaxed);
        publishedMade_.store(counts_.Made, std::memory_order_relaxed);
    }

    const THeroItem* start_;
    const SearchTests* tests_;
    std::vector<std::unique_ptr<Frame>> frames_;  // [depth - 1]
    std::vector<int> path_;                       // offer numbers, the first level's first
    std::vector<int> beginning_;                  // where the walk begins and ends
    int floor_ = 0;                               // the walk never moves at this depth or above
    int level_ = 0;
    bool backtracking_ = false;   // the current node's subtree is done
    std::vector<int> lastMatch_;  // the match returned last, not returned twice in a row
    bool lastMatchValid_ = false;
    WalkCounts counts_;
    std::atomic<uint64_t> publishedTested_{0};
    std::atomic<uint64_t> publishedMade_{0};
    uint32_t steps_ = 0;
};

}  // namespace tarvisk
