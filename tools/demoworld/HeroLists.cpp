// SPDX-License-Identifier: GPL-3.0-or-later
// The demo hero lists ("h5z"): heroes of every class at several levels, towns with guild spells,
// a week history and the game day. Each hero is planned by hand (skills, masteries, perks) and
// checked against the level-up rules; the perks it may be offered next, its Learning points and
// its attributes are derived from the plan the way the game would have built them.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/foundation/IniFile.h"
#include "core/foundation/Text.h"
#include "tools/demoworld/Writers.h"

namespace demoworld {

namespace {

struct SkillPlan {
    const char* skill;
    int mastery;
    std::vector<const char*> perks;
};

struct ArtifactPlan {
    const char* artifact;
    const char* spell;  // nullptr: none
    int charges;
    int maxCharges;
};

struct HeroPlan {
    const char* nick;
    int heroClass;
    int level;
    std::vector<SkillPlan> skills;          // the class skill first
    std::vector<std::pair<int, int>> army;  // count, creature of the class's faction (0..2)
    std::vector<const char*> machines;
    std::vector<const char*> spells;
    std::vector<ArtifactPlan> doll;
    std::vector<ArtifactPlan> inven;
    const char* ultimate = nullptr;
};

// Hero 0 is the one the demo command predicts: a mid-level Warden with Learning.
const std::vector<HeroPlan> kDemoHeroes = {
    {"Corvin",
     1,
     12,
     {{"VIGIL", 2, {"WATCHFIRE"}},
      {"COMMAND", 3, {"RALLYING_CALL", "DRILLED_RANKS"}},
      {"BULWARK", 2, {"SHIELD_WALL"}},
      {"LEARNING", 1, {"STUDENT_AWARD"}}},
     {{42, 0}, {12, 1}, {5, 2}},
     {"WAR_MACHINE_BOLT_THROWER", "WAR_MACHINE_CATAPULT", "WAR_MACHINE_SUPPLY_WAGON"},
     {"SPELL_GLEAM", "SPELL_AEGIS", "SPELL_FAR_SIGHT"},
     {{"ARTIFACT_IRON_HELM", nullptr, 0, 0},
      {"ARTIFACT_LION_SHIELD", nullptr, 0, 0},
      {"ARTIFACT_SILVER_SWORD", nullptr, 0, 0}},
     {{"ARTIFACT_SPELL_WAND", "SPELL_FIRE_DART", 2, 3}, {"ARTIFACT_TRAVELLERS_MAP", nullptr, 0, 0}}},
    {"Una",
     2,
     7,
     {{"WILDSIGHT", 2, {"HAWK_EYE"}}, {"PATHFINDING", 2, {"TRAILBLAZER"}}, {"FORTUNE", 1, {"LUCKY_COIN"}}},
     {{30, 0}, {14, 1}},
     {"WAR_MACHINE_CATAPULT", "WAR_MACHINE_FIELD_HOSPITAL"},
     {"SPELL_THORN_WALL", "SPELL_FAR_SIGHT", "SPELL_WAYMARK"},
     {{"ARTIFACT_WIND_BOOTS", nullptr, 0, 0}},
     {{"ARTIFACT_SPELL_SCROLL", "SPELL_WAYMARK", 0, 0}}},
    {"Tamsin",
     3,
     15,
     {{"TINKERING", 3, {"CLOCKWORK", "BRASS_SERVANTS"}},
      {"LEARNING", 3, {"STUDENT_AWARD", "ACADEMY_AWARD", "INSIGHTS"}},
      {"SPELLCRAFT", 2, {"MASTER_OF_SECRETS", "FOCUSED_MIND"}},
      {"CONJURING", 1, {}}},
     {{25, 0}, {16, 1}, {3, 2}},
     {"WAR_MACHINE_CATAPULT"},
     {"SPELL_SPARK", "SPELL_GLEAM", "SPELL_STONE_FIST", "SPELL_FLAME_WAVE", "SPELL_SPIRIT_WOLVES", "SPELL_QUAKE",
      "SPELL_RECALL"},
     {{"ARTIFACT_SAGE_AMULET", nullptr, 0, 0}, {"ARTIFACT_ORACLE_ORB", nullptr, 0, 0}},
     {{"ARTIFACT_RUNE_STAFF", "SPELL_QUAKE", 1, 4}, {"ARTIFACT_SPELL_WAND", "SPELL_SPARK", 0, 5}}},
    {"Vesk",
     4,
     9,
     {{"UMBRAL_STEP", 2, {"SILENT_FEET"}},
      {"SHADOW_LORE", 2, {"DIM_VEIL", "WHISPERS"}},
      {"BLADEWORK", 2, {"KEEN_EDGE"}}},
     {{36, 0}, {9, 1}, {2, 2}},
     {"WAR_MACHINE_CATAPULT", "WAR_MACHINE_BOLT_THROWER"},
     {"SPELL_GLOOM", "SPELL_FEEBLENESS", "SPELL_DREAD"},
     {{"ARTIFACT_RAVEN_CLOAK", nullptr, 0, 0}},
     {}},
    {"Mordra",
     5,
     18,
     {{"GRAVECALL", 3, {"BONE_HARVEST", "LORD_OF_UNDEAD"}},
      {"LEARNING", 2, {"STUDENT_AWARD", "BONE_SCRIBE"}},
      {"SHADOW_LORE", 3, {"DIM_VEIL", "COLD_GRIP", "NIGHTMARE"}},
      {"CONJURING", 2, {"SPIRIT_BOND"}},
      {"SPELLCRAFT", 1, {}}},
     {{180, 0}, {40, 1}, {6, 2}},
     {"WAR_MACHINE_CATAPULT", "WAR_MACHINE_FIELD_HOSPITAL"},
     {"SPELL_GLOOM", "SPELL_FEEBLENESS", "SPELL_DREAD", "SPELL_SHADOW_CHAINS", "SPELL_ECLIPSE", "SPELL_THORN_WALL",
      "SPELL_RIFT_WALK"},
     {{"ARTIFACT_BONE_CROWN", nullptr, 0, 0}, {"ARTIFACT_MOON_PENDANT", nullptr, 0, 0}},
     {{"ARTIFACT_SPELL_WAND", "SPELL_DREAD", 3, 3}, {"ARTIFACT_SPELL_SCROLL", "SPELL_RECALL", 0, 0}}},
    // The ultimate ability in progress: the class skill's chain and the Flame Lore chain are
    // nearly done; Bladework must reach mastery 3 and take Riposte, Flame Lore needs Cinder Crown.
    {"Pyra",
     6,
     20,
     {{"EMBERHEART", 3, {"SMOULDER", "BURNING_SOUL", "PYRE_KING"}},
      {"FLAME_LORE", 3, {"SEARING_HEAT", "SECRETS_OF_DESTRUCTION"}},
      {"BLADEWORK", 2, {"KEEN_EDGE", "FLURRY"}},
      {"COMMAND", 2, {"RALLYING_CALL"}},
      {"FORTUNE", 2, {"LUCKY_COIN"}}},
     {{95, 0}, {44, 1}, {11, 2}},
     {"WAR_MACHINE_BOLT_THROWER", "WAR_MACHINE_CATAPULT", "WAR_MACHINE_SUPPLY_WAGON", "WAR_MACHINE_FIELD_HOSPITAL"},
     {"SPELL_SPARK", "SPELL_FIRE_DART", "SPELL_FLAME_WAVE", "SPELL_MAGMA_RAIN", "SPELL_SUNFALL", "SPELL_SWIFT_WIND"},
     {{"ARTIFACT_EMBER_RING", nullptr, 0, 0},
      {"ARTIFACT_SILVER_SWORD", nullptr, 0, 0},
      {"ARTIFACT_WIND_BOOTS", nullptr, 0, 0}},
     {{"ARTIFACT_SPELL_WAND", "SPELL_MAGMA_RAIN", 1, 2},
      {"ARTIFACT_WAR_HORN", nullptr, 0, 0},
      {"ARTIFACT_IRON_HELM", nullptr, 0, 0}}},
    {"Dunmar",
     7,
     5,
     {{"RUNECARVING", 2, {"DEEP_CUTS"}}, {"SIEGECRAFT", 2, {"STEADY_CREWS"}}},
     {{24, 0}, {7, 1}},
     {"WAR_MACHINE_CATAPULT", "WAR_MACHINE_BOLT_THROWER"},
     {"SPELL_RUNE_OF_HASTE", "SPELL_RUNE_OF_IRON"},
     {{"ARTIFACT_DEEP_HAMMER", nullptr, 0, 0}},
     {}},
    {"Grask",
     8,
     11,
     {{"WARCRY", 2, {"BELLOW"}},
      {"BARBARIAN_LEARNING", 2, {"SCAR_LESSONS", "HARD_TRAINING"}},
      {"COMMAND", 2, {"RALLYING_CALL"}},
      {"BLADEWORK", 1, {"KEEN_EDGE"}}},
     {{70, 0}, {22, 1}, {4, 2}},
     {"WAR_MACHINE_CATAPULT", "WAR_MACHINE_SUPPLY_WAGON"},
     {"SPELL_CRY_OF_VALOR", "SPELL_CRY_OF_TERROR"},
     {{"ARTIFACT_WAR_HORN", nullptr, 0, 0}},
     {{"ARTIFACT_TRAVELLERS_MAP", nullptr, 0, 0}}},
    // A hero whose internal name has no person entry: shown by that name with the unknown face.
    {"Wanderer",
     7,
     3,
     {{"RUNECARVING", 1, {"STONE_SONG"}}, {"WARD_LORE", 2, {}}},
     {{10, 0}},
     {"WAR_MACHINE_CATAPULT"},
     {},
     {},
     {}},
    {"Hedda", 1, 1, {{"VIGIL", 1, {}}, {"BULWARK", 1, {}}}, {{15, 0}}, {"WAR_MACHINE_CATAPULT"}, {}, {}, {}},
};

struct TownPlan {
    const char* name;
    int race;
    std::vector<const char*> mag, lib, run, orc;
};

const std::vector<TownPlan> kTowns = {
    {"Highmere",
     3,
     {"SPELL_GLEAM", "SPELL_SPARK", "SPELL_FAR_SIGHT", "SPELL_AEGIS", "SPELL_FIRE_DART", "SPELL_WAYMARK",
      "SPELL_MENDING_LIGHT"},
     {},
     {},
     {}},
    {"Ashvale",
     5,
     {"SPELL_SPARK", "SPELL_THORN_WALL", "SPELL_STONE_FIST", "SPELL_FEEBLENESS", "SPELL_FLAME_WAVE", "SPELL_SWIFT_WIND",
      "SPELL_QUAKE", "SPELL_GATEWAY"},
     {"SPELL_GLOOM", "SPELL_AEGIS", "SPELL_SPIRIT_WOLVES", "SPELL_HALO"},
     {},
     {}},
    {"Kharn Deep",
     9,
     {"SPELL_GLEAM", "SPELL_AEGIS", "SPELL_DREAD"},
     {},
     {"SPELL_RUNE_OF_HASTE", "SPELL_RUNE_OF_IRON", "SPELL_RUNE_OF_THUNDER", "SPELL_RUNE_OF_RESOLVE",
      "SPELL_RUNE_OF_DOOM"},
     {}},
    {"Gorrak's Camp",
     10,
     {},
     {},
     {},
     {"SPELL_CRY_OF_VALOR", "SPELL_CRY_OF_TERROR", "SPELL_CRY_OF_BLOOD", "SPELL_CRY_OF_STORM"}},
    // Four ordinary spells of level 1 (the guild shows three) and two adventure spells of level 2.
    {"Mirewood",
     4,
     {"SPELL_WAYMARK", "SPELL_SPARK", "SPELL_GLEAM", "SPELL_GLOOM", "SPELL_THORN_WALL", "SPELL_FAR_SIGHT",
      "SPELL_RECALL", "SPELL_AEGIS"},
     {},
     {},
     {}},
    {"Emberfall",
     8,
     {"SPELL_SPARK", "SPELL_FIRE_DART", "SPELL_FLAME_WAVE", "SPELL_MAGMA_RAIN", "SPELL_SUNFALL"},
     {},
     {},
     {}},
    {"Old Mill", 1, {}, {}, {}, {}},
};

constexpr int kGameDay = 45;  // month 2, week 3, day 4
const char* const kWeekHistory[] = {"WEEK_OF_IRON",   "WEEK_OF_THE_OWL", "WEEK_OF_RAIN",     "WEEK_OF_EMBERS",
                                    "WEEK_OF_PLENTY", "WEEK_OF_STARS",   "WEEK_OF_THE_WOLF", "WEEK_OF_BELLS"};

// ---------------------------------------------------------------------------------------------
// A hero built from a plan, with the rules the program applies to it.

constexpr int kSlots = 6;

struct Slot {
    int mastery = 0;
    int skill = 0;
    std::vector<int> perks;
};

class Hero {
public:
    Hero(const SkillGraph& graph, const HeroPlan& plan) : graph_(graph), plan_(plan) {
        for (const SkillPlan& s : plan.skills) Place(s);
        if (plan.ultimate) uniqueId_ = graph.Code(plan.ultimate);
        CheckPlan();
    }

    const std::array<Slot, kSlots>& Slots() const { return slots_; }
    int UniqueId() const { return uniqueId_; }
    std::vector<int> Taken() const {
        std::vector<int> taken;
        for (const Slot& s : slots_) taken.insert(taken.end(), s.perks.begin(), s.perks.end());
        return taken;
    }
    int MasteryOf(int skill) const {
        for (const Slot& s : slots_)
            if (s.skill == skill && skill > 0) return s.mastery;
        return 0;
    }

    // The perks the hero may be offered next, as the program's update of unlocked perks finds
    // them: every perk of a held skill whose prerequisites are met, then without those that
    // could not be taken now.
    std::vector<int> UnlockedPerks() const {
        std::vector<int> list;
        const std::vector<int> taken = Taken();
        for (const Slot& s : slots_) {
            if (s.skill <= 0) continue;
            for (const SkillEntry& e : graph_.Entries())
                if (e.kind != Kind::Skill && e.kind != Kind::None && e.basic == s.skill && NotTaken(e.code) &&
                    graph_.PrerequisitesMet(e, plan_.heroClass, taken) &&
                    std::find(list.begin(), list.end(), e.code) == list.end())
                    list.push_back(e.code);
        }
        list.erase(std::remove_if(list.begin(), list.end(), [&](int code) { return !StillAvailable(code); }),
                   list.end());
        return list;
    }

private:
    void Place(const SkillPlan& s) {
        const int skill = graph_.Code(s.skill);
        const bool classSkill = graph_.At(skill).heroClass > 0;
        int index = classSkill ? 0 : -1;
        if (!classSkill)
            for (int k = 1; k < kSlots && index < 0; ++k)
                if (slots_[static_cast<size_t>(k)].skill == 0) index = k;
        if (index < 0 || slots_[static_cast<size_t>(index)].skill != 0)
            Fail("has no free slot for " + std::string(s.skill));
        Slot& slot = slots_[static_cast<size_t>(index)];
        slot.skill = skill;
        slot.mastery = s.mastery;
        for (const char* p : s.perks) slot.perks.push_back(graph_.Code(p));
    }

    bool NotTaken(int code) const {
        if (graph_.At(code).kind == Kind::Ultimate) return code != uniqueId_;
        const std::vector<int> taken = Taken();
        return std::find(taken.begin(), taken.end(), code) == taken.end();
    }

    bool HasFreePerkPlace(int skill) const {
        for (const Slot& s : slots_)
            if (s.skill == skill && skill > 0) return static_cast<int>(s.perks.size()) < s.mastery;
        return false;
    }

    bool StillAvailable(int code) const {
        const SkillEntry& e = graph_.At(code);
        if (e.kind == Kind::Ultimate) {
            if (!NotTaken(code)) return false;
            const std::vector<int> taken = Taken();
            for (int r : graph_.UltimateRequirements(e.heroClass)) {
                const bool met = graph_.At(r).kind == Kind::Skill
                                     ? MasteryOf(r) == kMaxMastery
                                     : std::find(taken.begin(), taken.end(), r) != taken.end();
                if (!met) return false;
            }
            return true;
        }
        return NotTaken(code) && HasFreePerkPlace(e.basic) && graph_.PrerequisitesMet(e, plan_.heroClass, Taken());
    }

    // The plan must be a state the game can reach: the class skill in slot 0, skills the class
    // is offered, perks of the slot's skill within its mastery whose prerequisites are taken,
    // and no more choices than level-ups (a hero starts with two skills).
    void CheckPlan() const {
        if (graph_.At(slots_[0].skill).heroClass != plan_.heroClass) Fail("does not hold its class skill in slot 0");
        int choices = 0;
        const std::vector<int> taken = Taken();
        for (const Slot& s : slots_) {
            if (s.skill == 0) continue;
            if (s.mastery < 1 || s.mastery > kMaxMastery) Fail("has a mastery outside 1..3");
            if (graph_.At(s.skill).heroClass <= 0 && graph_.Weight(plan_.heroClass, s.skill) == 0)
                Fail("holds " + graph_.At(s.skill).ident + ", which its class is never offered");
            if (static_cast<int>(s.perks.size()) > s.mastery)
                Fail("has more perks than mastery in " + graph_.At(s.skill).ident);
            for (int p : s.perks) {
                const SkillEntry& perk = graph_.At(p);
                if (perk.basic != s.skill) Fail("keeps " + perk.ident + " in the wrong slot");
                if (perk.kind == Kind::ClassPerk && perk.heroClass != plan_.heroClass)
                    Fail("took another class's perk " + perk.ident);
                if (!graph_.PrerequisitesMet(perk, plan_.heroClass, taken))
                    Fail("took " + perk.ident + " without its prerequisites");
            }
            choices += s.mastery + static_cast<int>(s.perks.size());
        }
        if (choices > plan_.level + 1) Fail("made more choices than its level allows");
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::logic_error(std::string("demo hero ") + plan_.nick + " " + what);
    }

    const SkillGraph& graph_;
    const HeroPlan& plan_;
    std::array<Slot, kSlots> slots_{};
    int uniqueId_ = 0;
};

// A small deterministic generator for the demo data itself (not the game's).
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ += 0x9E3779B9u;
        uint32_t z = state_;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        return z ^ (z >> 16);
    }
    // An attribute index 0..3 drawn with the class's weights.
    int Attribute(const std::array<int, 4>& weights) {
        const int total = weights[0] + weights[1] + weights[2] + weights[3];
        int roll = static_cast<int>(Next() % static_cast<uint32_t>(total));
        for (int a = 0; a < 4; ++a) {
            if (roll < weights[static_cast<size_t>(a)]) return a;
            roll -= weights[static_cast<size_t>(a)];
        }
        return 3;
    }

private:
    uint32_t state_;
};

uint32_t Fnv1a(std::string_view text, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

std::string Join(const std::vector<int>& values) {
    return tarvisk::JoinIntList(std::vector<int32_t>(values.begin(), values.end()));
}

// Attribute points the perk grants when taken, in internal order (Defence, Offence, Knowledge,
// Spellpower), as the level-up rules know them.
std::array<int, 4> PerkBonus(std::string_view ident) {
    if (ident == "HERO_SKILL_MASTER_OF_SECRETS" || ident == "HERO_SKILL_INSIGHTS" ||
        ident == "HERO_SKILL_ACADEMY_AWARD" || ident == "HERO_SKILL_CASTER_CERTIFICATE")
        return {0, 0, 0, 2};
    if (ident == "HERO_SKILL_STUDENT_AWARD" || ident == "HERO_SKILL_SECRETS_OF_DESTRUCTION") return {0, 0, 2, 0};
    if (ident == "HERO_SKILL_LORD_OF_UNDEAD") return {0, 0, 1, 0};
    if (ident == "HERO_SKILL_SEAL_OF_PROTECTION") return {2, 0, 0, 0};
    return {0, 0, 0, 0};
}

void WriteHero(const SkillGraph& graph, const Catalogue& catalogue, const HeroPlan& plan, tarvisk::IniFile& ini,
               const std::string& section) {
    const Hero hero(graph, plan);
    const HeroClassInfo& cls = graph.Classes()[static_cast<size_t>(plan.heroClass)];
    Dice dice(Fnv1a(plan.nick, static_cast<uint32_t>(plan.level)));

    // Learning points: as many as the level and the mastery of a Learning skill give.
    std::vector<int> learn;
    for (const char* learning : {"BARBARIAN_LEARNING", "LEARNING"}) {
        const int m = hero.MasteryOf(graph.Code(learning));
        if (m == 0) continue;
        const int target = plan.level / std::max(5 - m, 2);
        while (static_cast<int>(learn.size()) < target) learn.push_back(dice.Attribute(cls.attrProbs));
    }
    // Start attributes: one point per attribute, one per level gained, the Learning points and
    // the perks' bonuses.
    std::array<int, 4> attributes = {1, 1, 1, 1};
    for (int level = 1; level < plan.level; ++level) ++attributes[static_cast<size_t>(dice.Attribute(cls.attrProbs))];
    for (int a : learn) ++attributes[static_cast<size_t>(a)];
    for (int p : hero.Taken()) {
        const std::array<int, 4> bonus = PerkBonus(graph.At(p).ident);
        for (size_t a = 0; a < 4; ++a) attributes[a] += bonus[a];
    }

    std::vector<int> skills;
    for (const Slot& s : hero.Slots()) {
        skills.push_back(s.mastery);
        skills.push_back(s.skill);
        for (size_t k = 0; k < 3; ++k) skills.push_back(k < s.perks.size() ? s.perks[k] : 0);
    }
    std::vector<int> army;
    const auto& creatures = catalogue.Table("CreatureType");
    for (const auto& [count, which] : plan.army) {
        army.push_back(count);
        army.push_back(creatures.at(static_cast<size_t>(3 * (plan.heroClass - 1) + which + 1)).second);
    }
    std::vector<int> machines, spells;
    for (const char* m : plan.machines) machines.push_back(catalogue.Code("WarMachineType", m));
    for (const char* s : plan.spells) spells.push_back(catalogue.Code("SpellID", s));
    auto artifacts = [&catalogue](const std::vector<ArtifactPlan>& list) {
        std::vector<int> values;
        for (const ArtifactPlan& a : list) {
            values.push_back(catalogue.Code("ArtifactEffect", a.artifact));
            values.push_back(a.spell ? catalogue.Code("SpellID", a.spell) : 0);
            values.push_back(a.charges);
            values.push_back(a.maxCharges);
        }
        return values;
    };

    std::vector<int> unlocked = hero.UnlockedPerks();
    // The game lists the perks it may offer in its own order; keep the program honest about
    // preserving it by not handing them over in database order.
    std::reverse(unlocked.begin(), unlocked.end());

    ini.WriteString(section, "Nick", plan.nick);
    ini.WriteString(section, "RndStart",
                    tarvisk::Hex8(Fnv1a(plan.nick, 0x5EED0000u + static_cast<uint32_t>(plan.level))));
    ini.WriteInteger(section, "HeroClass", plan.heroClass);
    ini.WriteInteger(section, "HeroLevel", plan.level);
    ini.WriteString(section, "StartAttr", Join({attributes.begin(), attributes.end()}));
    ini.WriteString(section, "Skills", Join(skills));
    if (hero.UniqueId() > 0) ini.WriteInteger(section, "UniqueId", hero.UniqueId());
    ini.WriteString(section, "UnLockPerk", Join(unlocked));
    ini.WriteString(section, "Army", Join(army));
    ini.WriteString(section, "Machine", Join(machines));
    ini.WriteString(section, "Spells", Join(spells));
    ini.WriteString(section, "Inven", Join(artifacts(plan.inven)));
    ini.WriteString(section, "Doll", Join(artifacts(plan.doll)));
    ini.WriteString(section, "Learn", Join(learn));
}

void WriteTowns(const Catalogue& catalogue, tarvisk::IniFile& ini) {
    auto codes = [&catalogue](const std::vector<const char*>& spells) {
        std::vector<int> values;
        for (const char* s : spells) values.push_back(catalogue.Code("SpellID", s));
        return Join(values);
    };
    for (size_t i = 0; i < kTowns.size(); ++i) {
        const std::string section = "Town" + std::to_string(i);
        const TownPlan& t = kTowns[i];
        ini.WriteString(section, "Name", t.name);
        ini.WriteInteger(section, "Race", t.race);
        ini.WriteString(section, "MagSpells", codes(t.mag));
        ini.WriteString(section, "LibSpells", codes(t.lib));
        ini.WriteString(section, "RunSpells", codes(t.run));
        ini.WriteString(section, "OrcSpells", codes(t.orc));
    }
}

void WriteWeekHistory(const Catalogue& catalogue, tarvisk::IniFile& ini) {
    // The current week begins today; the coming ones on the first day of each following week.
    int day = kGameDay;
    for (size_t i = 0; i < std::size(kWeekHistory); ++i) {
        ini.WriteString("Week", std::to_string(i),
                        std::to_string(day) + "," + std::to_string(catalogue.Code("MoonWeekID", kWeekHistory[i])));
        day = (day / 7 + 1) * 7;
    }
}

void SaveList(WorldWriter& world, std::string_view name, const std::function<void(tarvisk::IniFile&)>& fill) {
    const std::filesystem::path path = world.ProgramFolder() / "Demo" / std::string(name);
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    tarvisk::IniFile ini(path);
    fill(ini);
    ini.Save();
}

}  // namespace

void WriteHeroLists(const SkillGraph& graph, const Catalogue& catalogue, WorldWriter& world) {
    SaveList(world, "Demo.h5z", [&](tarvisk::IniFile& ini) {
        ini.WriteInteger("General", "GameDay", kGameDay);
        for (size_t i = 0; i < kDemoHeroes.size(); ++i)
            WriteHero(graph, catalogue, kDemoHeroes[i], ini, "Hero" + std::to_string(i));
        WriteTowns(catalogue, ini);
        WriteWeekHistory(catalogue, ini);
    });
    // One level-1 hero per class with the class skill and the class's first favoured skill: the
    // plain start of a game, handy for benchmarks.
    SaveList(world, "Level1.h5z", [&](tarvisk::IniFile& ini) {
        ini.WriteInteger("General", "GameDay", 0);
        const char* const nicks[kClassCount] = {"Hedda", "Lorn", "Quill", "Iria", "Silas", "Azkar", "Brenna", "Ursa"};
        const char* const second[kClassCount] = {"COMMAND",     "PATHFINDING", "SPELLCRAFT", "SHADOW_LORE",
                                                 "SHADOW_LORE", "FLAME_LORE",  "SIEGECRAFT", "COMMAND"};
        for (int c = 1; c <= kClassCount; ++c) {
            HeroPlan plan{nicks[c - 1], c, 1, {}, {{20, 0}, {5, 1}}, {"WAR_MACHINE_CATAPULT"}, {}, {}, {}};
            plan.skills = {{"", 1, {}}, {second[c - 1], 1, {}}};
            const std::string classSkill = graph.At(graph.ClassSkill(c)).ident;
            plan.skills[0].skill = classSkill.c_str();
            WriteHero(graph, catalogue, plan, ini, "Hero" + std::to_string(c - 1));
        }
    });
}

}  // namespace demoworld
