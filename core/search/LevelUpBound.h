// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fewest level-ups after which a node of a search could match: a lower bound that lets the
// walk skip a subtree that cannot reach the target within the levels its pass has left.
//
// What a match needs is known once per search: the target at its mastery and every wanted entry
// of the filter, with what the rules require before each can be offered -- the skill a perk
// belongs to, the perk's prerequisites for the hero's class (recursively, each counted once), an
// ultimate ability's requirements and its skill. That web is laid out once; for a node, the bound
// walks it, passes over what the node already has, and counts what is still missing.
//
// Why it never overestimates: every level-up adds exactly one thing to the hero -- its choice,
// which raises one skill's mastery by one, puts one perk into a perk place or makes one ultimate
// ability the hero's (THeroItem::AddSkillOrPerk). Nothing else a level-up does (attribute points,
// Learning, the list of perks it may offer next) gives a skill or perk. Masteries never fall and
// perks never leave their places. So the missing mastery steps of every skill, the missing perks
// and the missing ultimate abilities each need their own level-up, and their sum counts level-ups
// that must all happen; a level-up that serves several needs (a skill step that both a wanted
// mastery and a perk's room ask for) is counted once, because the steps of a skill are counted
// once, from the highest mastery any need asks of it. The bound of several needs is therefore at
// least the largest single bound and at most their sum. Every offer below the search's first level
// comes from a list the update of the unlocked perks made, so a perk is offered only with its
// prerequisites taken and an ultimate ability only with its requirements met.
//
// The reasoning holds for the heroes the rules build; a start whose skill slots the rules could
// never have filled so (a skill in two slots, a class skill outside its slot) or a damaged
// database gives no bound (Applies), and the walk is then exhaustive.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/search/MemArray.h"

namespace tarvisk {

class THeroItem;
class LevelUpRules;

class LevelUpBound {
public:
    // A node that can never match, however many levels are left.
    static constexpr int kNever = std::numeric_limits<int>::max();

    // For heroes of the class, with their rules (which must outlive the bound): the target (an id
    // at a mastery index; none, or an id the database does not know: no target to count) and the
    // wanted entries of the conditions.
    LevelUpBound(const LevelUpRules& rules, int heroClass, int32_t targetId, int targetMasteryIndex,
                 const TMemArray& conditions);

    // Whether the reasoning above holds for the tree below the start node.
    static bool Applies(const THeroItem& start) noexcept;

    // The fewest level-ups after the node's own before one of its descendants can match;
    // kNever when none can.
    int LevelUpsNeeded(const THeroItem& node) const noexcept;

    // Whether anything is counted at all: without a target or wanted entry the bound is always 0.
    bool CountsAnything() const noexcept { return never_ || !roots_.empty(); }

private:
    enum class Kind : uint8_t {
        Mastery,   // a skill held at a mastery
        Perk,      // a perk in a perk place
        Ultimate,  // the hero's ultimate ability
    };
    struct Need {
        Kind What = Kind::Mastery;
        int32_t Id = -1;        // the skill, perk or ultimate ability
        int Skill = -1;         // into skills_: the skill held at a mastery, or a perk's or ability's skill
        uint8_t Mastery = 0;    // Mastery: the mastery asked for
        bool Exact = false;     // Mastery: exactly that mastery at the match (at least it, otherwise)
        bool Raised = false;    // Mastery: the match's own level-up raises it (the target skill)
        bool Target = false;    // Perk, Ultimate: the match's own level-up takes it
        bool Offerable = true;  // Perk: its prerequisites can hold for the class
        uint32_t First = 0;     // into requirements_: what must be taken before it is offered
        uint32_t Count = 0;
    };
    // What a node has of one skill, and what the needs met so far ask of it.
    struct SkillDemand {
        uint8_t AtLeast = 0;
        uint8_t Exact = 0;  // 0: no exact mastery asked
        bool Conflict = false;
        bool Raised = false;
        uint8_t NewPerks = 0;
    };
    static constexpr size_t kMostNeeds = 256;
    static constexpr size_t kMostSkills = 64;

    int SkillIndex(int32_t skill);
    uint32_t PerkNeed(int32_t perk);
    uint32_t UltimateNeed(int32_t ultimate);
    uint32_t MasteryNeed(int32_t skill, uint8_t mastery, bool exact, bool raised);
    void AddRoot(uint32_t need) { roots_.push_back(need); }
    // Counts a need the node lacks into the demands of its skills and stacks what it requires.
    int Visit(const THeroItem& node, const Need& need, SkillDemand* demands, uint32_t* stack, size_t& depth,
              bool* seen) const noexcept;

    const LevelUpRules* rules_;
    int heroClass_;
    bool never_ = false;  // the target can never be matched (a mastery index it cannot have)
    bool tooLarge_ = false;
    std::vector<Need> needs_;
    std::vector<uint32_t> requirements_;  // needs, each need's requirements in a row
    std::vector<uint32_t> roots_;         // the target and the wanted entries
    std::vector<int32_t> skills_;         // the skills the needs touch
};

}  // namespace tarvisk
