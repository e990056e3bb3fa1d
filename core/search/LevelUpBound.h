// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fewest level-ups after which a node of a search could match: a lower bound that lets the
// walk skip a subtree that cannot reach the target within the levels its pass has left, and that
// knows when no level-up ever could -- with the reason, in numbers the window and the tool word.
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
// least the largest single bound and at most their sum. Every offer a node's subtree holds comes
// from a list the update of the unlocked perks made (the start's own included: a hero list and a
// scan bring their heroes' lists up to date as they are read, Applies checks it), so a perk is
// offered only with its prerequisites taken and an ultimate ability only with its requirements met.
//
// Why "never" is never said of a node that has a match below it (kNever; Impossibility names the
// reason):
// - A skill the node does not hold is taken only from an offer: a new skill is drawn only among
//   those the class weighs above 0, an upgrade only among held ones, and the perk offers only from
//   the unlocked list, which gains no skill at a level-up (it inherits the parent's and adds only
//   perks and abilities). So a skill of weight 0 that is not on the node's list is never held
//   below it (NeverOffered). Nor is one without a free slot of its kind -- slot 0 for a class
//   skill, slots 1..5 for the others -- as skills never leave their slots (NoFreeSlot); and a
//   match holds every skill its needs touch at once, so more such skills than free slots of
//   their kind cannot all be taken (TooManySkills).
// - A perk whose prerequisites can never hold for the class, a class perk of another class (no
//   draw offers it) and an ultimate ability that belongs to no class never reach a list
//   (NeverOffered). A perk or ability that must be taken before itself -- its requirements lead
//   back to it, none of the circle held -- is never the first of the circle to be taken
//   (RequirementCycle).
// - A node fails the walk's tests, and its subtree is not entered, when it holds an unwanted
//   entry. A skill rises one mastery at a time, so a node on the way to a mastery holds every
//   mastery between; a perk or ability a match needs is held from its taking on (an ability at
//   least until the next is taken, which needs it first). So an unwanted entry on every way to a
//   need ends each way before the match (Forbidden, ForbiddenTarget).
// - A target perk already placed is never taken again, a target skill at or past its mastery
//   never raised to it, and a wanted mastery passed never held again (AlreadyTaken, AlreadyPast);
//   two exact masteries of one skill, or more perks than its mastery allows, are never held at
//   once (Together, and CannotHoldPerks for a skill's three perk places).
//
// The reasoning holds for the heroes the rules build; a start whose skill slots the rules could
// never have filled so (a skill in two slots, a class skill outside its slot), whose unlocked list
// the update would change, or a damaged database gives no bound (Applies), and the walk is then
// exhaustive. A web too large to lay out (more than a few hundred needs: a prerequisite chain of
// a damaged file) is not walked either: the bound is 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "core/search/MemArray.h"

namespace tarvisk {

class THeroItem;
class LevelUpRules;

// Why no descendant of a node can match: what the rules or the filter rule out, about which entry,
// and which of the search's goals (the target or a wanted entry) it keeps from being reached.
struct Impossibility {
    enum class Kind : uint8_t {
        None,              // a match may still come
        NoSuchTarget,      // the target has no such mastery (a perk or ability has index 0 only)
        NeverOffered,      // the class is never offered Entry (a skill of weight 0, a perk ...)
        NoFreeSlot,        // no slot of its kind is left for the skill Entry
        TooManySkills,     // Needed new skills at once, only Free slots of their kind
        Forbidden,         // the filter forbids Entry, which Goal needs
        ForbiddenTarget,   // the filter forbids the target itself
        AlreadyTaken,      // the target perk is in its place already
        AlreadyPast,       // the hero holds Entry, past (or at) the mastery Goal needs
        CannotHoldPerks,   // more perks of the skill Entry are needed than its mastery holds
        RequirementCycle,  // Entry's requirements lead back to it
        Together,          // Entry and Goal cannot be held at once (Entry -1: all the goals)
    };
    Kind What = Kind::None;
    int32_t Entry = -1;  // the entry at fault, at its mastery index (0 for a perk)
    int EntryMastery = 0;
    int32_t Goal = -1;  // the target or wanted entry it keeps away
    int GoalMastery = 0;
    int Needed = 0;  // TooManySkills
    int Free = 0;

    explicit operator bool() const noexcept { return What != Kind::None; }
    bool operator==(const Impossibility&) const = default;
};

class LevelUpBound {
public:
    // A node that can never match, however many levels are left.
    static constexpr int kNever = std::numeric_limits<int>::max();

    // For heroes of the class, with their rules (which must outlive the bound): the target (an id
    // at a mastery index; none, or an id the database does not know: no target to count), the
    // wanted entries of the conditions, and the unwanted ones that may stand in their way.
    LevelUpBound(const LevelUpRules& rules, int heroClass, int32_t targetId, int targetMasteryIndex,
                 const TMemArray& conditions);

    // Whether the reasoning above holds for the tree below the start node.
    static bool Applies(const THeroItem& start) noexcept;

    // The fewest level-ups after the node's own before one of its descendants can match;
    // kNever when none can.
    int LevelUpsNeeded(const THeroItem& node) const noexcept;
    // Why none can, for a node whose bound is kNever; Kind::None for any other.
    Impossibility WhyNever(const THeroItem& node) const;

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
        int32_t Id = -1;         // the skill, perk or ultimate ability
        int Skill = -1;          // into skills_: the skill held at a mastery, or a perk's or ability's skill
        uint8_t Mastery = 0;     // Mastery: the mastery asked for
        bool Exact = false;      // Mastery: exactly that mastery at the match (at least it, otherwise)
        bool Raised = false;     // Mastery: the match's own level-up raises it (the target skill)
        bool Target = false;     // Perk, Ultimate: the match's own level-up takes it
        bool Offerable = true;   // Perk, Ultimate: it can ever reach a hero of the class's list
        bool Forbidden = false;  // Perk, Ultimate: the filter does not want it
        uint32_t First = 0;      // into requirements_: what must be taken before it is offered
        uint32_t Count = 0;
    };
    // A skill some need touches.
    struct SkillFacts {
        int32_t Id = -1;
        bool ClassSkill = false;  // only slot 0 takes it
        bool Offered = true;      // the class weighs it above 0: it may be drawn as a new skill
        uint8_t Forbidden = 0;    // bit m: the filter does not want it at mastery m (1..3)
    };
    // What the needs a node lacks ask of one skill.
    struct SkillDemand {
        uint8_t AtLeast = 0;
        uint8_t Exact = 0;  // 0: no exact mastery asked
        bool Conflict = false;
        bool Raised = false;
        uint8_t NewPerks = 0;
    };
    // A goal of the search: the target or a wanted entry, as the need that stands for it.
    struct Root {
        uint32_t Need;
        int32_t Id;
        int MasteryIndex;
    };
    static constexpr size_t kMostNeeds = 256;
    static constexpr size_t kMostSkills = 64;

    int SkillIndex(int32_t skill);
    // The need of the kind and id, made (and its requirements queued) when it is not there yet.
    uint32_t NeedOf(Kind kind, int32_t id);
    uint32_t MasteryNeed(int32_t skill, uint8_t mastery, bool exact, bool raised);
    void AddRoot(uint32_t need, int32_t id, int masteryIndex) { roots_.push_back({need, id, masteryIndex}); }
    // Lays out what each queued perk or ability requires, until none is left or the web is too large.
    void LayOutRequirements();
    std::vector<uint32_t> RequirementsOf(const Need& need);
    void MarkUnwanted(const TMemArray& conditions);
    // A need on a circle of requirements among the needs marked (by index), if there is one.
    std::optional<uint32_t> CircleAmong(const std::array<bool, kMostNeeds + 1>& among) const noexcept;

    // The bound of the node for some of the goals; with why, the reason when it is kNever.
    int Count(const THeroItem& node, std::span<const Root> roots, Impossibility* why) const noexcept;

    const LevelUpRules* rules_;
    int heroClass_;
    bool never_ = false;  // the target can never be matched (a mastery index it cannot have)
    bool tooLarge_ = false;
    bool circles_ = false;  // some requirements lead back to where they began
    std::vector<Need> needs_;
    std::vector<uint32_t> requirements_;  // needs, each need's requirements in a row
    std::vector<uint32_t> queued_;        // needs whose requirements are still to lay out
    std::vector<Root> roots_;             // the target and the wanted entries
    std::vector<SkillFacts> skills_;      // the skills the needs touch
};

}  // namespace tarvisk
