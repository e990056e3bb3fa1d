// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small world with named skills, spells, town types and weeks, and heroes bound to its rules.

#include <memory>

#include "core/hero/HeroItem.h"
#include "core/hero/LevelUpRules.h"
#include "tests/support/LoadedWorld.h"

namespace tarvisk::test {

inline MiniWorld ReportMiniWorld() {
    MiniWorld w;
    w.Skill("Might", 1).Perk("Rage", "Might", "SKILLTYPE_CLASS_PERK", 1);
    w.Skill("Luck").Perk("Fortune", "Luck").Perk("Chance", "Luck").Perk("Omen", "Luck");
    w.Skill("Magic").Perk("Focus", "Magic");
    w.Perk("Apex", "Might", "SKILLTYPE_UINQUE_PERK");
    w.Classes[1] = {{25, 25, 25, 25}, {{"Luck", 10}, {"Magic", 10}}};
    w.Spells = {{11, {1, false, "Bolt"}}, {12, {2, true, "Portal"}}};
    w.TownTypes = {{3, "Haven"}};
    w.Weeks = {{3, {"Week of the Hound", "Hounds grow."}}};
    return w;
}

class ReportWorld : public LoadedWorld {
public:
    ReportWorld() : LoadedWorld(ReportMiniWorld(), Texts::Shipped) {}

    // A level-1 hero of class 1 named by its internal name (no person in this world).
    std::unique_ptr<THeroItem> NamedHero(const std::string& nick) const {
        auto hero = Hero(1);
        hero->Nick = nick;
        return hero;
    }
    // A slot of (mastery, skill, perk, perk, perk) given by names; "" for an empty place.
    SkillSlot Slot(int mastery, const std::string& skill, const std::string& p1 = "", const std::string& p2 = "",
                   const std::string& p3 = "") const {
        auto code = [&](const std::string& name) { return name.empty() ? 0 : Code(name); };
        return {mastery, code(skill), code(p1), code(p2), code(p3)};
    }
};

}  // namespace tarvisk::test
