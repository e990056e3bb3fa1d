// SPDX-License-Identifier: GPL-3.0-or-later
// The smaller databases: persons, spells, artifacts, creatures, war machines, town types and
// weeks, each with its linked files, pictures and texts; the fixed pictures; the catalogue
// tables that only name things.

#include <map>

#include "core/foundation/StartUp.h"
#include "core/foundation/Text.h"
#include "core/refdata/FixedPictures.h"
#include "tools/demoworld/Naming.h"
#include "tools/demoworld/Writers.h"

namespace demoworld {

namespace {

struct Named {
    const char* ident;
    const char* en;
    const char* ru;
    const char* de;
};

Tri TriOf(const Named& n) { return {n.en, n.ru, n.de}; }

Tri Fill(const Tri& pattern, std::string_view key, const Tri& value) {
    return {tarvisk::ReplaceAll(pattern.en, key, value.en), tarvisk::ReplaceAll(pattern.ru, key, value.ru),
            tarvisk::ReplaceAll(pattern.de, key, value.de)};
}

void SetHref(pugi::xml_node node, const std::string& href) { node.append_attribute("href").set_value(href.c_str()); }

// ---------------------------------------------------------------------------------------------
// Persons

struct PersonRow {
    int heroClass;
    Named name;  // ident = the internal name
};
const PersonRow kPersons[] = {
    {1, {"Corvin", "Corvin", "Корвин", "Corvin"}},
    {1, {"Hedda", "Hedda", "Хедда", "Hedda"}},
    {2, {"Una", "Una", "Уна", "Una"}},
    {2, {"Lorn", "Lorn", "Лорн", "Lorn"}},
    {3, {"Tamsin", "Tamsin", "Тамсин", "Tamsin"}},
    {3, {"Quill", "Quill", "Квилл", "Quill"}},
    {4, {"Vesk", "Vesk", "Веск", "Vesk"}},
    {4, {"Iria", "Iria", "Ирия", "Iria"}},
    {5, {"Mordra", "Mordra", "Мордра", "Mordra"}},
    {5, {"Silas", "Silas", "Сайлас", "Silas"}},
    {6, {"Pyra", "Pyra", "Пира", "Pyra"}},
    {6, {"Azkar", "Azkar", "Азкар", "Azkar"}},
    {7, {"Dunmar", "Dunmar", "Дунмар", "Dunmar"}},
    {7, {"Brenna", "Brenna", "Бренна", "Brenna"}},
    {8, {"Grask", "Grask", "Граск", "Grask"}},
    {8, {"Ursa", "Ursa", "Урса", "Ursa"}},
};

// ---------------------------------------------------------------------------------------------
// Spells

struct SchoolRow {
    const char* ident;
    Tri name;
    Rgb colour;
    bool relativeFiles;  // its spell files name their texts and pictures by bare file names
    int pictureSize;
};
const SchoolRow kSchools[] = {
    {"MAGIC_SCHOOL_FLAME", {"Flame", "Пламя", "Flamme"}, {230, 90, 30}, false, 64},
    {"MAGIC_SCHOOL_WARD", {"Ward", "Обереги", "Schutz"}, {240, 230, 160}, false, 64},
    {"MAGIC_SCHOOL_SHADOW", {"Shadow", "Тени", "Schatten"}, {90, 50, 120}, true, 64},
    {"MAGIC_SCHOOL_CONJURING", {"Conjuring", "Призывание", "Beschwörung"}, {50, 150, 170}, false, 60},
    {"MAGIC_SCHOOL_ADVENTURE", {"Adventure", "Странствия", "Abenteuer"}, {90, 170, 80}, true, 64},
    {"MAGIC_SCHOOL_RUNIC", {"Runes", "Руны", "Runen"}, {130, 140, 160}, false, 60},
    {"MAGIC_SCHOOL_WARCRY", {"Warcries", "Кличи", "Kriegsschreie"}, {180, 110, 50}, false, 64},
};

struct SpellRow {
    int school;  // index into kSchools
    int level;
    Named name;
};
const SpellRow kSpells[] = {
    {0, 1, {"SPELL_SPARK", "Spark", "Искра", "Funke"}},
    {0, 2, {"SPELL_FIRE_DART", "Fire Dart", "Огненный дротик", "Feuerpfeil"}},
    {0, 3, {"SPELL_FLAME_WAVE", "Flame Wave", "Огненная волна", "Flammenwelle"}},
    {0, 4, {"SPELL_MAGMA_RAIN", "Magma Rain", "Дождь магмы", "Magmaregen"}},
    {0, 5, {"SPELL_SUNFALL", "Sunfall", "Падение солнца", "Sonnensturz"}},
    {1, 1, {"SPELL_GLEAM", "Gleam", "Отблеск", "Schimmer"}},
    {1, 2, {"SPELL_AEGIS", "Aegis", "Эгида", "Ägide"}},
    {1, 3, {"SPELL_MENDING_LIGHT", "Mending Light", "Целительный свет", "Heilendes Licht"}},
    {1, 4, {"SPELL_HALO", "Halo", "Нимб", "Heiligenschein"}},
    {1, 5, {"SPELL_RADIANT_DOME", "Radiant Dome", "Сияющий купол", "Strahlende Kuppel"}},
    {2, 1, {"SPELL_GLOOM", "Gloom", "Мрак", "Düsternis"}},
    {2, 2, {"SPELL_FEEBLENESS", "Feebleness", "Немощь", "Schwäche"}},
    {2, 3, {"SPELL_DREAD", "Dread", "Ужас", "Grauen"}},
    {2, 4, {"SPELL_SHADOW_CHAINS", "Shadow Chains", "Цепи теней", "Schattenketten"}},
    {2, 5, {"SPELL_ECLIPSE", "Eclipse", "Затмение", "Finsternis"}},
    {3, 1, {"SPELL_THORN_WALL", "Thorn Wall", "Стена шипов", "Dornenwall"}},
    {3, 2, {"SPELL_STONE_FIST", "Stone Fist", "Каменный кулак", "Steinfaust"}},
    {3, 3, {"SPELL_SPIRIT_WOLVES", "Spirit Wolves", "Волки-духи", "Geisterwölfe"}},
    {3, 4, {"SPELL_QUAKE", "Quake", "Землетрясение", "Erdbeben"}},
    {3, 5, {"SPELL_GATEWAY", "Gateway", "Проход", "Torweg"}},
    {4, 1, {"SPELL_FAR_SIGHT", "Far Sight", "Дальнозоркость", "Fernsicht"}},
    {4, 2, {"SPELL_WAYMARK", "Waymark", "Путевой знак", "Wegmarke"}},
    {4, 3, {"SPELL_SWIFT_WIND", "Swift Wind", "Быстрый ветер", "Schneller Wind"}},
    {4, 4, {"SPELL_RECALL", "Recall", "Возвращение", "Rückruf"}},
    {4, 5, {"SPELL_RIFT_WALK", "Rift Walk", "Шаг сквозь разлом", "Rissgang"}},
    {5, 1, {"SPELL_RUNE_OF_HASTE", "Rune of Haste", "Руна спешки", "Rune der Eile"}},
    {5, 2, {"SPELL_RUNE_OF_IRON", "Rune of Iron", "Руна железа", "Rune des Eisens"}},
    {5, 3, {"SPELL_RUNE_OF_THUNDER", "Rune of Thunder", "Руна грома", "Rune des Donners"}},
    {5, 4, {"SPELL_RUNE_OF_RESOLVE", "Rune of Resolve", "Руна стойкости", "Rune der Entschlossenheit"}},
    {5, 5, {"SPELL_RUNE_OF_DOOM", "Rune of Doom", "Руна рока", "Rune des Verhängnisses"}},
    {6, 1, {"SPELL_CRY_OF_VALOR", "Cry of Valor", "Клич доблести", "Ruf der Tapferkeit"}},
    {6, 2, {"SPELL_CRY_OF_TERROR", "Cry of Terror", "Клич ужаса", "Schreckensruf"}},
    {6, 3, {"SPELL_CRY_OF_BLOOD", "Cry of Blood", "Клич крови", "Blutruf"}},
    {6, 4, {"SPELL_CRY_OF_STORM", "Cry of Storm", "Клич бури", "Sturmruf"}},
};

const Tri kSpellDescription = {
    "{name}: a spell of the {school} school, level {level}. Its power grows with the caster's Spellpower.",
    "«{name}» — заклинание школы «{school}», уровень {level}. Его сила растёт с силой магии героя.",
    "{name}: ein Zauber der Schule {school}, Stufe {level}. Seine Wirkung wächst mit der Zauberkraft des Helden."};

// ---------------------------------------------------------------------------------------------
// Artifacts

struct ArtifactRow {
    Named name;
    const char* description;  // empty: the usual description; otherwise an English template
    const char* descriptionRu;
    const char* descriptionDe;
    Rgb colour;
};
const ArtifactRow kArtifacts[] = {
    {{"ARTIFACT_IRON_HELM", "Iron Helm", "Железный шлем", "Eisenhelm"}, "", "", "", {150, 150, 160}},
    {{"ARTIFACT_RAVEN_CLOAK", "Raven Cloak", "Вороний плащ", "Rabenmantel"}, "", "", "", {40, 40, 60}},
    {{"ARTIFACT_LION_SHIELD", "Lion Shield", "Львиный щит", "Löwenschild"}, "", "", "", {210, 170, 60}},
    {{"ARTIFACT_EMBER_RING", "Ember Ring", "Кольцо углей", "Glutring"}, "", "", "", {220, 80, 30}},
    {{"ARTIFACT_SAGE_AMULET", "Sage's Amulet", "Амулет мудреца", "Amulett des Weisen"}, "", "", "", {90, 120, 210}},
    {{"ARTIFACT_WIND_BOOTS", "Wind Boots", "Сапоги ветра", "Windstiefel"}, "", "", "", {150, 210, 220}},
    {{"ARTIFACT_BONE_CROWN", "Bone Crown", "Костяная корона", "Knochenkrone"}, "", "", "", {220, 220, 200}},
    {{"ARTIFACT_SILVER_SWORD", "Silver Sword", "Серебряный меч", "Silberschwert"}, "", "", "", {200, 200, 215}},
    {{"ARTIFACT_TRAVELLERS_MAP", "Traveller's Map", "Карта странника", "Reisekarte"}, "", "", "", {200, 170, 120}},
    {{"ARTIFACT_ORACLE_ORB", "Oracle Orb", "Сфера оракула", "Orakelkugel"}, "", "", "", {120, 60, 180}},
    {{"ARTIFACT_DEEP_HAMMER", "Deep Hammer", "Глубинный молот", "Tiefenhammer"}, "", "", "", {110, 90, 80}},
    {{"ARTIFACT_WAR_HORN", "War Horn", "Боевой рог", "Kriegshorn"}, "", "", "", {170, 120, 60}},
    {{"ARTIFACT_MOON_PENDANT", "Moon Pendant", "Лунный кулон", "Mondanhänger"}, "", "", "", {200, 210, 250}},
    // Templates with the spell and charge placeholders the program fills in.
    {{"ARTIFACT_SPELL_WAND", "Wand of <value=spell_name>", "Жезл: <value=spell_name>", "Stab: <value=spell_name>"},
     "A wand that holds the spell <value=spell_name>. Charges: <value=charges_cur> of <value=charges_max>.",
     "Жезл хранит заклинание «<value=spell_name>». Заряды: <value=charges_cur> из <value=charges_max>.",
     "Ein Stab, der den Zauber <value=spell_name> birgt. Ladungen: <value=charges_cur> von <value=charges_max>.",
     {160, 100, 200}},
    {{"ARTIFACT_SPELL_SCROLL", "Scroll of <value=spell_name>", "Свиток: <value=spell_name>",
      "Schriftrolle: <value=spell_name>"},
     "Read it once to cast <value=spell_name> without spending mana.",
     "Прочтите один раз, чтобы сотворить «<value=spell_name>» без траты маны.",
     "Einmal gelesen wirkt sie <value=spell_name>, ohne Mana zu verbrauchen.",
     {230, 220, 180}},
    // The game's texts are not consistent in letter case; the placeholders must match regardless.
    {{"ARTIFACT_RUNE_STAFF", "Rune Staff", "Рунный посох", "Runenstab"},
     "Stores <VALUE=SPELL_NAME>; <Value=Charges_Cur>/<VALUE=CHARGES_MAX> charges remain.",
     "Хранит «<VALUE=SPELL_NAME>»; осталось зарядов: <Value=Charges_Cur>/<VALUE=CHARGES_MAX>.",
     "Birgt <VALUE=SPELL_NAME>; noch <Value=Charges_Cur>/<VALUE=CHARGES_MAX> Ladungen.",
     {120, 130, 150}},
};

const Tri kArtifactDescription = {"{name}: a treasure carried by the heroes of old.",
                                  "«{name}» — сокровище героев былых времён.",
                                  "{name}: ein Schatz der Helden vergangener Zeiten."};

// ---------------------------------------------------------------------------------------------
// Creatures and war machines

struct CreatureRow {
    Named name;
};
// Three creatures per faction, in the order of the town types 3..10.
const CreatureRow kCreatures[] = {
    {{"CREATURE_PIKEGUARD", "Pikeguard", "Пикинёр", "Pikenwache"}},
    {{"CREATURE_SKYHAWK_RIDER", "Skyhawk Rider", "Всадник ястреба", "Falkenreiter"}},
    {{"CREATURE_DAWN_PRIEST", "Dawn Priest", "Жрец зари", "Morgenpriester"}},
    {{"CREATURE_THORN_SPRITE", "Thorn Sprite", "Шиповый дух", "Dornengeist"}},
    {{"CREATURE_GROVE_ARCHER", "Grove Archer", "Лучник рощи", "Hainschütze"}},
    {{"CREATURE_ELDER_STAG", "Elder Stag", "Древний олень", "Uralter Hirsch"}},
    {{"CREATURE_CLAY_GOLEM", "Clay Golem", "Глиняный голем", "Lehmgolem"}},
    {{"CREATURE_BRASS_MAGE", "Brass Mage", "Латунный маг", "Messingmagier"}},
    {{"CREATURE_STORM_COLOSSUS", "Storm Colossus", "Грозовой колосс", "Sturmkoloss"}},
    {{"CREATURE_CAVE_STALKER", "Cave Stalker", "Пещерный ловчий", "Höhlenpirscher"}},
    {{"CREATURE_SHADE_WITCH", "Shade Witch", "Теневая ведьма", "Schattenhexe"}},
    {{"CREATURE_DEEP_WYRM", "Deep Wyrm", "Глубинный змей", "Tiefenwurm"}},
    {{"CREATURE_RATTLING_BONES", "Rattling Bones", "Гремящие кости", "Klappernde Knochen"}},
    {{"CREATURE_GRAVE_WRAITH", "Grave Wraith", "Могильный призрак", "Grabgeist"}},
    {{"CREATURE_BONE_DRAKE", "Bone Drake", "Костяной дракон", "Knochendrache"}},
    {{"CREATURE_CINDER_IMP", "Cinder Imp", "Угольный бесёнок", "Aschenwicht"}},
    {{"CREATURE_EMBER_HOUND", "Ember Hound", "Угольный пёс", "Gluthund"}},
    {{"CREATURE_PIT_TYRANT", "Pit Tyrant", "Тиран бездны", "Grubentyrann"}},
    {{"CREATURE_STONE_GUARD", "Stone Guard", "Каменный страж", "Steinwache"}},
    {{"CREATURE_RUNE_CHANTER", "Rune Chanter", "Певец рун", "Runensänger"}},
    {{"CREATURE_MAGMA_BEAR", "Magma Bear", "Магмовый медведь", "Magmabär"}},
    {{"CREATURE_SCRAPPER", "Scrapper", "Драчун", "Raufbold"}},
    {{"CREATURE_TUSK_RIDER", "Tusk Rider", "Всадник на клыкаче", "Hauerreiter"}},
    {{"CREATURE_HILL_OGRE", "Hill Ogre", "Холмовой огр", "Hügeloger"}},
};

const Tri kCreatureDescription = {"{name}: a warrior who answers the call of {town}.",
                                  "«{name}» — воин, откликающийся на зов города «{town}».",
                                  "{name}: ein Krieger, der dem Ruf von {town} folgt."};

const Named kWarMachines[] = {
    {"WAR_MACHINE_BOLT_THROWER", "Bolt Thrower", "Болтомёт", "Bolzenwerfer"},
    {"WAR_MACHINE_SUPPLY_WAGON", "Supply Wagon", "Обоз", "Versorgungswagen"},
    {"WAR_MACHINE_FIELD_HOSPITAL", "Field Hospital", "Полевой лазарет", "Feldlazarett"},
    {"WAR_MACHINE_CATAPULT", "Catapult", "Катапульта", "Katapult"},
};

const Tri kWarMachineDescription = {"{name}: a machine that follows the hero's army from battle to battle.",
                                    "«{name}» — машина, что следует за армией героя из боя в бой.",
                                    "{name}: eine Maschine, die dem Heer des Helden von Schlacht zu Schlacht folgt."};

// ---------------------------------------------------------------------------------------------
// Town types and weeks

const Named kTownTypes[] = {
    {"TOWN_FREEHOLD", "Freehold", "Вольный город", "Freistadt"},
    {"TOWN_WAYPOST", "Waypost", "Застава", "Wegposten"},
    {"TOWN_SUNSPIRE", "Sunspire", "Солнечный шпиль", "Sonnenturm"},
    {"TOWN_GREENWOOD", "Greenwood", "Зеленолесье", "Grünwald"},
    {"TOWN_SPIRE_COLLEGE", "Spire College", "Коллегия шпилей", "Turmkolleg"},
    {"TOWN_UNDERDEEP", "Underdeep", "Подглубье", "Untertiefe"},
    {"TOWN_BARROW", "Barrow", "Курган", "Hügelgrab"},
    {"TOWN_CINDERGATE", "Cindergate", "Пепельные врата", "Aschentor"},
    {"TOWN_STONEHOLD", "Stonehold", "Каменная твердыня", "Steinfeste"},
    {"TOWN_WARCAMP", "Warcamp", "Военный лагерь", "Kriegslager"},
};

struct WeekRow {
    Named name;
    Tri description;
};
const WeekRow kWeeks[] = {
    {{"WEEK_OF_THE_HARE", "Week of the Hare", "Неделя зайца", "Woche des Hasen"},
     {"Swift creatures breed fast this week.", "На этой неделе быстрые существа плодятся быстрее.",
      "Flinke Wesen vermehren sich diese Woche schneller."}},
    {{"WEEK_OF_RAIN", "Week of Rain", "Неделя дождей", "Regenwoche"},
     {"Mills turn and the harvest swells.", "Мельницы крутятся, урожай растёт.",
      "Die Mühlen drehen sich, die Ernte wächst."}},
    {{"WEEK_OF_IRON", "Week of Iron", "Неделя железа", "Eisenwoche"},
     {"Mines yield more ore than usual.", "Шахты дают больше руды, чем обычно.",
      "Die Minen liefern mehr Erz als sonst."}},
    {{"WEEK_OF_THE_OWL", "Week of the Owl", "Неделя совы", "Woche der Eule"},
     {"Scholars find their books easier to read.", "Учёным легче даются их книги.",
      "Gelehrten fällt das Lesen ihrer Bücher leichter."}},
    {{"WEEK_OF_PLENTY", "Week of Plenty", "Неделя изобилия", "Woche des Überflusses"},
     {"Every dwelling offers a few more recruits.", "Каждое жилище даёт немного больше рекрутов.",
      "Jede Behausung bietet ein paar Rekruten mehr."}},
    {{"WEEK_OF_FROST", "Week of Frost", "Неделя мороза", "Frostwoche"},
     {"Roads freeze and armies march slowly.", "Дороги замерзают, армии идут медленно.",
      "Die Wege frieren, Heere ziehen langsam."}},
    {{"WEEK_OF_THE_WOLF", "Week of the Wolf", "Неделя волка", "Woche des Wolfes"},
     {"Packs roam the wilds in greater numbers.", "По диким землям бродит больше стай.",
      "Mehr Rudel streifen durch die Wildnis."}},
    {{"WEEK_OF_EMBERS", "Week of Embers", "Неделя углей", "Woche der Glut"},
     {"Fire spells burn a little hotter.", "Огненные заклинания жгут чуть сильнее.",
      "Feuerzauber brennen etwas heißer."}},
    {{"WEEK_OF_BELLS", "Week of Bells", "Неделя колоколов", "Glockenwoche"},
     {"Towns celebrate and gold flows freely.", "Города празднуют, и золото течёт рекой.",
      "Die Städte feiern, und das Gold fließt."}},
    {{"WEEK_OF_THE_MOTH", "Week of the Moth", "Неделя мотылька", "Woche der Motte"},
     {"Night creatures gather near the towns.", "Ночные существа собираются у городов.",
      "Nachtwesen sammeln sich nahe den Städten."}},
    {{"WEEK_OF_STONE", "Week of Stone", "Неделя камня", "Steinwoche"},
     {"Walls are raised at half the cost.", "Стены возводятся за полцены.", "Mauern kosten nur die Hälfte."}},
    // No description reference: its entry has a name and an empty description.
    {{"WEEK_OF_STARS", "Week of Stars", "Неделя звёзд", "Sternenwoche"}, {"", "", ""}},
};

}  // namespace

void WritePersons(const SkillGraph& graph, WorldWriter& world) {
    pugi::xml_document doc;
    pugi::xml_node links = doc.append_child("Table_AdvMapHeroShared").append_child("links");
    int index = 0;
    for (const PersonRow& row : kPersons) {
        const HeroClassInfo& cls = graph.Classes()[static_cast<size_t>(row.heroClass)];
        const std::string nick = row.name.ident;
        const std::string folder = "/MapObjects/Heroes/" + cls.name.en;
        const std::string file = folder + "/" + nick + ".xdb";
        SetHref(links.append_child("Item"), file + "#xpointer(/AdvMapHeroShared)");

        pugi::xml_document person;
        pugi::xml_node root = person.append_child("AdvMapHeroShared");
        root.append_child("InternalName").text().set(nick.c_str());
        root.append_child("Class").text().set(cls.ident.c_str());
        // Every second person names its face and name by bare file names, which the program
        // resolves against the folder of the person's own file.
        const bool relative = index % 2 == 1;
        const Canvas face = MakeIcon(64, Shape::Circle, cls.colour, nick.substr(0, 2));
        if (relative) {
            SetHref(root.append_child("FaceTexture"), TextureRef(nick + "Face"));
            world.PictureIn(folder, TextureRef(nick + "Face"), face);
        } else {
            const std::string ref = TextureRef("/Textures/Heroes/Faces/" + nick);
            SetHref(root.append_child("FaceTexture"), nick == "Tamsin" ? WithLowerFirstFolder(ref) : ref);
            world.PictureOf(ref, face);
        }
        pugi::xml_node editable = root.append_child("Editable");
        if (relative) {
            SetHref(editable.append_child("NameFileRef"), nick + "Name.txt");
            world.TextIn(folder, nick + "Name.txt", TriOf(row.name));
        } else {
            const std::string ref = TextRef("/Text/Game/Heroes/" + nick + "/Name");
            SetHref(editable.append_child("NameFileRef"), ref);
            world.TextOf(ref, TriOf(row.name));
        }
        world.Xml(file, person);
        ++index;
    }
    world.Database("Persons.xdb", doc);
}

void WriteSpells(WorldWriter& world, Catalogue& catalogue) {
    catalogue.Add("SpellID", "SPELL_NONE", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_Spell_SpellID").append_child("objects");
    int code = 0;
    for (const SpellRow& row : kSpells) {
        const SchoolRow& school = kSchools[row.school];
        catalogue.Add("SpellID", row.name.ident, ++code);
        const std::string fileName = CamelCase(std::string_view(row.name.ident).substr(6));
        const std::string folder = "/GameMechanics/Spells/" + CamelCase(std::string_view(school.ident).substr(13));
        const std::string file = folder + "/" + fileName + ".xdb";

        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(row.name.ident);
        SetHref(item.append_child("Obj"), file + "#xpointer(/Spell)");

        pugi::xml_document spell;
        pugi::xml_node root = spell.append_child("Spell");
        root.append_child("Level").text().set(row.level);
        root.append_child("MagicSchool").text().set(school.ident);
        Canvas icon = MakeIcon(school.pictureSize, row.level % 2 ? Shape::Circle : Shape::Diamond, school.colour,
                               IconLabel(row.name.en));
        icon.Pips(row.level, {255, 255, 255});
        const Tri name = TriOf(row.name);
        Tri description = Fill(Fill(kSpellDescription, "{name}", name), "{school}", school.name);
        description = Fill(description, "{level}",
                           {std::to_string(row.level), std::to_string(row.level), std::to_string(row.level)});
        std::string nameRef, descRef, textureRef;
        if (school.relativeFiles) {
            nameRef = fileName + "Name.txt";
            descRef = fileName + "Description.txt";
            textureRef = TextureRef(fileName);
            world.TextIn(folder, nameRef, name);
            world.TextIn(folder, descRef, description);
            world.PictureIn(folder, textureRef, icon);
        } else {
            nameRef = TextRef("/Text/Game/Spells/" + fileName + "/Name");
            descRef = TextRef("/Text/Game/Spells/" + fileName + "/LongDescription");
            textureRef = TextureRef("/Textures/Icons/Spells/" + fileName);
            world.TextOf(nameRef, name);
            world.TextOf(descRef, description);
            world.PictureOf(textureRef, icon);
        }
        SetHref(root.append_child("NameFileRef"), nameRef);
        SetHref(root.append_child("LongDescriptionFileRef"), descRef);
        SetHref(root.append_child("Texture"), textureRef);
        world.Xml(file, spell);
    }
    world.Database("UndividedSpells.xdb", doc);
}

namespace {

void AppendArtifact(pugi::xml_node objects, WorldWriter& world, const char* ident, const std::string& fileName,
                    const Canvas& icon, const Tri& name, const Tri& description) {
    pugi::xml_node item = objects.append_child("Item");
    item.append_child("ID").text().set(ident);
    pugi::xml_node obj = item.append_child("obj");
    const std::string iconRef = TextureRef("/Textures/Icons/Artifacts/" + fileName);
    const std::string nameRef = TextRef("/Text/Game/Artifacts/" + fileName + "/Name");
    const std::string descRef = TextRef("/Text/Game/Artifacts/" + fileName + "/Description");
    world.PictureOf(iconRef, icon);
    world.TextOf(nameRef, name);
    world.TextOf(descRef, description);
    SetHref(obj.append_child("Icon"), iconRef);
    SetHref(obj.append_child("NameFileRef"), nameRef);
    SetHref(obj.append_child("DescriptionFileRef"), descRef);
}

}  // namespace

void WriteArtifacts(WorldWriter& world, Catalogue& catalogue, int relics) {
    catalogue.Add("ArtifactEffect", "ARTIFACT_NONE", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_DBArtifact_ArtifactEffect").append_child("objects");
    int code = 0;
    for (const ArtifactRow& row : kArtifacts) {
        catalogue.Add("ArtifactEffect", row.name.ident, ++code);
        const std::string fileName = CamelCase(std::string_view(row.name.ident).substr(9));
        const Canvas icon =
            MakeIcon(32, Shape::Hexagon, row.colour, IconLabel(fileName == "SpellWand" ? "Wand" : row.name.en));
        AppendArtifact(objects, world, row.name.ident, fileName, icon, TriOf(row.name),
                       *row.description ? Tri{row.description, row.descriptionRu, row.descriptionDe}
                                        : Fill(kArtifactDescription, "{name}", TriOf(row.name)));
    }
    // Numbered relics make a world of a game's size for the import's benchmark.
    for (int n = 1; n <= relics; ++n) {
        const std::string number = std::to_string(n);
        const std::string ident = "ARTIFACT_RELIC_" + number;
        catalogue.Add("ArtifactEffect", ident, ++code);
        const Tri name = {"Relic " + number, "Реликвия " + number, "Relikt " + number};
        const Rgb colour{static_cast<uint8_t>(40 + n * 37 % 200), static_cast<uint8_t>(40 + n * 71 % 200),
                         static_cast<uint8_t>(40 + n * 13 % 200)};
        AppendArtifact(objects, world, ident.c_str(), "Relic" + number,
                       MakeIcon(64, Shape::Hexagon, colour, number.substr(0, 3)), name,
                       Fill(kArtifactDescription, "{name}", name));
    }
    world.Database("Artifacts.xdb", doc);
}

void WriteCreatures(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue) {
    catalogue.Add("CreatureType", "CREATURE_UNKNOWN", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_Creature_CreatureType").append_child("objects");
    int code = 0;
    for (const CreatureRow& row : kCreatures) {
        const int faction = code / 3;  // 0..7: town types 3..10, classes 1..8
        const Named& town = kTownTypes[faction + 2];
        catalogue.Add("CreatureType", row.name.ident, ++code);
        const std::string fileName = CamelCase(std::string_view(row.name.ident).substr(9));
        const std::string folder = "/GameMechanics/Creatures/" + CamelCase(std::string_view(town.ident).substr(5));
        const std::string creatureFile = folder + "/" + fileName + ".xdb";
        const std::string visualFile = folder + "/Visuals/" + fileName + "Visual.xdb";

        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(row.name.ident);
        SetHref(item.append_child("Obj"), creatureFile + "#xpointer(/Creature)");

        pugi::xml_document creature;
        pugi::xml_node creatureRoot = creature.append_child("Creature");
        creatureRoot.append_child("Attack").text().set(2 + code);
        SetHref(creatureRoot.append_child("Visual"), visualFile + "#xpointer(/CreatureVisual)");
        world.Xml(creatureFile, creature);

        pugi::xml_document visual;
        pugi::xml_node root = visual.append_child("CreatureVisual");
        const Rgb colour = graph.Classes()[static_cast<size_t>(faction + 1)].colour;
        const std::string label = IconLabel(row.name.en);
        const std::string iconBase =
            "/Textures/Icons/Creatures/" + CamelCase(std::string_view(town.ident).substr(5)) + "/" + fileName;
        // Most creatures have a small and a large icon; some only the middle or only the large
        // one, and one has an empty small-icon element ahead of its middle icon.
        const int variant = code % 6;
        if (variant == 2) {
            root.append_child("Icon32");
        }
        if (variant != 1 && variant != 2 && variant != 4) {
            SetHref(root.append_child("Icon32"), TextureRef(iconBase + "32"));
            world.PictureOf(TextureRef(iconBase + "32"), MakeIcon(32, Shape::Shield, colour, label));
        }
        if (variant == 1 || variant == 2) {
            SetHref(root.append_child("Icon64"), TextureRef(iconBase + "64"));
            world.PictureOf(TextureRef(iconBase + "64"), MakeIcon(64, Shape::Shield, colour, label));
        }
        if (variant != 1) {
            SetHref(root.append_child("Icon128"), TextureRef(iconBase + "128"));
            world.PictureOf(TextureRef(iconBase + "128"), MakeIcon(128, Shape::Shield, colour, label));
        }
        const std::string nameRef = TextRef("/Text/Game/Creatures/" + fileName + "/Name");
        const std::string descRef = TextRef("/Text/Game/Creatures/" + fileName + "/Description");
        world.TextOf(nameRef, TriOf(row.name));
        world.TextOf(descRef, Fill(Fill(kCreatureDescription, "{name}", TriOf(row.name)), "{town}", TriOf(town)));
        SetHref(root.append_child("CreatureNameFileRef"), nameRef);
        SetHref(root.append_child("DescriptionFileRef"), descRef);
        world.Xml(visualFile, visual);
    }
    world.Database("Creatures.xdb", doc);
}

void WriteWarMachines(WorldWriter& world, Catalogue& catalogue) {
    catalogue.Add("WarMachineType", "WAR_MACHINE_NONE", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_WarMachine_WarMachineType").append_child("objects");
    int code = 0;
    for (const Named& row : kWarMachines) {
        catalogue.Add("WarMachineType", row.ident, ++code);
        const std::string fileName = CamelCase(std::string_view(row.ident).substr(12));
        const std::string visualFile = "/GameMechanics/WarMachines/" + fileName + "Visual.xdb";
        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(row.ident);
        SetHref(item.append_child("Obj").append_child("WarMachine").append_child("Visual"),
                visualFile + "#xpointer(/CreatureVisual)");

        pugi::xml_document visual;
        pugi::xml_node root = visual.append_child("CreatureVisual");
        const std::string iconRef = TextureRef("/Textures/Icons/WarMachines/" + fileName);
        world.PictureOf(iconRef, MakeIcon(128, Shape::Square, {140, 110, 80}, IconLabel(row.en)));
        const std::string nameRef = TextRef("/Text/Game/WarMachines/" + fileName + "/Name");
        const std::string descRef = TextRef("/Text/Game/WarMachines/" + fileName + "/Description");
        world.TextOf(nameRef, TriOf(row));
        world.TextOf(descRef, Fill(kWarMachineDescription, "{name}", TriOf(row)));
        SetHref(root.append_child("Icon128"), iconRef);
        SetHref(root.append_child("CreatureNameFileRef"), nameRef);
        SetHref(root.append_child("DescriptionFileRef"), descRef);
        world.Xml(visualFile, visual);
    }
    world.Database("WarMachines.xdb", doc);
}

void WriteTownTypes(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue) {
    catalogue.Add("TownType", "TOWN_NO_TYPE", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_TownTypesInfo_TownType").append_child("objects");
    int code = 0;
    for (const Named& row : kTownTypes) {
        catalogue.Add("TownType", row.ident, ++code);
        const std::string nameRef = TextRef("/Text/Game/Towns/" + CamelCase(std::string_view(row.ident).substr(5)));
        world.TextOf(nameRef, TriOf(row));
        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(row.ident);
        SetHref(item.append_child("obj").append_child("textType"), nameRef);
        if (code >= 3) {
            const Rgb colour = graph.Classes()[static_cast<size_t>(code - 2)].colour;
            world.DesignPicture(
                std::string(tarvisk::kTownPictureFolder) + std::string(tarvisk::kTownPictureNames[code - 3]) + ".bmp",
                MakeIcon(48, Shape::Shield, colour, IconLabel(row.en)));
        }
    }
    world.Database("TownTypesInfo.xdb", doc);
}

void WriteWeeks(WorldWriter& world, Catalogue& catalogue) {
    catalogue.Add("MoonWeekID", "WEEK_NONE", 0);
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_MoonWeek_MoonWeekID").append_child("objects");
    int code = 0;
    for (const WeekRow& row : kWeeks) {
        catalogue.Add("MoonWeekID", row.name.ident, ++code);
        const std::string fileName = CamelCase(row.name.ident);
        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(row.name.ident);
        pugi::xml_node obj = item.append_child("obj");
        const std::string nameRef = TextRef("/Text/Game/MoonWeeks/" + fileName + "/Name");
        world.TextOf(nameRef, TriOf(row.name));
        SetHref(obj.append_child("NameFileRef"), nameRef);
        if (!row.description.en.empty()) {
            const std::string descRef = TextRef("/Text/Game/MoonWeeks/" + fileName + "/Description");
            world.TextOf(descRef, row.description);
            SetHref(obj.append_child("DescrFileRef"), descRef);
        }
    }
    world.Database("MoonWeeks.xdb", doc);
}

void WriteMiscTables(Catalogue& catalogue) {
    int code = 0;
    for (const char* name :
         {"HERO_ATTRIBUTE_OFFENCE", "HERO_ATTRIBUTE_DEFENCE", "HERO_ATTRIBUTE_SPELLPOWER", "HERO_ATTRIBUTE_KNOWLEDGE"})
        catalogue.Add("HeroAttribute", name, code++);
    code = 0;
    for (const char* name : {"ARTIFACT_SLOT_NONE", "ARTIFACT_SLOT_HEAD", "ARTIFACT_SLOT_NECK", "ARTIFACT_SLOT_CHEST",
                             "ARTIFACT_SLOT_HANDS", "ARTIFACT_SLOT_FEET", "ARTIFACT_SLOT_FINGER",
                             "ARTIFACT_SLOT_SHOULDERS", "ARTIFACT_SLOT_POCKET"})
        catalogue.Add("ArtifactSlot", name, code++);
    code = 0;
    for (const char* name : {"WEEK_TYPE_PLAIN", "WEEK_TYPE_CREATURE", "WEEK_TYPE_BOUNTY", "WEEK_TYPE_OMEN"})
        catalogue.Add("WeekType", name, code++);
}

void WriteFixedPictures(WorldWriter& world) {
    world.DesignPicture("\\Misc\\NoSkill.bmp", MakeIcon(32, Shape::Square, {90, 90, 95}, ""));
    world.DesignPicture("\\Misc\\Unknown_hero_small.bmp", MakeIcon(32, Shape::Circle, {120, 120, 130}, "?"));
    // The skill panel's background at its designed size, with a frame for every picture the
    // window places on it: rows of a skill and three perks for slots 1..5, then the class skill's
    // row with the ultimate ability's place at its end.
    Canvas panel(183, 256, {58, 46, 34});
    panel.Frame(3, {150, 118, 68});
    auto place = [&panel](int x, int y, Rgb rim, Rgb inside) {
        panel.FillRect(x - 2, y - 2, 36, 36, rim);
        panel.FillRect(x, y, 32, 32, inside);
    };
    const Rgb skillRim{128, 100, 60}, perkRim{96, 78, 54}, ultimateRim{196, 160, 60};
    const Rgb skillInside{92, 74, 52}, perkInside{74, 60, 44};
    const int rows[] = {8, 50, 91, 133, 175};
    for (int y : rows) {
        place(5, y, skillRim, skillInside);
        for (int x : {73, 108, 144}) place(x, y, perkRim, perkInside);
    }
    panel.FillRect(8, 212, 167, 1, {120, 96, 60});
    place(5, 218, skillRim, skillInside);
    for (int x : {39, 74, 109}) place(x, 218, perkRim, perkInside);
    place(144, 218, ultimateRim, perkInside);
    world.DesignPicture(tarvisk::kSkillPlacePicture, panel);
}

}  // namespace demoworld
