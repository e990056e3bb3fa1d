// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <tuple>

#include "core/foundation/Constants.h"
#include "core/foundation/Errors.h"
#include "core/foundation/Languages.h"
#include "core/report/HeroTexts.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk {
namespace {

using test::LoadedWorld;
using test::MiniClass;
using test::MiniWorld;

// Skills A and B for class 1, with a perk that class 1's ultimate needs.
MiniWorld TreeWorld() {
    MiniWorld w;
    w.Skill("HERO_SKILL_K", 1).Skill("HERO_SKILL_A").Skill("HERO_SKILL_B");
    w.Perk("HERO_SKILL_PA", "HERO_SKILL_A");
    w.Perk("HERO_SKILL_U", "HERO_SKILL_K", "SKILLTYPE_UINQUE_PERK", 1).Require(1, {"HERO_SKILL_PA"});
    w.Classes[1] = {{10, 20, 30, 40}, {{"HERO_SKILL_A", 10}, {"HERO_SKILL_B", 30}}};
    return w;
}

// What a node's level-up decides, for comparing nodes grown in different ways.
struct NodeState {
    std::string nick;
    int32_t choice;
    uint32_t rndStart;
    std::array<int32_t, kOffersPerLevelUp + 1> offers;
    std::array<SkillSlot, kSlotCount> skills;
    int32_t uniqueId;
    TAttrItem attributes;
    std::vector<int32_t> learn;
    std::vector<const TLinkItem*> unlocked;

    static NodeState Of(const THeroItem& n) {
        return {n.Nick, n.Choice, n.RndStart, n.Offers, n.Skills, n.UniqueId, n.Attributes, n.Learn, n.UnLockPerk};
    }
    bool operator==(const NodeState& o) const {
        return std::tie(nick, choice, rndStart, offers, skills, uniqueId, attributes.Groups, learn, unlocked) ==
               std::tie(o.nick, o.choice, o.rndStart, o.offers, o.skills, o.uniqueId, o.attributes.Groups, o.learn,
                        o.unlocked);
    }
};

TEST(DevelopmentTree, ChildrenRebuiltAfterFreeingAreIdentical) {
    SpareNodeScope spares;
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 5, 0x5EED);
    world.Give(*root, "HERO_SKILL_A");
    root->UpdateUnlockedPerks();
    root->GenerateAndExpand();

    auto snapshot = [&] {
        std::vector<NodeState> v;
        for (THeroItem* c = root->FirstChild(); c; c = c->NextSibling()) {
            c->GenerateOffers();
            v.push_back(NodeState::Of(*c));
        }
        return v;
    };
    auto before = snapshot();
    ASSERT_FALSE(before.empty());
    root->FreeChildren();
    EXPECT_EQ(root->FirstChild(), nullptr);
    // Freed nodes are reused for the next children grown: another hero's first.
    auto other = world.Hero(1, 9, 0xBEEF, {"HERO_SKILL_B", "HERO_SKILL_B"});
    other->Nick = "Other";
    other->Learn = {0, 1, 2};
    other->GenerateAndExpand();
    for (THeroItem* c = other->FirstChild(); c; c = c->NextSibling()) c->GenerateAndExpand();
    other.reset();
    root->ExpandChildren();
    EXPECT_EQ(snapshot(), before);
    for (THeroItem* c = root->FirstChild(); c; c = c->NextSibling()) {
        EXPECT_EQ(c->HeroLevel, 6);
        EXPECT_EQ(c->Parent, root.get());
        EXPECT_EQ(c->AttrPart(root->Offers[0], TAttrItem::LevelAttr), 1);
    }

    // A detached copy of a node (what the search walks) grows the very same children.
    THeroItem& middle = *root->FirstChild();
    middle.GenerateOffers();
    auto copy = middle.DetachedCopy();
    EXPECT_EQ(copy->Parent, nullptr);
    EXPECT_EQ(copy->FirstChild(), nullptr);
    middle.ExpandChildren();
    copy->ExpandChildren();
    for (int i = 1; i <= kOffersPerLevelUp; ++i) {
        ASSERT_EQ(middle.HasChild(i), copy->HasChild(i)) << i;
        if (!copy->HasChild(i)) continue;
        copy->Child(i)->GenerateOffers();
        middle.Child(i)->GenerateOffers();
        EXPECT_EQ(copy->Child(i)->Offers, middle.Child(i)->Offers) << i;
        EXPECT_EQ(copy->Child(i)->RndSeed, middle.Child(i)->RndSeed) << i;
        EXPECT_EQ(copy->Child(i)->UnLockPerk, middle.Child(i)->UnLockPerk) << i;
    }
}

TEST(DevelopmentTree, ChildrenReachedLaterAreWholeLevelUps) {
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 5, 0xC0FFEE, {"HERO_SKILL_A", "HERO_SKILL_K"});
    root->Nick = "Later";
    root->GenerateOffers();
    // The reference: each child's whole level-up done at once.
    auto eager = root->DetachedCopy();
    for (int i = 1; i <= kOffersPerLevelUp; ++i)
        if (!IsNone(eager->Offers[i])) eager->TakeOffer(i);

    root->ExpandChildren();
    // Other nodes grow and are freed before the other children are reached.
    root->Child(1)->GenerateAndExpand();
    root->Child(1)->FreeChildren();
    eager->Child(1)->GenerateOffers();
    for (int i = 4; i >= 1; --i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(root->HasChild(i), eager->HasChild(i));
        if (!root->HasChild(i)) continue;
        EXPECT_EQ(NodeState::Of(*root->Child(i)), NodeState::Of(*eager->Child(i)));
        EXPECT_EQ(root->Child(i)->OfferTaken(), i);
    }
}

// A search makes nodes by the million: a long name must not be copied into each of them.
TEST(DevelopmentTree, NodesShareTheHerosNameInsteadOfCopyingIt) {
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 5, 0xC0FFEE, {"HERO_SKILL_A", "HERO_SKILL_K"});
    root->Nick = std::string(1 << 20, 'n');
    const THeroItem& grandchild = root->FollowPath({1, 1});
    EXPECT_EQ(grandchild.Nick, root->Nick);
    EXPECT_EQ(grandchild.Nick.str().data(), root->Nick.str().data());
    EXPECT_EQ(root->DetachedCopy()->Nick.str().data(), root->Nick.str().data());
}

TEST(DevelopmentTree, FollowingAPathGrowsOnlyWhatIsMissingAndRefusesEmptyOffers) {
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 2, 1);
    root->GenerateOffers();
    root->Offers = {0, world.Code("HERO_SKILL_A"), -1, -1, world.Code("HERO_SKILL_B")};
    THeroItem& first = root->GrowChild(1);
    EXPECT_FALSE(root->HasChild(4));            // only the child of the path is grown
    EXPECT_EQ(&root->FollowPath({1}), &first);  // an existing child is kept
    EXPECT_EQ(&root->FollowPath({}), root.get());

    THeroItem& deeper = root->FollowPath({4, 1});
    EXPECT_EQ(deeper.HeroLevel, 4);
    EXPECT_EQ(deeper.Parent->Choice, world.Code("HERO_SKILL_B"));
    for (const std::vector<int>& bad : {std::vector<int>{2}, {1, 0}, {4, 5}}) {
        try {
            root->FollowPath(bad);
            ADD_FAILURE() << "an empty or missing offer must be refused";
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find("Step " + std::to_string(bad.size())), std::string::npos) << e.what();
        }
    }
}

TEST(DevelopmentTree, SiblingsSkipEmptyOffers) {
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 2, 1);
    root->GenerateOffers();
    root->Offers = {0, world.Code("HERO_SKILL_A"), -1, -1, world.Code("HERO_SKILL_B")};
    root->ExpandChildren();
    THeroItem* first = root->FirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Choice, world.Code("HERO_SKILL_A"));
    ASSERT_NE(first->NextSibling(), nullptr);
    EXPECT_EQ(first->NextSibling()->Choice, world.Code("HERO_SKILL_B"));
    EXPECT_EQ(first->NextSibling()->NextSibling(), nullptr);
    EXPECT_EQ(root->NextSibling(), nullptr);
}

TEST(DevelopmentTree, TheChainLeadsFromTheRootsFirstChoiceToTheNode) {
    LoadedWorld world(TreeWorld());
    auto root = world.Hero(1, 5, 0x5EED);
    EXPECT_TRUE(root->CollectChain().empty());
    EXPECT_EQ(&root->TreeRoot(), root.get());

    THeroItem* node = root.get();
    std::vector<const THeroItem*> levels;
    for (int depth = 0; depth < 3; ++depth) {
        node->GenerateAndExpand();
        node = node->FirstChild();
        ASSERT_NE(node, nullptr);
        levels.push_back(node);
    }
    EXPECT_EQ(node->CollectChain(), levels);  // first choice first, the node itself last
    EXPECT_EQ(&node->TreeRoot(), root.get());
}

TEST(DevelopmentTree, CaptionsMarkTheUltimatePathAndTheLevel) {
    LoadedWorld world(TreeWorld());
    LanguageSet saved = Languages();
    Languages().LangId = 1;
    Languages().Texts[1].Interface.assign(93, "");
    Languages().Texts[1].Interface[92] = "Level";

    auto root = world.Hero(1, 7, 1);
    world.Give(*root, "HERO_SKILL_A");
    EXPECT_EQ(NodeCaption(*root, true, true), "Tester. Level 7");  // no person data: the nick
    root->GenerateOffers();
    root->Offers[3] = world.Code("HERO_SKILL_PA");
    THeroItem& child = root->TakeOffer(3);
    // Without text files the name is empty; the marks around it are what matters here.
    EXPECT_EQ(NodeCaption(child, true, true), ">>  - 8");
    EXPECT_EQ(NodeCaption(child, false, true), " - 8");
    EXPECT_EQ(NodeCaption(child, false, false), "");
    Languages() = saved;
}

}  // namespace
}  // namespace tarvisk
