// The development tree: a node is the hero after one more level-up, with one child per offer.
// Nodes are grown lazily and may be freed and rebuilt at will: a node's offers stay drawn, so a
// rebuilt subtree is identical to the freed one.

#include "hero/HeroItem.h"

#include <algorithm>

namespace tarvisk {

void THeroItem::CopyFrom(const THeroItem& parent) {
    Nick = parent.Nick;
    // The child's level-up starts where the parent's draws stopped.
    RndSeed = RndStart = parent.RndSeed;
    HeroClass = parent.HeroClass;
    HeroLevel = parent.HeroLevel + 1;
    Attributes = parent.Attributes;
    Skills = parent.Skills;
    UniqueId = parent.UniqueId;
    // Room for the perks the level-up unlocks, so that adding them does not move the list again.
    UnLockPerk.reserve(parent.UnLockPerk.size() + 8);
    UnLockPerk.assign(parent.UnLockPerk.begin(), parent.UnLockPerk.end());
    Learn = parent.Learn;
    rules_ = parent.rules_;
    Parent = const_cast<THeroItem*>(&parent);
    Choice = 0;
    ResetOffers();
}

void THeroItem::ExpandChildren() {
    for (int i = 1; i <= 4; ++i)
        if (!IsNone(Offers[i]) && !Children[i]) TakeOffer(i);
}

void THeroItem::GenerateAndExpand() {
    GenerateOffers();
    ExpandChildren();
}

void THeroItem::FreeChildren() noexcept {
    for (auto& child : Children) child.reset();
}

THeroItem* THeroItem::FirstChild() const noexcept {
    for (int i = 1; i <= 4; ++i)
        if (Children[i]) return Children[i].get();
    return nullptr;
}

THeroItem* THeroItem::NextSibling() const noexcept {
    if (!Parent) return nullptr;
    int i = 1;
    while (i <= 4 && Parent->Children[i].get() != this) ++i;
    for (++i; i <= 4; ++i)
        if (Parent->Children[i]) return Parent->Children[i].get();
    return nullptr;
}

std::vector<const THeroItem*> THeroItem::CollectChain() const {
    std::vector<const THeroItem*> chain;
    for (const THeroItem* node = this; node->Parent && !IsNone(node->Choice); node = node->Parent) chain.push_back(node);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

const THeroItem& THeroItem::TreeRoot() const noexcept {
    const THeroItem* node = this;
    while (node->Parent && !IsNone(node->Choice)) node = node->Parent;
    return *node;
}

}  // namespace tarvisk
