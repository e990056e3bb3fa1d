// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/SkillGraph.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "tools/demoworld/Naming.h"

namespace demoworld {

namespace {

struct NameRow {
    const char* suffix;  // after "HERO_SKILL_"
    const char* en;
    const char* ru;
    const char* de;
};

struct SkillRow {
    NameRow name;
    const char* label;
    Rgb colour;
};

// Ordinary skills, codes 1..13. The weights below follow this order.
const SkillRow kOrdinarySkills[] = {
    {{"PATHFINDING", "Pathfinding", "Следопытство", "Pfadfinden"}, "PF", {70, 140, 60}},
    {{"SIEGECRAFT", "Siegecraft", "Осадное дело", "Belagerungskunst"}, "SC", {130, 100, 60}},
    {{"COMMAND", "Command", "Командование", "Befehlsgewalt"}, "CM", {200, 60, 50}},
    {{"FORTUNE", "Fortune", "Фортуна", "Fortuna"}, "FO", {60, 170, 120}},
    {{"LEARNING", "Learning", "Учёность", "Gelehrsamkeit"}, "LE", {230, 200, 80}},
    {{"BLADEWORK", "Bladework", "Владение клинком", "Klingenkunst"}, "BW", {170, 40, 40}},
    {{"BULWARK", "Bulwark", "Оплот", "Bollwerk"}, "BU", {90, 110, 170}},
    {{"SPELLCRAFT", "Spellcraft", "Чародейство", "Zauberkunde"}, "SP", {120, 80, 200}},
    {{"FLAME_LORE", "Flame Lore", "Знание пламени", "Flammenkunde"}, "FL", {240, 110, 30}},
    {{"WARD_LORE", "Ward Lore", "Знание оберегов", "Schutzkunde"}, "WL", {240, 240, 190}},
    {{"SHADOW_LORE", "Shadow Lore", "Знание теней", "Schattenkunde"}, "SL", {70, 40, 100}},
    {{"CONJURING", "Conjuring", "Призывание", "Beschwörung"}, "CJ", {40, 150, 180}},
    {{"BARBARIAN_LEARNING", "Battle Wisdom", "Боевая мудрость", "Kampfweisheit"}, "BL", {150, 90, 40}},
};
constexpr int kOrdinaryCount = static_cast<int>(std::size(kOrdinarySkills));

// Class skills, one per class 1..8, codes 14..21.
const SkillRow kClassSkills[kClassCount] = {
    {{"VIGIL", "Vigil", "Бдение", "Wachsamkeit"}, "VG", {250, 220, 120}},
    {{"WILDSIGHT", "Wildsight", "Дикое зрение", "Wildblick"}, "WS", {60, 160, 60}},
    {{"TINKERING", "Tinkering", "Мастеровитость", "Tüftelei"}, "TK", {180, 150, 60}},
    {{"UMBRAL_STEP", "Umbral Step", "Теневой шаг", "Schattenschritt"}, "US", {110, 60, 150}},
    {{"GRAVECALL", "Gravecall", "Зов могил", "Grabesruf"}, "GC", {120, 150, 130}},
    {{"EMBERHEART", "Emberheart", "Сердце углей", "Glutherz"}, "EH", {210, 50, 20}},
    {{"RUNECARVING", "Runecarving", "Резьба рун", "Runenschnitt"}, "RC", {110, 130, 150}},
    {{"WARCRY", "Warcry", "Боевой клич", "Kriegsschrei"}, "WC", {190, 120, 50}},
};

// Three standard perks (the third needs the first) and three special perks of each ordinary skill.
const NameRow kOrdinaryPerks[kOrdinaryCount][6] = {
    {{"TRAILBLAZER", "Trailblazer", "Первопроходец", "Wegbereiter"},
     {"SURE_FOOTING", "Sure Footing", "Твёрдый шаг", "Sicherer Tritt"},
     {"STAR_CHARTS", "Star Charts", "Звёздные карты", "Sternkarten"},
     {"SWIFT_MUSTER", "Swift Muster", "Быстрый сбор", "Schnelle Musterung"},
     {"HIDDEN_ROADS", "Hidden Roads", "Тайные тропы", "Verborgene Wege"},
     {"FAR_WATCH", "Far Watch", "Дальний дозор", "Fernwacht"}},
    {{"STEADY_CREWS", "Steady Crews", "Умелые расчёты", "Feste Mannschaften"},
     {"HEAVY_SHOT", "Heavy Shot", "Тяжёлый выстрел", "Schwerer Schuss"},
     {"FIELD_REPAIRS", "Field Repairs", "Полевой ремонт", "Feldreparatur"},
     {"WALL_BREAKER", "Wall Breaker", "Крушитель стен", "Mauerbrecher"},
     {"DOUBLE_VOLLEY", "Double Volley", "Двойной залп", "Doppelsalve"},
     {"SAPPERS", "Sappers", "Сапёры", "Mineure"}},
    {{"RALLYING_CALL", "Rallying Call", "Призыв к сбору", "Sammelruf"},
     {"DRILLED_RANKS", "Drilled Ranks", "Вымуштрованные ряды", "Gedrillte Reihen"},
     {"QUARTERMASTER", "Quartermaster", "Интендант", "Quartiermeister"},
     {"BANNER_OF_HOPE", "Banner of Hope", "Знамя надежды", "Banner der Hoffnung"},
     {"IRON_DISCIPLINE", "Iron Discipline", "Железная дисциплина", "Eiserne Disziplin"},
     {"VETERAN_CAPTAINS", "Veteran Captains", "Опытные капитаны", "Erfahrene Hauptleute"}},
    {{"LUCKY_COIN", "Lucky Coin", "Счастливая монета", "Glücksmünze"},
     {"FAIR_WINDS", "Fair Winds", "Попутный ветер", "Günstige Winde"},
     {"GAMBLERS_EYE", "Gambler's Eye", "Глаз игрока", "Spielerauge"},
     {"TWIST_OF_FATE", "Twist of Fate", "Поворот судьбы", "Schicksalswende"},
     {"GOLDEN_TOUCH", "Golden Touch", "Золотое касание", "Goldene Hand"},
     {"CHARMED_LIFE", "Charmed Life", "Заговорённая жизнь", "Gefeites Leben"}},
    {{"STUDENT_AWARD", "Student Award", "Награда ученика", "Schülerpreis"},
     {"CASTER_CERTIFICATE", "Caster Certificate", "Свидетельство чародея", "Zauberdiplom"},
     {"LIBRARY_PASS", "Library Pass", "Читательский пропуск", "Bibliothekspass"},
     {"INSIGHTS", "Insights", "Озарения", "Einsichten"},
     {"QUICK_STUDY", "Quick Study", "Быстрое усвоение", "Schnelle Auffassung"},
     {"LORE_KEEPER", "Lore Keeper", "Хранитель знаний", "Wissenshüter"}},
    {{"KEEN_EDGE", "Keen Edge", "Острое лезвие", "Scharfe Schneide"},
     {"FLURRY", "Flurry", "Шквал ударов", "Hiebhagel"},
     {"ARCHERS_FOCUS", "Archer's Focus", "Сосредоточение лучника", "Schützenblick"},
     {"BLOODED_STEEL", "Blooded Steel", "Кровавая сталь", "Blutstahl"},
     {"RIPOSTE", "Riposte", "Ответный выпад", "Riposte"},
     {"WAR_FURY", "War Fury", "Боевая ярость", "Kriegszorn"}},
    {{"SHIELD_WALL", "Shield Wall", "Стена щитов", "Schildwall"},
     {"THICK_HIDE", "Thick Hide", "Толстая шкура", "Dicke Haut"},
     {"HOLD_THE_LINE", "Hold the Line", "Держать строй", "Linie halten"},
     {"STONE_SKIN", "Stone Skin", "Каменная кожа", "Steinhaut"},
     {"LAST_STAND", "Last Stand", "Последний рубеж", "Letztes Gefecht"},
     {"GUARDIAN_OATH", "Guardian Oath", "Клятва защитника", "Schützereid"}},
    {{"MASTER_OF_SECRETS", "Master of Secrets", "Мастер тайн", "Meister der Geheimnisse"},
     {"FOCUSED_MIND", "Focused Mind", "Собранный разум", "Gesammelter Geist"},
     {"MANA_WELL", "Mana Well", "Колодец маны", "Manabrunnen"},
     {"ARCANE_ECHO", "Arcane Echo", "Тайное эхо", "Arkanes Echo"},
     {"SPELL_WEAVER", "Spell Weaver", "Ткач заклинаний", "Zauberweber"},
     {"DEEP_RESERVES", "Deep Reserves", "Глубокие запасы", "Tiefe Reserven"}},
    {{"KINDLING", "Kindling", "Растопка", "Zunder"},
     {"SEARING_HEAT", "Searing Heat", "Палящий жар", "Sengende Hitze"},
     {"FIRE_WARD", "Fire Ward", "Огненный заслон", "Feuerbann"},
     {"SECRETS_OF_DESTRUCTION", "Secrets of Destruction", "Тайны разрушения", "Geheimnisse der Zerstörung"},
     {"ASH_STORM", "Ash Storm", "Пепельная буря", "Aschesturm"},
     {"CINDER_CROWN", "Cinder Crown", "Венец из пепла", "Aschenkrone"}},
    {{"SOFT_LIGHT", "Soft Light", "Мягкий свет", "Sanftes Licht"},
     {"BLESSED_ARMS", "Blessed Arms", "Благословенное оружие", "Gesegnete Waffen"},
     {"CLEAR_SIGHT", "Clear Sight", "Ясный взор", "Klare Sicht"},
     {"SEAL_OF_PROTECTION", "Seal of Protection", "Печать защиты", "Siegel des Schutzes"},
     {"SANCTUARY", "Sanctuary", "Святилище", "Zuflucht"},
     {"DAWN_CHORUS", "Dawn Chorus", "Хор рассвета", "Morgenchor"}},
    {{"DIM_VEIL", "Dim Veil", "Тусклая завеса", "Dämmerschleier"},
     {"WHISPERS", "Whispers", "Шёпоты", "Geflüster"},
     {"COLD_GRIP", "Cold Grip", "Холодная хватка", "Kalter Griff"},
     {"NIGHTMARE", "Nightmare", "Кошмар", "Albtraum"},
     {"SOUL_THIEF", "Soul Thief", "Похититель душ", "Seelendieb"},
     {"DEEP_DARK", "Deep Dark", "Глубокая тьма", "Tiefe Finsternis"}},
    {{"SPIRIT_BOND", "Spirit Bond", "Духовная связь", "Geisterband"},
     {"EARTH_CALL", "Earth Call", "Зов земли", "Erdruf"},
     {"FAST_GATES", "Fast Gates", "Быстрые врата", "Schnelle Tore"},
     {"ELEMENTAL_HOST", "Elemental Host", "Воинство стихий", "Elementarheer"},
     {"BOUND_BEAST", "Bound Beast", "Связанный зверь", "Gebundenes Tier"},
     {"TWIN_SUMMONS", "Twin Summons", "Двойной призыв", "Doppelruf"}},
    {{"SCAR_LESSONS", "Scar Lessons", "Уроки шрамов", "Narbenlehre"},
     {"CAMPFIRE_TALES", "Campfire Tales", "Сказы у костра", "Lagerfeuersagen"},
     {"HARD_TRAINING", "Hard Training", "Суровая выучка", "Harte Schule"},
     {"ELDER_COUNSEL", "Elder Counsel", "Совет старейшин", "Ältestenrat"},
     {"BATTLE_INSTINCT", "Battle Instinct", "Боевое чутьё", "Kampfinstinkt"},
     {"TROPHY_HUNTER", "Trophy Hunter", "Охотник за трофеями", "Trophäenjäger"}},
};

// Three standard and two special perks of each class skill.
const NameRow kClassSkillPerks[kClassCount][5] = {
    {{"WATCHFIRE", "Watchfire", "Сторожевой огонь", "Wachfeuer"},
     {"OATHBOUND", "Oathbound", "Связанный клятвой", "Eidgebunden"},
     {"SHINING_MAIL", "Shining Mail", "Сияющая кольчуга", "Glänzende Rüstung"},
     {"HOLY_VOW", "Holy Vow", "Святой обет", "Heiliges Gelübde"},
     {"DAWN_GUARD", "Dawn Guard", "Стража зари", "Morgenwache"}},
    {{"HAWK_EYE", "Hawk Eye", "Соколиный глаз", "Falkenauge"},
     {"ROOTED", "Rooted", "Укоренённый", "Verwurzelt"},
     {"FOREST_PATHS", "Forest Paths", "Лесные тропы", "Waldpfade"},
     {"OMEN_READER", "Omen Reader", "Толкователь знамений", "Omendeuter"},
     {"GREEN_WARD", "Green Ward", "Зелёный оберег", "Grüner Bann"}},
    {{"CLOCKWORK", "Clockwork", "Часовой механизм", "Uhrwerk"},
     {"BRASS_SERVANTS", "Brass Servants", "Латунные слуги", "Messingdiener"},
     {"SPARK_COILS", "Spark Coils", "Искровые катушки", "Funkenspulen"},
     {"GRAND_DESIGN", "Grand Design", "Великий замысел", "Großer Entwurf"},
     {"PERPETUAL_ENGINE", "Perpetual Engine", "Вечный двигатель", "Ewige Maschine"}},
    {{"SILENT_FEET", "Silent Feet", "Бесшумные шаги", "Lautlose Füße"},
     {"SMOKE_CLOAK", "Smoke Cloak", "Дымный плащ", "Rauchmantel"},
     {"VENOM_EDGE", "Venom Edge", "Ядовитое жало", "Giftklinge"},
     {"SHADOW_TWIN", "Shadow Twin", "Теневой двойник", "Schattenzwilling"},
     {"MIDNIGHT_STRIKE", "Midnight Strike", "Полночный удар", "Mitternachtsstoß"}},
    {{"BONE_HARVEST", "Bone Harvest", "Жатва костей", "Knochenernte"},
     {"GRAVE_CHILL", "Grave Chill", "Могильный холод", "Grabeskälte"},
     {"DEATH_KNELL", "Death Knell", "Погребальный звон", "Totenglocke"},
     {"LORD_OF_UNDEAD", "Lord of the Restless", "Владыка неупокоенных", "Herr der Ruhelosen"},
     {"OSSUARY", "Ossuary", "Оссуарий", "Beinhaus"}},
    {{"SMOULDER", "Smoulder", "Тление", "Schwelbrand"},
     {"RIFT_GATE", "Rift Gate", "Врата разлома", "Rissportal"},
     {"BRIMSTONE", "Brimstone", "Сера", "Schwefel"},
     {"BURNING_SOUL", "Burning Soul", "Пылающая душа", "Brennende Seele"},
     {"PYRE_KING", "Pyre King", "Король костров", "Scheiterhaufenkönig"}},
    {{"DEEP_CUTS", "Deep Cuts", "Глубокие насечки", "Tiefe Kerben"},
     {"STONE_SONG", "Stone Song", "Песнь камня", "Steinlied"},
     {"ANVIL_OATH", "Anvil Oath", "Клятва наковальни", "Ambosseid"},
     {"RUNE_OF_AGES", "Rune of Ages", "Руна веков", "Rune der Zeitalter"},
     {"FORGE_BLESSING", "Forge Blessing", "Благословение горна", "Essensegen"}},
    {{"BELLOW", "Bellow", "Рёв", "Gebrüll"},
     {"BLOOD_DRUMS", "Blood Drums", "Кровавые барабаны", "Blutrommeln"},
     {"HOWL_OF_RAGE", "Howl of Rage", "Вой ярости", "Wutgeheul"},
     {"THUNDER_VOICE", "Thunder Voice", "Громовой голос", "Donnerstimme"},
     {"HORDE_SPIRIT", "Horde Spirit", "Дух орды", "Hordengeist"}},
};

// Two class perks per class, each on an ordinary skill the class favours.
struct ClassPerkRow {
    int heroClass;
    const char* skill;  // suffix of the base skill
    NameRow name;
};
const ClassPerkRow kClassPerks[] = {
    {1, "BULWARK", {"SHIELD_BEARER", "Shield Bearer", "Щитоносец", "Schildträger"}},
    {1, "COMMAND", {"KNIGHTLY_CHARGE", "Knightly Charge", "Рыцарский натиск", "Ritterattacke"}},
    {2, "PATHFINDING", {"STARGAZER", "Stargazer", "Звездочёт", "Sterngucker"}},
    {2, "FORTUNE", {"WILD_FORTUNE", "Wild Fortune", "Дикая удача", "Wildes Glück"}},
    {3, "LEARNING", {"ACADEMY_AWARD", "Academy Award", "Награда академии", "Akademiepreis"}},
    {3, "SIEGECRAFT", {"ARCANE_ENGINEER", "Arcane Engineer", "Тайный инженер", "Arkaningenieur"}},
    {4, "SHADOW_LORE", {"DARK_PACT", "Dark Pact", "Тёмный договор", "Dunkler Pakt"}},
    {4, "BLADEWORK", {"KNIFE_DANCER", "Knife Dancer", "Танцующий с ножами", "Messertänzer"}},
    {5, "LEARNING", {"BONE_SCRIBE", "Bone Scribe", "Костяной писец", "Knochenschreiber"}},
    {5, "CONJURING", {"COLD_CONJURER", "Cold Conjurer", "Холодный заклинатель", "Kalter Beschwörer"}},
    {6, "FLAME_LORE", {"FLAME_ADEPT", "Flame Adept", "Адепт пламени", "Flammenadept"}},
    {6, "BLADEWORK", {"BRAND_OF_FURY", "Brand of Fury", "Клеймо ярости", "Mal des Zorns"}},
    {7, "WARD_LORE", {"RUNE_WARDEN", "Rune Warden", "Страж рун", "Runenhüter"}},
    {7, "SIEGECRAFT", {"DEEP_MINER", "Deep Miner", "Глубинный рудокоп", "Tiefenbergmann"}},
    {8, "COMMAND", {"CHIEFTAIN", "Chieftain", "Вождь племени", "Stammesfürst"}},
    {8, "BARBARIAN_LEARNING", {"SKULL_TAKER", "Skull Taker", "Собиратель черепов", "Schädeljäger"}},
};

// The ultimate ability of each class and the two ordinary skills its path runs through: a
// special perk of the first skill's deepest chain and one of the second's.
struct UltimateRow {
    NameRow name;
    const char* firstSkill;
    const char* secondSkill;
};
const UltimateRow kUltimates[kClassCount] = {
    {{"ETERNAL_VIGIL", "Eternal Vigil", "Вечное бдение", "Ewige Wacht"}, "COMMAND", "BULWARK"},
    {{"EYE_OF_THE_WORLD", "Eye of the World", "Око мира", "Auge der Welt"}, "PATHFINDING", "FORTUNE"},
    {{"GREAT_MACHINE", "The Great Machine", "Великая машина", "Die Große Maschine"}, "SPELLCRAFT", "LEARNING"},
    {{"ENDLESS_NIGHT", "Endless Night", "Бесконечная ночь", "Endlose Nacht"}, "SHADOW_LORE", "BLADEWORK"},
    {{"DEATHLESS_LEGION", "Deathless Legion", "Бессмертный легион", "Todlose Legion"}, "SHADOW_LORE", "CONJURING"},
    {{"WORLD_PYRE", "World Pyre", "Мировой костёр", "Weltenbrand"}, "FLAME_LORE", "BLADEWORK"},
    {{"FIRST_RUNE", "The First Rune", "Первая руна", "Die erste Rune"}, "SIEGECRAFT", "WARD_LORE"},
    {{"UNDYING_RAGE", "Undying Rage", "Неугасимая ярость", "Unsterbliche Wut"}, "COMMAND", "BARBARIAN_LEARNING"},
};

const HeroClassInfo kClassInfo[kClassCount] = {
    {"HERO_CLASS_WARDEN", {"Warden", "Страж", "Wächter"}, "WA", {230, 200, 90}, 3, {35, 35, 15, 15}},
    {"HERO_CLASS_SEER", {"Seer", "Провидец", "Seher"}, "SE", {70, 160, 70}, 4, {25, 25, 25, 25}},
    {"HERO_CLASS_ARTIFICER", {"Artificer", "Артефактор", "Kunstschmied"}, "AR", {80, 140, 220}, 5, {10, 10, 40, 40}},
    {"HERO_CLASS_SHADOWBLADE",
     {"Shadowblade", "Теневой клинок", "Schattenklinge"},
     "SB",
     {120, 60, 160},
     6,
     {15, 35, 15, 35}},
    {"HERO_CLASS_BONECALLER",
     {"Bonecaller", "Зовущий кости", "Knochenrufer"},
     "BC",
     {140, 160, 140},
     7,
     {20, 10, 35, 35}},
    {"HERO_CLASS_EMBERLORD", {"Emberlord", "Повелитель углей", "Glutfürst"}, "EL", {210, 60, 30}, 8, {20, 40, 15, 25}},
    {"HERO_CLASS_RUNESMITH", {"Runesmith", "Рунный кузнец", "Runenschmied"}, "RS", {120, 140, 160}, 9, {40, 25, 20, 15}},
    {"HERO_CLASS_WARCHIEF", {"Warchief", "Вождь", "Kriegsherr"}, "WC", {180, 110, 50}, 10, {30, 50, 10, 10}},
};

// Offer weights of the ordinary skills, in the order of kOrdinarySkills, per class 1..8.
// A 0 means the class is never offered the skill.
const int kWeights[kClassCount][kOrdinaryCount] = {
    //PF SC  CM  FO  LE  BW  BU  SP  FL  WL  SL  CJ  BL
    {8, 6, 14, 8, 10, 12, 14, 4, 0, 12, 0, 4, 0},   // Warden
    {14, 4, 6, 14, 10, 10, 6, 8, 6, 8, 0, 10, 0},   // Seer
    {6, 10, 4, 6, 14, 2, 4, 14, 8, 10, 8, 12, 0},   // Artificer
    {8, 4, 6, 8, 8, 14, 4, 12, 10, 0, 14, 6, 0},    // Shadowblade
    {6, 4, 8, 4, 12, 4, 8, 12, 6, 4, 14, 12, 0},    // Bonecaller
    {8, 8, 10, 8, 6, 14, 8, 8, 14, 0, 10, 6, 0},    // Emberlord
    {6, 14, 10, 6, 8, 8, 12, 8, 10, 12, 0, 4, 0},   // Runesmith
    {10, 10, 14, 8, 0, 14, 12, 0, 0, 0, 0, 0, 16},  // Warchief
};
constexpr int kClassSkillWeight = 10;

// Special perks on the deep end of a skill are open only to classes that favour it this much.
constexpr int kFavouredWeight = 10;

Tri TriOf(const NameRow& row) { return {row.en, row.ru, row.de}; }

}  // namespace

std::string_view SkillTypeName(Kind kind) {
    switch (kind) {
        case Kind::None:
        case Kind::Skill: return kSkillTypeNames[0];
        case Kind::Standard: return kSkillTypeNames[1];
        case Kind::Special: return kSkillTypeNames[2];
        case Kind::ClassPerk: return kSkillTypeNames[3];
        case Kind::Ultimate: return kSkillTypeNames[4];
    }
    return kSkillTypeNames[0];
}

SkillGraph::SkillGraph() {
    classes_[0] = {"HERO_CLASS_NONE", {"None", "Нет", "Keine"}, "", {128, 128, 128}, 0, {}};
    for (int c = 1; c <= kClassCount; ++c) classes_[static_cast<size_t>(c)] = kClassInfo[c - 1];
    BuildSkills();
    BuildPerks();
    CheckReachability();
}

int SkillGraph::Add(SkillEntry entry) {
    entry.code = static_cast<int>(entries_.size());
    if (entry.fileIdent.empty()) entry.fileIdent = entry.ident;
    if (entry.fileName.empty()) entry.fileName = CamelCase(entry.ident.substr(entry.ident.find("SKILL_") + 6));
    if (entry.label.empty()) entry.label = IconLabel(entry.name.en);
    entries_.push_back(std::move(entry));
    weights_.push_back({});
    return entries_.back().code;
}

int SkillGraph::Code(std::string_view ident) const {
    for (const SkillEntry& e : entries_)
        if (e.ident == ident || e.ident == "HERO_SKILL_" + std::string(ident)) return e.code;
    throw std::logic_error("no skill entry " + std::string(ident));
}

int SkillGraph::Weight(int heroClass, int skill) const {
    return weights_.at(static_cast<size_t>(skill))[static_cast<size_t>(heroClass)];
}

void SkillGraph::BuildSkills() {
    SkillEntry none;
    none.ident = "HERO_SKILL_NONE";
    none.kind = Kind::None;
    none.name = {"No skill", "Нет навыка", "Keine Fertigkeit"};
    Add(none);
    for (int k = 0; k < kOrdinaryCount; ++k) {
        SkillEntry e;
        e.ident = std::string("HERO_SKILL_") + kOrdinarySkills[k].name.suffix;
        e.kind = Kind::Skill;
        e.name = TriOf(kOrdinarySkills[k].name);
        e.label = kOrdinarySkills[k].label;
        e.colour = kOrdinarySkills[k].colour;
        const int code = Add(e);
        for (int c = 1; c <= kClassCount; ++c)
            weights_[static_cast<size_t>(code)][static_cast<size_t>(c)] = kWeights[c - 1][k];
    }
    for (int c = 1; c <= kClassCount; ++c) {
        SkillEntry e;
        e.ident = std::string("HERO_SKILL_") + kClassSkills[c - 1].name.suffix;
        e.kind = Kind::Skill;
        e.heroClass = c;
        e.name = TriOf(kClassSkills[c - 1].name);
        e.label = kClassSkills[c - 1].label;
        e.colour = kClassSkills[c - 1].colour;
        const int code = Add(e);
        classSkill_[static_cast<size_t>(c)] = code;
        weights_[static_cast<size_t>(code)][static_cast<size_t>(c)] = kClassSkillWeight;
    }
}

void SkillGraph::BuildPerks() {
    auto perk = [this](const NameRow& row, Kind kind, int basic, int heroClass = -1) {
        SkillEntry e;
        e.ident = std::string("HERO_SKILL_") + row.suffix;
        e.kind = kind;
        e.basic = basic;
        e.heroClass = heroClass;
        e.name = TriOf(row);
        e.colour = Shade(entries_[static_cast<size_t>(basic)].colour, kind == Kind::Standard ? 0.85 : 1.25);
        return Add(e);
    };
    auto req = [this](int code, int heroClass, std::vector<int> deps) {
        entries_[static_cast<size_t>(code)].reqs.push_back({heroClass, std::move(deps)});
    };

    // The entries first, in file order: the perks of the ordinary skills (three standard, three
    // special each), one entry with an identifier unknown to the catalogue, the perks of the class
    // skills (three standard, two special), the class perks and the ultimate abilities.
    std::array<std::array<int, 6>, kOrdinaryCount> ordinary{};
    for (int k = 0; k < kOrdinaryCount; ++k)
        for (int j = 0; j < 6; ++j)
            ordinary[static_cast<size_t>(k)][static_cast<size_t>(j)] =
                perk(kOrdinaryPerks[k][j], j < 3 ? Kind::Standard : Kind::Special, k + 1);

    // The catalogue's name at this code is otherwise unused, so positions and codes stay aligned.
    SkillEntry unknown;
    unknown.ident = "HERO_SKILL_UNUSED_" + std::to_string(entries_.size());
    unknown.fileIdent = "HERO_SKILL_FORGOTTEN_ART";
    unknown.kind = Kind::Standard;
    unknown.name = {"Forgotten Art", "Забытое искусство", "Vergessene Kunst"};
    unknown.colour = {128, 128, 128};
    unknown.fileName = "ForgottenArt";
    Add(unknown);

    std::array<std::array<int, 5>, kClassCount + 1> own{};
    for (int c = 1; c <= kClassCount; ++c)
        for (int j = 0; j < 5; ++j)
            own[static_cast<size_t>(c)][static_cast<size_t>(j)] =
                perk(kClassSkillPerks[c - 1][j], j < 3 ? Kind::Standard : Kind::Special,
                     classSkill_[static_cast<size_t>(c)]);

    // Ordinary skills: s1 and s2 open to every class; s3 needs s1; the specials take different
    // roads per class, and the deepest one is only for classes that favour the skill.
    for (int k = 0; k < kOrdinaryCount; ++k) {
        const auto& p = ordinary[static_cast<size_t>(k)];
        for (int c = 1; c <= kClassCount; ++c) {
            const int weight = Weight(c, k + 1);
            if (weight == 0) continue;
            req(p[2], c, {p[0]});
            req(p[3], c, {c % 2 == 1 ? p[0] : p[1]});
            if (c % 3 == 0) req(p[4], c, {p[0], p[1]});
            else if (c % 3 == 1) req(p[4], c, {p[1]});
            else req(p[4], c, {p[2]});
            if (weight >= kFavouredWeight) {
                std::vector<int> deps = {p[3]};
                // Strongly favoured skills tie their deepest perk to the class skill's first perk.
                if (weight >= 12) deps.push_back(own[static_cast<size_t>(c)][0]);
                req(p[5], c, deps);
            }
        }
        // The game's data holds the odd requirement without a class; it never applies.
        if (kOrdinarySkills[k].name.suffix == std::string_view("SPELLCRAFT")) req(p[3], -1, {p[2]});
    }

    // Class skills: t3 and q1 need t1; q2 needs q1. Only the own class holds them.
    for (int c = 1; c <= kClassCount; ++c) {
        const auto& p = own[static_cast<size_t>(c)];
        req(p[2], c, {p[0]});
        req(p[3], c, {p[0]});
        req(p[4], c, {p[3]});
    }

    // Class perks need the first perk of their skill and of the class skill.
    for (const ClassPerkRow& row : kClassPerks) {
        const int skill = Code(row.skill);
        const int code = perk(row.name, Kind::ClassPerk, skill, row.heroClass);
        req(code, row.heroClass,
            {ordinary[static_cast<size_t>(skill - 1)][0], own[static_cast<size_t>(row.heroClass)][0]});
    }

    // Ultimate abilities: the class skill's last special perk, the deepest special perk of the
    // first favoured skill and the middle one of the second; each needs more perks in turn.
    for (int c = 1; c <= kClassCount; ++c) {
        const UltimateRow& row = kUltimates[c - 1];
        const int code = perk(row.name, Kind::Ultimate, classSkill_[static_cast<size_t>(c)], c);
        entries_[static_cast<size_t>(code)].colour = {250, 210, 60};
        const int first = Code(row.firstSkill), second = Code(row.secondSkill);
        req(code, c,
            {own[static_cast<size_t>(c)][4], ordinary[static_cast<size_t>(first - 1)][5],
             ordinary[static_cast<size_t>(second - 1)][4]});
        ultimate_[static_cast<size_t>(c)] = code;
    }
}

bool SkillGraph::PrerequisitesMet(const SkillEntry& entry, int heroClass, const std::vector<int>& taken) const {
    if (entry.reqs.empty()) return entry.kind != Kind::Special;
    bool named = false;
    for (const Requirement& r : entry.reqs) {
        if (r.heroClass != heroClass) continue;
        named = true;
        for (int d : r.deps)
            if (std::find(taken.begin(), taken.end(), d) == taken.end()) return false;
    }
    return named;
}

void SkillGraph::Collect(int code, int heroClass, std::vector<int>& list) const {
    if (code <= 0) return;
    for (const Requirement& r : At(code).reqs) {
        if (r.heroClass != heroClass) continue;
        for (int d : r.deps) {
            if (std::find(list.begin(), list.end(), d) != list.end()) continue;
            list.push_back(d);
            Collect(d, heroClass, list);
            const int basic = At(d).basic;
            if (basic > 0 && std::find(list.begin(), list.end(), basic) == list.end()) list.push_back(basic);
        }
    }
}

std::vector<int> SkillGraph::UltimateRequirements(int heroClass) const {
    std::vector<int> list;
    Collect(ultimate_[static_cast<size_t>(heroClass)], heroClass, list);
    return list;
}

// What the demo world promises the level-up rules: every perk a class can take fits in the three
// perk places of its skill together with everything it needs from the same skill, and every class
// can in principle reach its ultimate ability with one class skill and at most five others.
void SkillGraph::CheckReachability() const {
    for (int c = 1; c <= kClassCount; ++c) {
        for (const SkillEntry& e : entries_) {
            if (e.basic <= 0 || e.kind == Kind::Ultimate) continue;
            std::vector<int> closure;
            Collect(e.code, c, closure);
            const long sameSkill =
                std::count_if(closure.begin(), closure.end(), [&](int d) { return At(d).basic == e.basic; });
            if (sameSkill + 1 > kMaxMastery)
                throw std::logic_error(e.ident + " needs more perk places than its skill has, class " +
                                       std::to_string(c));
        }
        const std::vector<int> needs = UltimateRequirements(c);
        std::vector<int> taken;
        std::set<int> skills;
        for (int r : needs) {
            const SkillEntry& e = At(r);
            if (e.kind == Kind::Skill) {
                if (e.heroClass != c && Weight(c, r) == 0)
                    throw std::logic_error(e.ident + " is on the ultimate path of a class never offered it");
                skills.insert(r);
            } else {
                taken.push_back(r);
            }
        }
        if (skills.size() > 6) throw std::logic_error("an ultimate path needs more than six skills");
        for (int r : taken)
            if (!PrerequisitesMet(At(r), c, taken) || (At(r).heroClass > 0 && At(r).heroClass != c))
                throw std::logic_error(At(r).ident + " on the ultimate path cannot be taken by its class");
        std::map<int, int> perksPerSkill;
        for (int r : taken) ++perksPerSkill[At(r).basic];
        for (const auto& [skill, count] : perksPerSkill)
            if (count > kMaxMastery) throw std::logic_error("the ultimate path needs four perks of " + At(skill).ident);
        if (!PrerequisitesMet(At(Ultimate(c)), c, taken)) throw std::logic_error("ultimate requirement not collected");
    }
}

}  // namespace demoworld
