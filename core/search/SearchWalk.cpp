// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchWalk.h"

#include <algorithm>

#include "core/foundation/Constants.h"
#include "core/refdata/LinkItem.h"

namespace tarvisk {

namespace {

// Steps between two publications of the count (and calls of the ticker): a step is a fraction of
// a microsecond, so this stays far below the once-a-second reports and the 50 ms of a stop.
constexpr uint32_t kTickStride = 256;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tests of a node

bool SearchTests::ConditionHolds(const THeroItem& node, int32_t id, int masteryIndex, uint8_t state) noexcept {
    if (IsNone(id)) return true;
    switch (state) {
        case MustNotHave: return !node.IsMet(id, masteryIndex);
        case MustHave: return node.IsMet(id, masteryIndex) || node.CanStillReachId(id);
        default: return true;
    }
}

bool SearchTests::PassesByQueries(const THeroItem& node) const noexcept {
    if (!ConditionHolds(node, TargetId, TargetMasteryIndex, MustHave)) return false;
    for (const TFilterRow& c : Conditions)
        if (c.State != NoCondition && !ConditionHolds(node, c.Entry->ID, c.LevelIndex, c.State)) return false;
    return true;
}

bool SearchTests::MatchesByQueries(const THeroItem& node) const noexcept {
    const bool hasTarget = !IsNone(TargetId);
    if (hasTarget && !(node.Choice == TargetId && node.MasteryIndexOf(node.Choice) == TargetMasteryIndex)) return false;
    for (const TFilterRow& c : Conditions) {
        if (c.State == NoCondition) continue;
        const int32_t id = c.Entry->ID;
        if (hasTarget && id == TargetId && c.LevelIndex == TargetMasteryIndex) continue;
        const bool met = node.IsMet(id, c.LevelIndex);
        if ((c.State == MustNotHave && met) || (c.State == MustHave && !met)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Beginning

SubtreeWalk::SubtreeWalk(const THeroItem& start, const SearchTests& tests) : start_(&start), tests_(&tests) {}

SubtreeWalk::~SubtreeWalk() = default;

bool SubtreeWalk::BeginTree() {
    floor_ = 0;
    path_.clear();
    beginning_.clear();
    backtracking_ = false;
    lastMatchValid_ = false;
    // The start node's offers are drawn by its owner, or not at all: without them it has no children.
    if (!start_->Generated) return false;
    BuildChildren(*start_, 1);
    const int first = NextPresent(1, 0);
    if (first == 0) return false;
    beginning_ = path_ = {first};
    return true;
}

void SubtreeWalk::BeginSubtree(const std::vector<int>& path) {
    floor_ = static_cast<int>(path.size());
    path_.clear();
    beginning_.clear();
    backtracking_ = false;
    lastMatchValid_ = false;
    BuildChildren(*start_, 1);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        path_.push_back(path[k]);
        Expand(Depth());
    }
    path_.push_back(path.back());
    beginning_ = path_;
}

// ---------------------------------------------------------------------------------------------
// Nodes

const THeroItem& SubtreeWalk::Node(int depth) const noexcept {
    if (depth == 0) return *start_;
    return frames_[depth - 1]->Nodes[path_[depth - 1]];
}

THeroItem& SubtreeWalk::OwnNode(int depth) noexcept { return frames_[depth - 1]->Nodes[path_[depth - 1]]; }

double SubtreeWalk::Share() const noexcept {
    double share = 0, weight = 1;
    for (int depth = std::max(floor_ + 1, 1); depth <= Depth(); ++depth) {
        const Frame& frame = *frames_[depth - 1];
        int present = 0, before = 0;
        for (int i = 1; i <= kOffersPerLevelUp; ++i) {
            if (!frame.Present[i]) continue;
            ++present;
            if (i < path_[depth - 1]) ++before;
        }
        if (present == 0) break;
        weight /= present;
        share += weight * before;
    }
    return share;
}

int SubtreeWalk::NextPresent(int depth, int after) const noexcept {
    const Frame& frame = *frames_[depth - 1];
    for (int i = after + 1; i <= kOffersPerLevelUp; ++i)
        if (frame.Present[i]) return i;
    return 0;
}

void SubtreeWalk::BuildChildren(const THeroItem& parent, int depth) {
    while (static_cast<int>(frames_.size()) < depth) frames_.push_back(std::make_unique<Frame>());
    Frame& frame = *frames_[depth - 1];
    frame.Present.fill(false);
    // As the tree grows a node's children: every drawn offer taken, in offer order.
    for (int i = 1; i <= kOffersPerLevelUp; ++i) {
        if (IsNone(parent.Offers[i])) continue;
        frame.Nodes[i].BeginLevelUp(parent, i);
        frame.Present[i] = true;
        ++counts_.Made;
    }
}

void SubtreeWalk::Expand(int depth) {
    Frame& frame = *frames_[depth - 1];
    const int offer = path_[depth - 1];
    THeroItem& node = frame.Nodes[offer];
    node.GenerateOffers();  // finishes the node's level-up first
    BuildChildren(node, depth + 1);
}

// ---------------------------------------------------------------------------------------------
// The walk

SubtreeWalk::Outcome SubtreeWalk::Walk(const std::atomic<bool>& stop, const std::atomic<bool>* pause,
                                       WalkTicker* ticker) {
    // A whole tree ends when its first level is done; a subtree when its own node is.
    const int lastDepth = std::max(floor_, 1);
    for (;;) {
        if (stop.load(std::memory_order_relaxed) || (pause && pause->load(std::memory_order_relaxed))) {
            Publish();
            return Outcome::Halted;
        }
        if (++steps_ % kTickStride == 0) {
            Publish();
            if (ticker) ticker->Tick(*this);
        }
        const int depth = Depth();
        THeroItem& item = OwnNode(depth);
        if (!backtracking_ && item.HeroLevel < level_) {
            if (tests_->Passes(item)) {
                const int levelsLeft = level_ - item.HeroLevel;
                if (tests_->MayMatchWithin(item, levelsLeft)) {
                    Expand(depth);
                    if (const int first = NextPresent(depth + 1, 0)) {
                        path_.push_back(first);
                        continue;
                    }
                } else {
                    ++counts_.Cut;
                }
            }
        } else if (!backtracking_ && !IsLastMatch()) {
            // A node of the pass's level: tested when it passes.
            const NodeVerdict verdict = tests_->Judge(item);
            counts_.Tested += verdict.Passes ? 1 : 0;
            if (verdict.Matches) {
                lastMatch_ = path_;
                lastMatchValid_ = true;
                Publish();
                return Outcome::Match;
            }
        }
        backtracking_ = false;
        if (depth > floor_) {
            if (const int next = NextPresent(depth, path_.back())) {
                path_.back() = next;
                continue;
            }
        }
        if (depth <= lastDepth) {
            path_ = beginning_;
            Publish();
            return Outcome::End;
        }
        path_.pop_back();
        backtracking_ = true;
        // The subtree of the node one level up is done and will be built afresh if ever walked
        // again: a match in it is no longer the one just returned.
        if (lastMatchValid_ && lastMatch_.size() > path_.size() &&
            std::equal(path_.begin(), path_.end(), lastMatch_.begin()))
            lastMatchValid_ = false;
    }
}

}  // namespace tarvisk
