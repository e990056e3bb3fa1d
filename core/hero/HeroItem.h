// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hero of the game, and every node of its development tree: a node is the hero after one more
// level-up in which a particular offer was taken. The same class holds the rule queries the
// level-up generator and the search are made of; what the views show of a hero (names, captions,
// pictures) lives with the other hero texts (report/HeroTexts.h).
//
// Threads: a tree belongs to one thread at a time (drawing offers, growing children and reaching
// a child, which may finish its level-up, change it; so reaching a child is not const). Its const
// queries may run on several threads at once while nobody changes the tree; they read the
// level-up rules and the reference database, which are safe to share.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Constants.h"
#include "core/foundation/SharedText.h"
#include "protocol/ScanRecords.h"

namespace tarvisk {

class TRefArray;
class TLinkItem;
class LevelUpRules;

// Attribute points by source, each group in internal attribute order.
struct TAttrItem {
    enum Group : int { StartAttr = 1, LevelAttr = 2, LearnAttr = 3, SkillAttr = 4 };
    static constexpr int kGroupCount = 4;

    std::array<std::array<int32_t, kAttributeCount>, kGroupCount> Groups{};

    void AddAttr(int index, int32_t delta, int group) noexcept;
    int32_t AttrPart(int index, int group) const noexcept;
    int32_t AttrTotal(int index) const noexcept;
};

using SkillSlot = std::array<int32_t, kSlotWidth>;  // mastery, skill, perk, perk, perk

class THeroItem {
public:
    explicit THeroItem(const LevelUpRules* rules = nullptr);
    ~THeroItem();
    THeroItem(const THeroItem&) = delete;
    THeroItem& operator=(const THeroItem&) = delete;

    // ---- Fields ----
    bool Generated = false;  // this node's offers are drawn; never cleared
    SharedText Nick;         // internal name; key to portrait and display name; shared by the tree
    uint32_t RndStart = 0;   // generator state where this node's level-up begins
    uint32_t RndSeed = 0;    // the generator's working state
    int32_t HeroClass = -1;
    int32_t HeroLevel = 1;
    TAttrItem Attributes;
    std::array<SkillSlot, kSlotCount> Skills{};
    scan::TArtArr Inven;  // carried
    scan::TArtArr Doll;   // worn
    scan::TArmyArr Army;
    std::vector<int32_t> Machine;
    std::vector<int32_t> Spells;
    std::vector<int32_t> Learn;                // attribute index of each Learning point, oldest first
    int32_t UniqueId = -1;                     // the ultimate ability taken, or none
    std::vector<const TLinkItem*> UnLockPerk;  // what the next level-up may offer, in offer order
    int32_t Choice = -1;                       // offer taken to reach this node; -1 for a tree's root
    THeroItem* Parent = nullptr;
    std::array<int32_t, kOffersPerLevelUp + 1> Offers = {0, -1, -1, -1, -1};  // [0] attribute, [1..4] offered ids

    const LevelUpRules* Rules() const noexcept { return rules_; }
    const TRefArray& Db() const;
    void SetRules(const LevelUpRules* rules) noexcept { rules_ = rules; }

    // ---- Life cycle ----
    void Reset();
    void ResetOffers() noexcept;

    // A hero as the game scanned it. RangeError for a negative class, level, mastery or id.
    void BuildFromScan(const scan::THero& record);

    // ---- Attributes ----
    void AddAttr(int index, int32_t delta, int group) noexcept { Attributes.AddAttr(index, delta, group); }
    void AddStartAttr(int index, int32_t delta) noexcept { AddAttr(index, delta, TAttrItem::StartAttr); }
    int32_t AttrPart(int index, int group) const noexcept { return Attributes.AttrPart(index, group); }
    int32_t AttrTotal(int index) const noexcept { return Attributes.AttrTotal(index); }

    // ---- Skill and perk queries (a none id counts as nothing) ----
    int FindSlot(int32_t id) const noexcept;
    int MasteryOf(int32_t id) const noexcept;
    int MasteryIndexOf(int32_t id) const noexcept;
    bool HasFreeSlotFor(const TLinkItem& entry) const noexcept;
    bool CanTakeNewSkill(int32_t id) const noexcept;
    int FindSlotWithFreePerk(int32_t skill) const noexcept;
    bool HasPerkRoom(int32_t skill) const noexcept;
    bool NotTaken(int32_t id) const noexcept;
    bool NotHeldAt(int32_t id, int masteryIndex) const noexcept;
    bool NotHeld(int32_t id) const noexcept { return NotHeldAt(id, -1); }
    bool IsMet(int32_t id, int masteryIndex) const noexcept;
    bool IsUnlocked(int32_t id) const noexcept;
    bool IsOffered(int32_t id) const noexcept {  // inline: asked for every perk a draw may offer
        for (int i = 1; i <= kOffersPerLevelUp; ++i)
            if (!IsNone(Offers[i]) && Offers[i] == id) return true;
        return false;
    }
    bool PrerequisitesMet(const TLinkItem& entry) const noexcept;
    bool StillAvailable(const TLinkItem& entry) const noexcept;
    // For an ultimate ability, each requirement in turn: one that leads back to an ability
    // already being asked about (damaged data: requirements in a circle) cannot be reached.
    bool CanStillReach(const TLinkItem& entry) const noexcept;
    bool CanStillReachId(int32_t id) const noexcept;
    bool HasUltimate() const noexcept { return !IsNone(UniqueId); }

    // ---- Changes ----
    bool AddSkillOrPerk(int32_t id);
    // UnLockPerk brought up to date with the hero's skills and perks (hero/UnlockedPerks.cpp).
    void UpdateUnlockedPerks();

    // ---- Level-up generator ----
    uint32_t Rand(uint32_t n) noexcept;
    int32_t RandRange(int32_t low, int32_t high) noexcept;
    void SkipDraw() noexcept;
    int GenAttr();  // RangeError for a class outside 1..8 or zero weights
    bool GenNewSkill(int offer);
    bool UpgradeSkill(int offer);  // RangeError for a candidate id above 255
    bool GenPerk(int offer, int32_t type);
    void GenerateOffers();
    // Builds child `offer` (1..4) of this node and returns it. DataError when the offer
    // cannot be added to the hero (inconsistent data); the node then stays without that child.
    THeroItem& TakeOffer(int offer);
    // The first half of TakeOffer, for a node that is reused (the search keeps a few per level):
    // makes this node the parent's child by the offer as far as the skill and perk queries see it
    // (class, level, skills, ultimate, choice and generator state); a DataError as in TakeOffer.
    // The rest of the level-up (the unlocked perks, attributes, Learning draws and extra draws),
    // which only drawing this node's own offers needs, follows when its offers are drawn; the
    // parent must stay as it is until then. The node's children are left alone.
    void BeginLevelUp(const THeroItem& parent, int offer);

    // ---- Development tree ----
    // A node with this node's whole state (its drawn offers included) but without parent and
    // children: the root of a tree of its own whose subtree grows exactly as this node's would.
    // A level-up still half done is finished in the copy (this node's parent must be as it was).
    std::unique_ptr<THeroItem> DetachedCopy() const;
    // Grows a child for every drawn offer that has none yet. Only the first half of each child's
    // level-up is done here (most children of a large tree are never looked at); the rest follows
    // when the child is first reached through Child, FirstChild, NextSibling or GrowChild, so
    // every child anybody sees is whole. Reaching a child is therefore a change of the tree.
    void ExpandChildren();
    void GenerateAndExpand();
    void FreeChildren() noexcept;
    // The child of an offer (1..4), or nullptr when it is not grown (or the offer is outside 1..4).
    // Reaching a child may finish its level-up, a change of the tree.
    THeroItem* Child(int offer);
    bool HasChild(int offer) const noexcept { return offer >= 1 && offer <= kOffersPerLevelUp && Children[offer]; }
    THeroItem* FirstChild();
    THeroItem* NextSibling();
    // The offer number (1..4) by which the parent grew this node; 0 for a node without parent.
    int OfferTaken() const noexcept;
    bool IsRoot() const noexcept { return Choice == -1; }
    // At the game's last level or past it (a hero read from a file may be): the game gives no
    // more level-up, so the tree has nothing to show below and a search nothing to find.
    bool AtLastLevel() const noexcept { return HeroLevel >= kMaxHeroLevel; }
    // The child of an offer (1..4), grown when it is not there yet: this node's offers are drawn
    // first, a child that exists is kept. An InputError when the offer is outside 1..4 or empty.
    THeroItem& GrowChild(int offer);
    // GrowChild level by level along offer numbers, as a search result gives them; this node for
    // an empty path. The error of a step names the step.
    THeroItem& FollowPath(const std::vector<int>& offers);
    // The chain of choices that leads from the tree's root to this node: one node per level-up,
    // the first choice first and this node last. The root itself is not part of it, so the
    // chain of a root is empty.
    std::vector<const THeroItem*> CollectChain() const;
    // The node the chain starts from: the first node upwards without a choice (the hero as read).
    const THeroItem& TreeRoot() const noexcept;

private:
    // The codes of the rules' database; the game's usual values for a node without rules.
    const GameCodes& Codes() const noexcept;
    int TakenPerkCount(int slot) const noexcept;
    const TLinkItem* Entry(int32_t id) const noexcept;
    // The ultimate abilities whose requirements CanStillReach is going through, outermost first:
    // each has a class (at most one per class), so a circle is met within these places.
    struct UltimatesAsked {
        std::array<int32_t, kClassTableSize> Ids{};
        size_t Count = 0;
    };
    bool CanStillReach(const TLinkItem& entry, UltimatesAsked& asked) const noexcept;
    void AddLearningPoints(int32_t learningSkill);
    // UpdateUnlockedPerks for a node just made from the parent by a level-up, looking only at
    // what the choice can change; false (nothing done) where that shortcut does not apply
    // (hero/UnlockedPerks.cpp).
    bool UpdateUnlockedPerksAfterChoice(const THeroItem& parent);

    // The second half of a level-up that BeginLevelUp began, from the parent; FinishLevelUp does it
    // once, when it is still to do.
    void CompleteLevelUp();
    void FinishLevelUp();
    // Begins child `offer` (1..4) of this node, leaving the rest of its level-up for later.
    void BeginChild(int offer);

    const LevelUpRules* rules_ = nullptr;
    // [1..4]: the node after taking offer i. Reached only through Child and its kin, so that
    // nobody outside sees a child whose level-up is not finished.
    std::array<std::unique_ptr<THeroItem>, kOffersPerLevelUp + 1> Children;
    bool levelUpPending_ = false;  // BeginLevelUp is done, CompleteLevelUp not yet
};

// While one lives on a thread, the nodes that thread frees are kept, with the room their lists
// had, for the next children it grows: trees are grown and freed again and again (a search's
// walks, the tree command, the window), and a reused node saves the allocations of the node and
// of its lists. Without one, nodes are simply allocated and freed. Scopes nest: the outermost one
// keeps the nodes and frees them when it ends, on the thread that began it. The thread's own end
// frees nothing: on Windows that runs while the process unloads its libraries, after the other
// threads were stopped wherever they stood.
class SpareNodes;
class SpareNodeScope {
public:
    SpareNodeScope();
    ~SpareNodeScope();
    SpareNodeScope(const SpareNodeScope&) = delete;
    SpareNodeScope& operator=(const SpareNodeScope&) = delete;

private:
    SpareNodes* own_ = nullptr;  // only in the outermost scope
};

}  // namespace tarvisk
