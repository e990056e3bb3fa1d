// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plugin/support/GameFixture.h"

namespace tarvisk::plugin::test {

namespace {

// The layout as the game "3.1" has it (kept apart from the scanners' own constants on purpose).
namespace hero {
constexpr GameAddr Doll = 0x18, Nick = 0x24, Attr = 0x30, Level = 0x64, Class = 0x88, Skills = 0x90, Army = 0x110,
                   Machines = 0x11C, Random = 0x184, Spells = 0x1C4, Pack = 0x200, Learn = 0x294, Size = 0x2A0;
}
namespace town {
constexpr GameAddr Mag = 0x98, Lib = 0xFC, Run = 0x1CC, Orc = 0x1E0, NameInfo = 4, NamePart = 0x204, Size = 0x310;
}
constexpr GameAddr WeekObject = 0x100, CurrentWeek = 0x58;

void PutLe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

void GameFixture::PutList(GameAddr head, const std::vector<std::uint8_t>& elements) {
    const GameAddr first = arena_.Alloc(elements.size() + 16);
    arena_.Write(first, elements.data(), elements.size());
    arena_.Put32(head, first);
    arena_.Put32(head + 4, first + static_cast<GameAddr>(elements.size()));
}

void GameFixture::PutWords(GameAddr head, const std::vector<std::uint32_t>& words) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t word : words) PutLe32(bytes, word);
    PutList(head, bytes);
}

GameAddr GameFixture::List(const std::vector<std::uint32_t>& words) {
    const GameAddr head = arena_.Alloc(8);
    PutWords(head, words);
    return head;
}

GameAddr GameFixture::Text8(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return arena_.Place(bytes);
}

GameAddr GameFixture::Text16(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return arena_.Place(bytes);
}

GameAddr GameFixture::FunctionTable(GameAddr slot, GameAddr routine) {
    const GameAddr table = arena_.Alloc(0x100);
    arena_.Put32(table + slot, routine);
    return table;
}

GameAddr GameFixture::Artifact(const scan::TArtEntry& art) {
    const GameAddr object = arena_.Alloc(0x30);
    arena_.Put32(object + 0x28, static_cast<std::uint32_t>(art.ArtId));
    arena_.Put32(object + 0x20, static_cast<std::uint32_t>(art.SpellId));
    if (art.Charges != 0 || art.MaxCharges != 0) {
        const GameAddr charge = arena_.Alloc(0x24);
        arena_.Put32(charge + 0x20, static_cast<std::uint32_t>(art.Charges));
        arena_.Put32(charge + 0x1C, static_cast<std::uint32_t>(art.MaxCharges));
        arena_.Put32(object + 0x1C, charge);
    }
    return object;
}

GameAddr GameFixture::Troop(const scan::TArmyEntry& troop) {
    const GameAddr object = arena_.Alloc(0x24);
    arena_.Put32(object + 0x1C, static_cast<std::uint32_t>(troop.Creature));
    arena_.Put32(object + 0x20, static_cast<std::uint32_t>(troop.Count));
    return object;
}

GameAddr GameFixture::WarMachine(std::int32_t code) {
    const GameAddr object = arena_.Alloc(0x20);
    arena_.Put32(object + 0x1C, static_cast<std::uint32_t>(code));
    return object;
}

GameAddr GameFixture::Object(std::size_t size, std::optional<GameAddr> at) {
    if (!at) return arena_.Alloc(size);
    arena_.Claim(*at, size);
    return *at;
}

GameAddr GameFixture::Hero(const scan::THero& record, std::optional<GameAddr> at) {
    const GameAddr h = Object(hero::Size, at);
    arena_.Put32(h + hero::Nick, Text8(record.Nick));
    const GameAddr random = arena_.Alloc(16);
    arena_.Put32(random + 8, static_cast<std::uint32_t>(record.RndSeed));
    arena_.Put32(h + hero::Random, random);
    arena_.Put32(h + hero::Class, static_cast<std::uint32_t>(record.HeroClass));
    arena_.Put32(h + hero::Level, static_cast<std::uint32_t>(record.HeroLevel));
    for (std::size_t i = 0; i < 4; ++i)
        arena_.Put32(h + hero::Attr + static_cast<GameAddr>(4 * i), static_cast<std::uint32_t>(record.Attr[i]));

    std::vector<std::uint8_t> skills;
    for (const scan::TSkillEntry& skill : record.Skills) {
        PutLe32(skills, static_cast<std::uint32_t>(skill.Mastery));
        PutLe32(skills, static_cast<std::uint32_t>(skill.Id));
    }
    if (!skills.empty()) PutList(h + hero::Skills, skills);

    std::vector<std::uint8_t> items;
    for (const scan::TArtEntry& art : record.Inven) {
        PutLe32(items, 0);
        PutLe32(items, Artifact(art));
    }
    if (!items.empty()) {
        std::vector<std::uint8_t> slot(16);
        PutList(h + hero::Pack, slot);
        PutList(arena_.Get32(h + hero::Pack), items);
    }

    std::vector<std::uint32_t> doll, army, machines;
    for (const scan::TArtEntry& art : record.Doll) doll.push_back(Artifact(art));
    for (const scan::TArmyEntry& troop : record.Army) army.push_back(Troop(troop));
    for (const std::int32_t code : record.Machine) machines.push_back(WarMachine(code));
    PutWords(h + hero::Doll, doll);
    PutWords(h + hero::Army, army);
    PutWords(h + hero::Machines, machines);

    std::vector<std::uint8_t> spells;
    for (const std::int32_t spell : record.Spells) {
        PutLe32(spells, 0xDEAD0000);  // the rest of a 20-byte spell element is not read
        PutLe32(spells, static_cast<std::uint32_t>(spell));
        for (int i = 0; i < 3; ++i) PutLe32(spells, 0xDEAD0001);
    }
    PutList(h + hero::Spells, spells);
    PutWords(h + hero::Learn, std::vector<std::uint32_t>(record.Learn.begin(), record.Learn.end()));
    return h;
}

GameAddr GameFixture::HeroEntry(GameAddr hero) {
    // The hero's address lies 0x58 bytes before the enclosing object; the entry points 0x20 bytes
    // into it and says so in the word before it.
    const GameAddr block = arena_.Alloc(0x100);
    const GameAddr enclosing = block + 0x60;
    const GameAddr entry = enclosing + 0x20;
    arena_.Put32(enclosing - 0x58, hero);
    arena_.Put32(entry - 4, entry - enclosing);
    return entry;
}

GameAddr GameFixture::Town(const scan::TTown& record, std::optional<std::u16string> name, std::optional<GameAddr> at) {
    const GameAddr t = Object(town::Size, at);
    arena_.Put32(t, FunctionTable(0xD4, arena_.TownTypeRoutine()));
    arena_.Put32(t + TownRaceField, static_cast<std::uint32_t>(record.Race));

    // The name part lies at t + 4 + the distance found 8 bytes into the block t + 4 points to.
    const GameAddr nameInfo = arena_.Alloc(16);
    arena_.Put32(nameInfo + 8, town::NamePart - town::NameInfo);
    arena_.Put32(t + town::NameInfo, nameInfo);
    const GameAddr part = t + town::NamePart;
    arena_.Put32(part, FunctionTable(0x94, arena_.TownNameRoutine()));
    if (!name) name = std::u16string(record.Name.begin(), record.Name.end());
    arena_.Put32(part + NamePartTextField, Text16(*name));

    const std::pair<GameAddr, const scan::TCodeArr*> lists[] = {{town::Mag, &record.MagSpell},
                                                                {town::Lib, &record.LibSpell},
                                                                {town::Run, &record.RunSpell},
                                                                {town::Orc, &record.OrcSpell}};
    for (const auto& [head, codes] : lists)
        if (!codes->empty()) PutWords(t + head, std::vector<std::uint32_t>(codes->begin(), codes->end()));
    return t;
}

GameAddr GameFixture::DayCounter(std::int32_t day) {
    const GameAddr counter = arena_.Alloc(4);
    arena_.Put32(counter, static_cast<std::uint32_t>(day));
    return counter;
}

GameAddr GameFixture::WeekContext(std::int32_t current, const std::vector<std::int32_t>& coming) {
    const GameAddr context = arena_.Alloc(0x110);
    arena_.Put32(context + CurrentWeek, static_cast<std::uint32_t>(current));
    const GameAddr object = arena_.Alloc(16);
    if (!coming.empty()) PutWords(object, std::vector<std::uint32_t>(coming.begin(), coming.end()));
    arena_.Put32(context + WeekObject, object);
    return context;
}

std::uint32_t GameFixture::WeeksAsked(GameAddr weekContext) {
    return arena_.Get32(arena_.Get32(weekContext + WeekObject) + WeekCountAskedField);
}

scan::THero At(scan::THero hero, GameAddr object) {
    hero.Addr = static_cast<std::int32_t>(object);
    return hero;
}

scan::TTown At(scan::TTown town, GameAddr object) {
    town.Addr = static_cast<std::int32_t>(object);
    return town;
}

}  // namespace tarvisk::plugin::test
