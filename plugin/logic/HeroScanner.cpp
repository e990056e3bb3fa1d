// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/HeroScanner.h"

#include "plugin/logic/GameCalls.h"

namespace tarvisk::plugin {

namespace {

using scan::TArmyEntry;
using scan::TArtEntry;
using scan::THero;
using scan::TSkillEntry;

// Where the enclosing object keeps the hero's address.
constexpr GameAddr HeroBeforeObject = 0x58;

// Hero object.
constexpr GameAddr DollList = 0x18;
constexpr GameAddr NickText = 0x24;
constexpr GameAddr Attributes = 0x30;  // four, game order
constexpr GameAddr Level = 0x64;
constexpr GameAddr Class = 0x88;
constexpr GameAddr SkillList = 0x90;
constexpr GameAddr ArmyList = 0x110;
constexpr GameAddr MachineList = 0x11C;
constexpr GameAddr RandomObject = 0x184;
constexpr GameAddr SpellList = 0x1C4;
constexpr GameAddr PackList = 0x200;
constexpr GameAddr LearnList = 0x294;

constexpr GameAddr RandomSeed = 8;       // in the random object
constexpr GameAddr UnitCreature = 0x1C;  // in a troop
constexpr GameAddr UnitCount = 0x20;
constexpr GameAddr MachineCode = 0x1C;  // in a war machine

// Artifact object and its charge object.
constexpr GameAddr ArtCharge = 0x1C;
constexpr GameAddr ArtSpell = 0x20;
constexpr GameAddr ArtCode = 0x28;
constexpr GameAddr ChargeMax = 0x1C;
constexpr GameAddr ChargeLeft = 0x20;

constexpr std::size_t SkillSize = 8;
constexpr std::size_t SpellSize = 20;
constexpr std::size_t PackSlotSize = 16;
constexpr std::size_t PackItemSize = 8;

std::int32_t Signed(std::uint32_t value) { return static_cast<std::int32_t>(value); }

TArtEntry ReadArtifact(GameReader& reader, GameAddr art) {
    TArtEntry entry;
    entry.ArtId = Signed(reader.U32(art + ArtCode));
    entry.SpellId = Signed(reader.U32(art + ArtSpell));
    if (const GameAddr charge = reader.U32(art + ArtCharge); charge != 0) {
        entry.Charges = Signed(reader.U32(charge + ChargeLeft));
        entry.MaxCharges = Signed(reader.U32(charge + ChargeMax));
    }
    return entry;
}

scan::TSkillArr ReadSkills(GameReader& reader, GameAddr hero) {
    const std::vector<std::uint8_t> bytes = reader.Elements(reader.ListAt(hero + SkillList), SkillSize);
    scan::TSkillArr skills(bytes.size() / SkillSize);
    for (std::size_t i = 0; i < skills.size(); ++i)
        skills[i] = TSkillEntry{Signed(WordAt(bytes, SkillSize * i)), Signed(WordAt(bytes, SkillSize * i + 4))};
    return skills;
}

// The pack: slots of 16 bytes whose first 8 bytes head a list of 8-byte items; an item whose first
// byte is 0 and whose second word is not 0 holds the artifact at that word.
scan::TArtArr ReadPack(GameReader& reader, GameAddr hero) {
    scan::TArtArr pack;
    const GameList slots = reader.ListAt(hero + PackList);
    const std::size_t slotCount = reader.Count(slots, PackSlotSize);
    for (std::size_t s = 0; s < slotCount && !reader.Failed(); ++s) {
        const GameAddr slot = slots.first + static_cast<GameAddr>(PackSlotSize * s);
        const GameList items = reader.ListAt(slot);
        const std::vector<std::uint8_t> bytes = reader.Elements(items, PackItemSize);
        for (std::size_t i = 0; i < bytes.size(); i += PackItemSize) {
            const GameAddr art = WordAt(bytes, i + 4);
            if (bytes[i] != 0 || art == 0) continue;
            pack.push_back(ReadArtifact(reader, art));
            if (pack.size() == MaxPackArtifacts) return pack;
        }
    }
    return pack;
}

// A list of object addresses, zero entries left out, each object read by `read`.
template <typename Entry, typename Read>
std::vector<Entry> ReadObjects(GameReader& reader, GameAddr head, Read read) {
    std::vector<Entry> entries;
    for (const GameAddr object : reader.Words(head))
        if (object != 0) entries.push_back(read(object));
    return entries;
}

scan::TCodeArr ReadSpells(GameReader& reader, GameAddr hero) {
    const std::vector<std::uint8_t> bytes = reader.Elements(reader.ListAt(hero + SpellList), SpellSize);
    scan::TCodeArr spells(bytes.size() / SpellSize);
    for (std::size_t i = 0; i < spells.size(); ++i) spells[i] = Signed(WordAt(bytes, SpellSize * i + 4));
    return spells;
}

void ReadHero(GameReader& reader, const GameCalls& calls, GameAddr hero, THero& record) {
    record.Addr = Signed(hero);
    record.Nick = calls.GameTextToUtf8(reader.Text8(reader.U32(hero + NickText)));
    record.RndSeed = Signed(reader.U32(reader.U32(hero + RandomObject) + RandomSeed));
    record.HeroLevel = Signed(reader.U32(hero + Level));
    record.HeroClass = Signed(reader.U32(hero + Class));
    for (std::size_t i = 0; i < record.Attr.size(); ++i)
        record.Attr[i] = Signed(reader.U32(hero + Attributes + static_cast<GameAddr>(4 * i)));

    record.Skills = ReadSkills(reader, hero);
    record.Inven = ReadPack(reader, hero);
    record.Doll =
        ReadObjects<TArtEntry>(reader, hero + DollList, [&](GameAddr art) { return ReadArtifact(reader, art); });
    record.Army = ReadObjects<TArmyEntry>(reader, hero + ArmyList, [&](GameAddr unit) {
        return TArmyEntry{Signed(reader.U32(unit + UnitCount)), Signed(reader.U32(unit + UnitCreature))};
    });
    record.Machine = ReadObjects<std::int32_t>(
        reader, hero + MachineList, [&](GameAddr machine) { return Signed(reader.U32(machine + MachineCode)); });
    record.Spells = ReadSpells(reader, hero);
    for (const std::uint32_t point : reader.Words(hero + LearnList)) record.Learn.push_back(Signed(point));
}

}  // namespace

std::optional<scan::THeroArr> ReadHeroes(GameReader& reader, const GameCalls& calls, GameAddr listHead) {
    const std::vector<std::uint32_t> entries = reader.Words(listHead);
    scan::THeroArr heroes(entries.size());
    for (std::size_t i = 0; i < entries.size() && !reader.Failed(); ++i) {
        const GameAddr entry = entries[i];
        if (entry == 0) continue;
        const GameAddr object = entry - reader.U32(entry - 4);
        ReadHero(reader, calls, reader.U32(object - HeroBeforeObject), heroes[i]);
    }
    if (reader.Failed()) return std::nullopt;
    return heroes;
}

}  // namespace tarvisk::plugin
