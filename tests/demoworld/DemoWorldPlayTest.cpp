// Plays the level-1 demo heroes far beyond the demo levels with the game's level-up rules, on the
// generated data, to show the demo world gives the generator and the search realistic work:
// every offer drawn can be taken, perks are offered most of the time, and every class can reach
// its ultimate ability. The rules are modelled here only as far as the data needs them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "foundation/IniFile.h"
#include "foundation/Text.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = TARVISK_DEMO_WORLD_DIR;

enum Type { kSkill = 0, kStandart = 1, kSpecial = 2, kClassPerk = 3, kUnique = 4 };

struct Entry {
    int id = -1, type = -1, heroClass = -1, basic = -1;
    std::vector<std::pair<int, std::vector<int>>> reqs;  // class, dependencies
    std::array<int, 9> probs{};
};

bool None(int id) { return id == 0 || id == -1; }

struct World {
    std::vector<Entry> skills;
    std::array<std::array<int, 4>, 9> attrProbs{};
    std::array<int, 9> ultimate{};
    std::array<std::vector<int>, 9> ultimateNeeds;

    World() {
        std::map<std::string, std::map<std::string, int>> codes;
        pugi::xml_document types;
        types.load_file((kRoot / "Common" / "types.xml").c_str());
        for (pugi::xml_node t : types.document_element().child("SharedClasses").children("Item"))
            for (pugi::xml_node e : t.child("Entries").children("Item"))
                codes[t.child_value("TypeName")].emplace(e.child_value("Name"), e.child("Value").text().as_int());
        auto code = [&codes](const char* table, const char* name) {
            const auto& t = codes[table];
            const auto it = t.find(name);
            return it == t.end() ? -1 : it->second;
        };
        pugi::xml_document doc;
        doc.load_file((kRoot / "Common" / "Skills.xdb").c_str());
        for (pugi::xml_node item : doc.document_element().child("objects").children("Item")) {
            Entry e;
            pugi::xml_node obj = item.child("obj");
            e.id = code("SkillID", item.child_value("ID"));
            e.type = code("SkillType", obj.child_value("SkillType"));
            e.heroClass = code("HeroClass", obj.child_value("HeroClass"));
            e.basic = code("SkillID", obj.child_value("BasicSkillID"));
            for (pugi::xml_node r : obj.child("SkillPrerequisites").children("Item")) {
                std::vector<int> deps;
                for (pugi::xml_node d : r.child("dependenciesIDs").children("Item")) deps.push_back(code("SkillID", d.child_value()));
                e.reqs.emplace_back(code("HeroClass", r.child_value("Class")), deps);
            }
            skills.push_back(e);
        }
        doc.load_file((kRoot / "Common" / "HeroClass.xdb").c_str());
        for (pugi::xml_node item : doc.document_element().child("objects").children("Item")) {
            const int c = code("HeroClass", item.child_value("ID"));
            pugi::xml_node obj = item.child("obj");
            pugi::xml_node a = obj.child("AttributeProbs");
            attrProbs[c] = {a.child("DefenceProb").text().as_int(), a.child("OffenceProb").text().as_int(),
                            a.child("KnowledgeProb").text().as_int(), a.child("SpellpowerProb").text().as_int()};
            for (pugi::xml_node p : obj.child("SkillsProbs").children("Item")) {
                const int s = code("SkillID", p.child_value("SkillID"));
                if (!None(s) && p.child("Prob").text().as_int() > 0) skills[s].probs[c] = p.child("Prob").text().as_int();
            }
        }
        for (const Entry& e : skills)
            if (e.type == kUnique && e.heroClass >= 1 && e.heroClass <= 8) ultimate[e.heroClass] = e.id;
        for (int c = 1; c <= 8; ++c) Collect(ultimate[c], c, ultimateNeeds[c]);
    }

    void Collect(int id, int c, std::vector<int>& list) const {
        if (None(id)) return;
        for (const auto& [cls, deps] : skills[id].reqs) {
            if (cls != c) continue;
            for (int d : deps) {
                if (std::find(list.begin(), list.end(), d) != list.end()) continue;
                list.push_back(d);
                Collect(d, c, list);
                const int b = skills[d].basic;
                if (!None(b) && std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
            }
        }
    }
};

struct Hero {
    const World* w = nullptr;
    int heroClass = 0;
    uint32_t seed = 0;
    std::array<std::array<int, 5>, 6> slots{};  // mastery, skill, three perks
    int unique = 0;
    std::vector<int> unlocked;
    std::array<int, 5> offers{};

    uint32_t Rand(uint32_t n) {
        if (n == 0) return 0;
        const uint32_t t1 = seed * 214013u + 2531011u;
        const uint32_t t2 = t1 * 214013u + 2531011u;
        seed = t2;
        const uint32_t raw = (t2 << 6) ^ static_cast<uint32_t>(static_cast<int32_t>(t1) >> 7);
        return raw % n;
    }
    const Entry& E(int id) const { return w->skills[static_cast<size_t>(id)]; }
    bool IsClassSkill(const Entry& e) const { return None(e.basic) && !None(e.heroClass); }
    int FindSlot(int id) const {
        for (int s = 0; s < 6; ++s)
            if (!None(id) && slots[s][1] == id) return s;
        return -1;
    }
    int Mastery(int id) const { return FindSlot(id) < 0 ? 0 : slots[FindSlot(id)][0]; }
    int PerkCount(int s) const { return static_cast<int>(std::count_if(&slots[s][2], &slots[s][5], [](int p) { return !None(p); })); }
    bool FreeSlotFor(const Entry& e) const {
        if (IsClassSkill(e)) return None(slots[0][1]);
        for (int s = 1; s < 6; ++s)
            if (None(slots[s][1])) return true;
        return false;
    }
    int SlotWithFreePerk(int skill) const {
        const int s = FindSlot(skill);
        return s >= 0 && PerkCount(s) < slots[s][0] ? s : -1;
    }
    bool NotTaken(int id) const {
        if (None(id)) return false;
        if (E(id).type == kUnique) return id != unique;
        for (const auto& slot : slots)
            if (std::find(&slot[2], &slot[5], id) != &slot[5]) return false;
        return true;
    }
    bool PrerequisitesMet(const Entry& e) const {
        if (e.reqs.empty()) return e.type != kSpecial;
        bool named = false;
        for (const auto& [cls, deps] : e.reqs) {
            if (cls != heroClass) continue;
            named = true;
            for (int d : deps)
                if (NotTaken(d)) return false;
        }
        return named;
    }
    bool IsMet3(int id) const { return !((FindSlot(id) < 0 || Mastery(id) != 3) && NotTaken(id)); }
    bool StillAvailable(const Entry& e) const {
        if (e.type == kSkill) return FreeSlotFor(e);
        if (e.type == kUnique) {
            if (!NotTaken(e.id)) return false;
            for (int r : w->ultimateNeeds[static_cast<size_t>(e.heroClass)])
                if (!IsMet3(r)) return false;
            return true;
        }
        return NotTaken(e.id) && SlotWithFreePerk(e.basic) >= 0 && PrerequisitesMet(e);
    }
    void UpdateUnlocked() {
        for (const auto& slot : slots) {
            if (None(slot[1])) continue;
            for (const Entry& e : w->skills)
                if (e.type != kSkill && e.basic == slot[1] && NotTaken(e.id) && PrerequisitesMet(e) &&
                    std::find(unlocked.begin(), unlocked.end(), e.id) == unlocked.end())
                    unlocked.push_back(e.id);
        }
        unlocked.erase(std::remove_if(unlocked.begin(), unlocked.end(), [this](int id) { return !StillAvailable(E(id)); }),
                       unlocked.end());
    }
    bool Offered(int id) const { return !None(id) && std::find(offers.begin() + 1, offers.end(), id) != offers.end(); }
    bool NewSkill(int k) {
        std::vector<std::pair<int, int>> candidates;
        int total = 0;
        for (const Entry& e : w->skills)
            if (e.type == kSkill && FreeSlotFor(e) && !None(e.id) && FindSlot(e.id) < 0 && !Offered(e.id) && e.probs[heroClass] > 0)
                candidates.emplace_back(e.id, total += e.probs[heroClass]);
        if (candidates.empty()) return false;
        const int roll = static_cast<int>(Rand(static_cast<uint32_t>(total)));
        for (const auto& [id, running] : candidates)
            if (running > roll) return offers[k] = id, true;
        return false;
    }
    bool Upgrade(int k) {
        std::vector<int> candidates;
        for (const auto& slot : slots)
            if (!None(slot[1]) && slot[0] < 3 && !Offered(slot[1])) candidates.push_back(slot[1]);
        if (candidates.empty()) return false;
        offers[k] = candidates[Rand(static_cast<uint32_t>(candidates.size()))];
        return true;
    }
    bool Perk(int k, int t) {
        std::vector<int> candidates;
        for (int id : unlocked) {
            const Entry& e = E(id);
            const bool eligible = t == -1 || (t == kStandart && (e.type == kStandart || e.type == kClassPerk)) ||
                                  (t == kSpecial && (e.type == kSpecial || e.type == kUnique));
            if (eligible && !(e.type == kClassPerk && e.heroClass != heroClass) && !Offered(id)) candidates.push_back(id);
        }
        if (candidates.empty()) return false;
        offers[k] = candidates[Rand(static_cast<uint32_t>(candidates.size()))];
        return true;
    }
    void Generate() {
        offers = {0, -1, -1, -1, -1};
        Rand(100);  // the attribute
        if (NewSkill(1)) {
            if (!Upgrade(2)) NewSkill(2);
        } else {
            Upgrade(1);
            Upgrade(2);
        }
        if (!Perk(3, kStandart)) Perk(3, -1);
        if (!Perk(4, kSpecial)) Perk(4, -1);
    }
    bool Add(int id) {
        const Entry& e = E(id);
        if (e.type == kSkill) {
            int empty = -1;
            for (int s = IsClassSkill(e) ? 0 : 1; s <= (IsClassSkill(e) ? 0 : 5); ++s) {
                if (slots[s][1] == id) return slots[s][0] < 3 ? ++slots[s][0], true : false;
                if (empty < 0 && None(slots[s][1])) empty = s;
            }
            if (empty < 0) return false;
            slots[empty][0] = 1;
            slots[empty][1] = id;
            return true;
        }
        if (e.type == kUnique) return FindSlot(e.basic) >= 0 ? unique = id, true : false;
        const int s = SlotWithFreePerk(e.basic);
        if (s < 0) return false;
        for (int p = 2; p < 5; ++p)
            if (None(slots[s][p])) return slots[s][p] = id, true;
        return false;
    }
};

// Plays one game of a hero from its saved state up to level 45 or its ultimate ability. Takes
// the ultimate ability, else a step on its path, else any other offer but a perk that would
// crowd a skill on the path; ties are broken by the game number.
struct GameResult {
    bool reachedUltimate = false;
    int levelUps = 0;
    int perkOffers = 0;
};

GameResult PlayOneGame(const World& world, const tarvisk::IniFile& list, const std::string& section, uint32_t game) {
    GameResult result;
    Hero hero;
    hero.w = &world;
    hero.heroClass = list.ReadInteger(section, "HeroClass", 0);
    hero.seed = static_cast<uint32_t>(std::stoul(list.ReadString(section, "RndStart", "0"), nullptr, 16)) ^ (game * 0x9E3779B9u);
    const std::vector<int32_t> skills = tarvisk::ParseIntList(list.ReadString(section, "Skills", ""));
    for (int s = 0; s < 6; ++s)
        for (int p = 0; p < 5; ++p) hero.slots[s][p] = skills.at(static_cast<size_t>(s * 5 + p));
    hero.unique = list.ReadInteger(section, "UniqueId", 0);
    hero.UpdateUnlocked();

    const auto& needs = world.ultimateNeeds[static_cast<size_t>(hero.heroClass)];
    auto score = [&](int id) {
        if (None(id)) return -1;
        if (id == world.ultimate[static_cast<size_t>(hero.heroClass)]) return 4;
        if (std::find(needs.begin(), needs.end(), id) != needs.end()) return 3;
        const int basic = hero.E(id).basic;
        return std::find(needs.begin(), needs.end(), basic) != needs.end() ? 1 : 2;
    };
    uint32_t taste = game + 1;
    for (int level = 2; level <= 45 && None(hero.unique); ++level) {
        hero.Generate();
        ++result.levelUps;
        result.perkOffers += !None(hero.offers[3]) + !None(hero.offers[4]);
        int best = 1;
        taste = taste * 1103515245u + 12345u;
        for (int k = 1; k <= 4; ++k)
            if (score(hero.offers[k]) > score(hero.offers[best]) ||
                (score(hero.offers[k]) == score(hero.offers[best]) && (taste >> (k + 8)) & 1))
                best = k;
        if (None(hero.offers[best])) continue;  // nothing offered at all
        EXPECT_TRUE(hero.Add(hero.offers[best])) << section << " could not take " << hero.offers[best];
        hero.UpdateUnlocked();
    }
    result.reachedUltimate = !None(hero.unique);
    return result;
}

TEST(DemoWorldPlay, EveryClassPlaysToHighLevelsAndCanReachItsUltimate) {
    const World world;
    const tarvisk::IniFile list(kRoot / "Demo" / "Level1.h5z");
    for (int n = 0; list.SectionExists("Hero" + std::to_string(n)); ++n) {
        const std::string section = "Hero" + std::to_string(n);
        int reached = 0, levelUps = 0, perkOffers = 0;
        for (uint32_t game = 0; game < 40; ++game) {
            const GameResult r = PlayOneGame(world, list, section, game);
            reached += r.reachedUltimate;
            levelUps += r.levelUps;
            perkOffers += r.perkOffers;
        }
        EXPECT_GT(reached, 0) << section << " never reached its ultimate ability";
        EXPECT_GT(perkOffers, levelUps) << section << " is rarely offered perks";
    }
}

// The demo heroes start mid-way; whatever they are offered from there can be taken.
TEST(DemoWorldPlay, DemoHeroesCanTakeEveryOfferFromTheirSavedState) {
    const World world;
    const tarvisk::IniFile list(kRoot / "Demo" / "Demo.h5z");
    for (int n = 0; list.SectionExists("Hero" + std::to_string(n)); ++n)
        for (uint32_t game = 0; game < 10; ++game) PlayOneGame(world, list, "Hero" + std::to_string(n), game);
}

}  // namespace
