// The development tree: a node is the hero after one more level-up, with one child per offer.
// Nodes are grown lazily and may be freed and rebuilt at will: a node's offers stay drawn, so a
// rebuilt subtree is identical to the freed one.

#include "hero/HeroItem.h"

#include <algorithm>

#include "foundation/Errors.h"

namespace tarvisk {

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
    return copy;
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

THeroItem& THeroItem::GrowChild(int offer) {
    GenerateOffers();
    if (offer < 1 || offer > 4 || IsNone(Offers[offer]))
        throw InputError("Offer " + std::to_string(offer) + " of the level-up to level " + std::to_string(HeroLevel + 1) +
                         " is empty");
    if (!Children[offer]) TakeOffer(offer);
    return *Children[offer];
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
