// SPDX-License-Identifier: GPL-3.0-or-later
// "Skills.xdb" and "HeroClass.xdb", with the skill pictures and texts.

#include <map>

#include "tools/demoworld/Writers.h"

namespace demoworld {

namespace {

const Tri kRanks[3] = {{"Novice", "новичок", "Novize"}, {"Adept", "адепт", "Adept"}, {"Master", "мастер", "Meister"}};

std::string Fill(std::string text, std::string_view key, std::string_view value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A template of three languages with {name}, {skill}, {class}, {rank} filled in per language.
Tri Compose(const Tri& pattern, const std::map<std::string, Tri>& values) {
    Tri out = pattern;
    for (const auto& [key, value] : values) {
        out.en = Fill(out.en, key, value.en);
        out.ru = Fill(out.ru, key, value.ru);
        out.de = Fill(out.de, key, value.de);
    }
    return out;
}

const Tri kSkillName = {"{name} ({rank})", "{name} ({rank})", "{name} ({rank})"};
const Tri kSkillDescription = {
    "{name} at {rank} rank: the hero's command of this art grows, and room opens for one more of its abilities.",
    "«{name}», ранг «{rank}»: герой глубже постигает это искусство, и у навыка открывается место ещё для одного умения.",
    "{name}, Rang {rank}: Der Held beherrscht diese Kunst besser, und die Fertigkeit bietet Platz für eine weitere Fähigkeit."};
const Tri kClassSkillNote = {" Only heroes of the {class} class learn it.", " Доступен только классу «{class}».",
                             " Nur Helden der Klasse {class} erlernen sie."};
const Tri kStandardDescription = {
    "{name}: a common ability of {skill}. Any hero who studies {skill} may learn it.",
    "«{name}» — обычное умение навыка «{skill}». Его может освоить любой герой, изучающий этот навык.",
    "{name}: eine gewöhnliche Fähigkeit von {skill}. Jeder Held, der {skill} lernt, kann sie erwerben."};
const Tri kSpecialDescription = {
    "{name}: a rare ability of {skill}; each hero class reaches it by its own road.",
    "«{name}» — редкое умение навыка «{skill}»; каждый класс героев идёт к нему своим путём.",
    "{name}: eine seltene Fähigkeit von {skill}; jede Heldenklasse erreicht sie auf eigenem Weg."};
const Tri kClassPerkDescription = {"{name}: an ability of {skill} known only to the {class} class.",
                                   "«{name}» — умение навыка «{skill}», известное только классу «{class}».",
                                   "{name}: eine Fähigkeit von {skill}, die nur die Klasse {class} kennt."};
// Long on purpose: the program must read texts of more than 500 characters whole.
const Tri kUltimateDescription = {
    "{name} is the crowning gift of the {class}. Few heroes ever reach it: the road runs through years of "
    "study and battle, through the deepest abilities of the class skill and of two other arts, each mastered "
    "to the full. When at last the hero takes it, the change is felt far beyond the battlefield; soldiers "
    "speak of it in whispers around their fires, scribes copy the tale into chronicles, and rival lords send "
    "spies to learn how it was done. The gift cannot be taught, bought or stolen, and it is never offered "
    "twice. Those who chase it must plan every level with care, for a single careless choice can close the "
    "road for good.",
    "«{name}» — высший дар класса «{class}». Немногие герои достигают его: путь лежит через годы учёбы и "
    "сражений, через самые глубокие умения классового навыка и двух других искусств, освоенных до конца. Когда "
    "герой наконец обретает этот дар, перемена ощущается далеко за пределами поля боя; солдаты шепчутся о ней у "
    "костров, писцы заносят рассказ в летописи, а соперники шлют лазутчиков, чтобы выведать, как это удалось. "
    "Этот дар нельзя ни выучить по книгам, ни купить, ни украсть, и дважды он не предлагается. Кто стремится к "
    "нему, должен продумывать каждый уровень, ведь один неосторожный выбор может навсегда закрыть дорогу.",
    "{name} ist die höchste Gabe der Klasse {class}. Nur wenige Helden erreichen sie: Der Weg führt durch Jahre "
    "des Lernens und der Schlachten, durch die tiefsten Fähigkeiten der Klassenfertigkeit und zweier weiterer "
    "Künste, jede bis zur Vollendung beherrscht. Wenn der Held sie endlich erlangt, spürt man den Wandel weit "
    "über das Schlachtfeld hinaus; Soldaten flüstern davon an ihren Feuern, Schreiber tragen die Geschichte in "
    "die Chroniken ein, und rivalisierende Fürsten schicken Spione, um zu erfahren, wie es gelang. Die Gabe kann "
    "weder gelehrt noch gekauft noch gestohlen werden, und sie wird nie zweimal angeboten. Wer ihr nachjagt, muss "
    "jede Stufe sorgfältig planen, denn eine einzige unbedachte Wahl kann den Weg für immer verschließen."};

// Perks that raise an attribute at once say so in their description.
const std::map<std::string, Tri, std::less<>> kBonusNotes = {
    {"HERO_SKILL_MASTER_OF_SECRETS", {" Grants 2 Spellpower.", " Даёт 2 очка силы магии.", " Gewährt 2 Zauberkraft."}},
    {"HERO_SKILL_INSIGHTS", {" Grants 2 Spellpower.", " Даёт 2 очка силы магии.", " Gewährt 2 Zauberkraft."}},
    {"HERO_SKILL_ACADEMY_AWARD", {" Grants 2 Spellpower.", " Даёт 2 очка силы магии.", " Gewährt 2 Zauberkraft."}},
    {"HERO_SKILL_STUDENT_AWARD", {" Grants 2 Knowledge.", " Даёт 2 очка знаний.", " Gewährt 2 Wissen."}},
    {"HERO_SKILL_CASTER_CERTIFICATE", {" Grants 2 Spellpower.", " Даёт 2 очка силы магии.", " Gewährt 2 Zauberkraft."}},
    {"HERO_SKILL_LORD_OF_UNDEAD", {" Grants 1 Knowledge.", " Даёт 1 очко знаний.", " Gewährt 1 Wissen."}},
    {"HERO_SKILL_SECRETS_OF_DESTRUCTION", {" Grants 2 Knowledge.", " Даёт 2 очка знаний.", " Gewährt 2 Wissen."}},
    {"HERO_SKILL_SEAL_OF_PROTECTION", {" Grants 2 Defence.", " Даёт 2 очка защиты.", " Gewährt 2 Verteidigung."}},
};

Tri operator+(Tri a, const Tri& b) { return {a.en + b.en, a.ru + b.ru, a.de + b.de}; }

Shape ShapeOf(Kind kind) {
    switch (kind) {
        case Kind::Skill: return Shape::Square;
        case Kind::Standard: return Shape::Circle;
        case Kind::Special: return Shape::Diamond;
        case Kind::ClassPerk: return Shape::Hexagon;
        default: return Shape::Shield;
    }
}

void AppendHref(pugi::xml_node list, const std::string& href) {
    list.append_child("Item").append_attribute("href").set_value(href.c_str());
}

// Skills: one picture per mastery (64x64, scaled down by the program) and, for some, an emblem
// as a fourth; one name and one description per mastery.
void WriteSkillMedia(const SkillGraph& graph, const SkillEntry& e, pugi::xml_node obj, WorldWriter& world) {
    const std::string folder = "/Textures/Icons/Skills/" + e.fileName;
    pugi::xml_node textures = obj.append_child("Texture");
    // Fortune's first picture has no reference at all: its mastery pictures are Items 2 to 4.
    const bool leadingGap = e.ident == "HERO_SKILL_FORTUNE";
    if (leadingGap) textures.append_child("Item");
    for (int k = 1; k <= kMaxMastery; ++k) {
        const std::string ref = TextureRef(folder + "_" + std::to_string(k));
        Canvas icon = MakeIcon(64, ShapeOf(e.kind), e.colour, e.label);
        icon.Pips(k, {255, 255, 255});
        world.PictureOf(ref, icon);
        // Command's references spell the first folder in lower case, as some game files do.
        AppendHref(textures, e.ident == "HERO_SKILL_COMMAND" ? WithLowerFirstFolder(ref) : ref);
    }
    if (!leadingGap && e.code % 3 == 0) {
        const std::string ref = TextureRef(folder + "_Emblem");
        Canvas icon = MakeIcon(64, Shape::Circle, e.colour, e.label);
        icon.Frame(3, {250, 210, 60});
        world.PictureOf(ref, icon);
        AppendHref(textures, ref);
    }

    pugi::xml_node names = obj.append_child("NameFileRef");
    pugi::xml_node descriptions = obj.append_child("DescriptionFileRef");
    Tri description = kSkillDescription;
    if (e.heroClass > 0) description = description + kClassSkillNote;
    for (int k = 1; k <= kMaxMastery; ++k) {
        const std::map<std::string, Tri> values = {
            {"{name}", e.name},
            {"{rank}", kRanks[k - 1]},
            {"{class}", graph.Classes()[static_cast<size_t>(std::max(e.heroClass, 0))].name}};
        const std::string nameRef = TextRef("/Text/Game/Skills/" + e.fileName + "/Name" + std::to_string(k));
        const std::string descRef = TextRef("/Text/Game/Skills/" + e.fileName + "/Description" + std::to_string(k));
        world.TextOf(nameRef, Compose(kSkillName, values));
        world.TextOf(descRef, Compose(description, values));
        AppendHref(names, nameRef);
        AppendHref(descriptions, descRef);
    }
}

// Perks: two pictures, of which the program takes the second; one name, one description.
void WritePerkMedia(const SkillGraph& graph, const SkillEntry& e, pugi::xml_node obj, WorldWriter& world) {
    const std::string ref = TextureRef("/Textures/Icons/Skills/Perks/" + e.fileName);
    world.PictureOf(ref, MakeIcon(32, ShapeOf(e.kind), e.colour, e.label));
    pugi::xml_node textures = obj.append_child("Texture");
    AppendHref(textures, TextureRef("/Textures/Icons/Skills/Perks/" + e.fileName));
    AppendHref(textures, ref);

    const Tri& skillName = e.basic > 0 ? graph.At(e.basic).name : e.name;
    const std::map<std::string, Tri> values = {
        {"{name}", e.name},
        {"{skill}", skillName},
        {"{class}", graph.Classes()[static_cast<size_t>(std::max(e.heroClass, 0))].name}};
    const Tri* pattern = &kStandardDescription;
    if (e.kind == Kind::Special) pattern = &kSpecialDescription;
    if (e.kind == Kind::ClassPerk) pattern = &kClassPerkDescription;
    if (e.kind == Kind::Ultimate) pattern = &kUltimateDescription;
    Tri description = Compose(*pattern, values);
    if (const auto note = kBonusNotes.find(e.ident); note != kBonusNotes.end())
        description = description + note->second;

    const std::string nameRef = TextRef("/Text/Game/Skills/Perks/" + e.fileName + "/Name");
    const std::string descRef = TextRef("/Text/Game/Skills/Perks/" + e.fileName + "/Description");
    world.TextOf(nameRef, e.name);
    world.TextOf(descRef, description);
    // One name reference in lower case and the description references with a pointer part, as
    // the game writes some of them.
    AppendHref(obj.append_child("NameFileRef"),
               e.ident == "HERO_SKILL_KEEN_EDGE" ? WithLowerFirstFolder(nameRef) : nameRef);
    AppendHref(obj.append_child("DescriptionFileRef"), descRef + "#xpointer(/Text)");
}

}  // namespace

void WriteSkills(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue) {
    for (int c = 0; c <= kClassCount; ++c) catalogue.Add("HeroClass", graph.Classes()[static_cast<size_t>(c)].ident, c);
    for (size_t t = 0; t < kSkillTypeNames.size(); ++t)
        catalogue.Add("SkillType", kSkillTypeNames[t], static_cast<int>(t));
    for (const SkillEntry& e : graph.Entries()) catalogue.Add("SkillID", e.ident, e.code);

    auto classIdent = [&graph](int c) { return graph.Classes()[static_cast<size_t>(std::max(c, 0))].ident.c_str(); };
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_HeroSkill_SkillID").append_child("objects");
    for (const SkillEntry& e : graph.Entries()) {
        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(e.fileIdent.c_str());
        pugi::xml_node obj = item.append_child("obj");
        obj.append_child("SkillType").text().set(std::string(SkillTypeName(e.kind)).c_str());
        if (e.kind == Kind::None) continue;
        obj.append_child("HeroClass").text().set(classIdent(e.heroClass));
        // Class skills carry no base skill at all; ordinary skills name the "none" skill.
        if (e.basic > 0) obj.append_child("BasicSkillID").text().set(graph.At(e.basic).ident.c_str());
        else if (e.heroClass <= 0) obj.append_child("BasicSkillID").text().set("HERO_SKILL_NONE");
        pugi::xml_node prerequisites = obj.append_child("SkillPrerequisites");
        for (const Requirement& r : e.reqs) {
            pugi::xml_node requirement = prerequisites.append_child("Item");
            if (r.heroClass >= 0) requirement.append_child("Class").text().set(classIdent(r.heroClass));
            pugi::xml_node deps = requirement.append_child("dependenciesIDs");
            for (int d : r.deps) deps.append_child("Item").text().set(graph.At(d).ident.c_str());
        }
        if (e.kind == Kind::Skill) WriteSkillMedia(graph, e, obj, world);
        else WritePerkMedia(graph, e, obj, world);
    }
    world.Database("Skills.xdb", doc);
}

void WriteHeroClasses(const SkillGraph& graph, WorldWriter& world) {
    pugi::xml_document doc;
    pugi::xml_node objects = doc.append_child("Table_HeroClassDesc_HeroClass").append_child("objects");
    for (int c = 1; c <= kClassCount; ++c) {
        const HeroClassInfo& info = graph.Classes()[static_cast<size_t>(c)];
        pugi::xml_node item = objects.append_child("Item");
        item.append_child("ID").text().set(info.ident.c_str());
        pugi::xml_node obj = item.append_child("obj");
        obj.append_child("NameFileRef")
            .append_attribute("href")
            .set_value(TextRef("/Text/Game/HeroClasses/" + info.name.en).c_str());
        world.TextOf(TextRef("/Text/Game/HeroClasses/" + info.name.en), info.name);
        pugi::xml_node attributes = obj.append_child("AttributeProbs");
        // The game's file lists them in its own attribute order; the reader goes by name.
        attributes.append_child("OffenceProb").text().set(info.attrProbs[1]);
        attributes.append_child("DefenceProb").text().set(info.attrProbs[0]);
        attributes.append_child("SpellpowerProb").text().set(info.attrProbs[3]);
        attributes.append_child("KnowledgeProb").text().set(info.attrProbs[2]);
        pugi::xml_node skills = obj.append_child("SkillsProbs");
        for (const SkillEntry& e : graph.Entries()) {
            if (e.kind != Kind::Skill) continue;
            // Other classes' class skills are left out; the ordinary ones are all listed, with 0
            // for those the class is never offered.
            if (e.heroClass > 0 && e.heroClass != c) continue;
            pugi::xml_node entry = skills.append_child("Item");
            entry.append_child("SkillID").text().set(e.ident.c_str());
            entry.append_child("Prob").text().set(graph.Weight(c, e.code));
        }
    }
    world.Database("HeroClass.xdb", doc);
}

}  // namespace demoworld
