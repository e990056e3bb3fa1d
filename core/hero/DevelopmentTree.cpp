// SPDX-License-Identifier: GPL-3.0-or-later
// The development tree: a node is the hero after one more level-up, with one child per offer.
// Nodes are grown lazily and may be freed and rebuilt at will: a node's offers stay drawn, so a
// rebuilt subtree is identical to the freed one. A child's level-up is finished only when the
// child is first reached: what it needs of its parent (the parent's state after drawing its
// offers) no longer changes by then.

#include "core/foundation/Constants.h"
#include "core/hero/HeroItem.h"

#include <algorithm>

#include "core/foundation/Errors.h"

namespace tarvisk {

// The nodes kept by the outermost SpareNodeScope of a thread, at most a few hundred. A kept node
// is cleared through and through: a child whose level-up is only half done must not show the
// values of the node it was, nor point into reference data that a reload has freed since.
class SpareNodes {
public:
    SpareNodes() { nodes_.reserve(kKept); }  // so that Keep never allocates

    std::unique_ptr<THeroItem> Take(const LevelUpRules* rules) {
        if (nodes_.empty()) return std::make_unique<THeroItem>(rules);
        std::unique_ptr<THeroItem> node = std::move(nodes_.back());
        nodes_.pop_back();
        node->SetRules(rules);
        return node;
    }

    // Keeps the node when there is room, frees it otherwise.
    void Keep(std::unique_ptr<THeroItem> node) noexcept {
        node->FreeChildren();
        if (nodes_.size() == nodes_.capacity()) return;
        node->Reset();  // every field, the lists keeping their room
        nodes_.push_back(std::move(node));
    }

private:
    static constexpr size_t kKept = 512;
    std::vector<std::unique_ptr<THeroItem>> nodes_;
};

namespace {

// A plain pointer, so that nothing of the kept nodes is left for the thread's end to free.
thread_local SpareNodes* keptByThisThread = nullptr;

std::unique_ptr<THeroItem> NewNode(const LevelUpRules* rules) {
    if (keptByThisThread) return keptByThisThread->Take(rules);
    return std::make_unique<THeroItem>(rules);
}

void FreeNode(std::unique_ptr<THeroItem> node) noexcept {
    if (keptByThisThread) keptByThisThread->Keep(std::move(node));
}

}  // namespace

SpareNodeScope::SpareNodeScope() {
    if (keptByThisThread) return;  // an outer scope keeps them
    own_ = new SpareNodes;
    keptByThisThread = own_;
}

SpareNodeScope::~SpareNodeScope() {
    if (!own_) return;
    keptByThisThread = nullptr;  // the nodes freed now are not kept again
    delete own_;
}

std::unique_ptr<THeroItem> THeroItem::DetachedCopy() const {
    auto copy = std::make_unique<THeroItem>(rules_);
    copy->Generated = Generated;
    copy->Nick = Nick;
    copy->RndStart = RndStart;
    copy->RndSeed = RndSeed;
    copy->HeroClass = HeroClass;
    copy->HeroLevel = HeroLevel;
    copy->Attributes = Attributes;
    copy->Skills = Skills;
    copy->Inven = Inven;
    copy->Doll = Doll;
    copy->Army = Army;
    copy->Machine = Machine;
    copy->Spells = Spells;
    copy->Learn = Learn;
    copy->UniqueId = UniqueId;
    copy->UnLockPerk = UnLockPerk;
    copy->Choice = Choice;
    copy->Offers = Offers;
    // The second half of a level-up needs the parent, which the copy does not have: it is done
    // now, from this node's parent, as reaching the node would do it.
    if (levelUpPending_) {
        copy->Parent = Parent;
        copy->levelUpPending_ = true;
        copy->FinishLevelUp();
        copy->Parent = nullptr;
    }
    return copy;
}

void THeroItem::ExpandChildren() {
    for (int i = 1; i <= kOffersPerLevelUp; ++i)
        if (!IsNone(Offers[i]) && !Children[i]) BeginChild(i);
}

void THeroItem::GenerateAndExpand() {
    GenerateOffers();
    ExpandChildren();
}

void THeroItem::FreeChildren() noexcept {
    for (auto& child : Children) {
        if (child) FreeNode(std::move(child));
    }
}

THeroItem& THeroItem::TakeOffer(int offer) {
    BeginChild(offer);
    try {
        Children[offer]->FinishLevelUp();
    } catch (...) {
        FreeNode(std::move(Children[offer]));
        throw;
    }
    return *Children[offer];
}

void THeroItem::BeginChild(int offer) {
    std::unique_ptr<THeroItem> child = NewNode(rules_);
    try {
        child->BeginLevelUp(*this, offer);
    } catch (...) {
        FreeNode(std::move(child));
        throw;
    }
    Children[offer] = std::move(child);
}

THeroItem* THeroItem::Child(int offer) {
    if (!HasChild(offer)) return nullptr;
    THeroItem* child = Children[offer].get();
    child->FinishLevelUp();
    return child;
}

THeroItem* THeroItem::FirstChild() {
    for (int i = 1; i <= kOffersPerLevelUp; ++i)
        if (Children[i]) return Child(i);
    return nullptr;
}

int THeroItem::OfferTaken() const noexcept {
    if (!Parent) return 0;
    for (int i = 1; i <= kOffersPerLevelUp; ++i)
        if (Parent->Children[i].get() == this) return i;
    return 0;
}

THeroItem* THeroItem::NextSibling() {
    if (!Parent) return nullptr;
    for (int i = OfferTaken() + 1; i <= kOffersPerLevelUp; ++i)
        if (Parent->Children[i]) return Parent->Child(i);
    return nullptr;
}

THeroItem& THeroItem::GrowChild(int offer) {
    GenerateOffers();
    if (offer < 1 || offer > kOffersPerLevelUp || IsNone(Offers[offer]))
        throw InputError("Offer " + std::to_string(offer) + " of the level-up to level " +
                         std::to_string(HeroLevel + 1) + " is empty");
    if (!Children[offer]) BeginChild(offer);
    return *Child(offer);
}

THeroItem& THeroItem::FollowPath(const std::vector<int>& offers) {
    THeroItem* node = this;
    for (size_t step = 0; step < offers.size(); ++step) {
        try {
            node = &node->GrowChild(offers[step]);
        } catch (const InputError& e) {
            throw InputError("Step " + std::to_string(step + 1) + " of the path: " + e.what());
        }
    }
    return *node;
}

std::vector<const THeroItem*> THeroItem::CollectChain() const {
    std::vector<const THeroItem*> chain;
    for (const THeroItem* node = this; node->Parent && !IsNone(node->Choice); node = node->Parent)
        chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

const THeroItem& THeroItem::TreeRoot() const noexcept {
    const THeroItem* node = this;
    while (node->Parent && !IsNone(node->Choice)) node = node->Parent;
    return *node;
}

}  // namespace tarvisk
