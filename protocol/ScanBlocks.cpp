// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanBlocks.h"

#include <limits>
#include <string>

namespace tarvisk::scan {

namespace {

constexpr std::int64_t IntBytes = 4;
constexpr std::int64_t SkillEntryBytes = 8;
constexpr std::int64_t ArtEntryBytes = 16;
constexpr std::int64_t ArmyEntryBytes = 8;

template <typename List>
std::int64_t ListSize(const List& list, std::int64_t elementBytes) {
    return IntBytes + elementBytes * static_cast<std::int64_t>(list.size());
}

std::int64_t StrSize(const std::string& text) { return IntBytes + static_cast<std::int64_t>(text.size()); }

void PutSkills(ScanWriter& writer, const TSkillArr& skills) {
    writer.PutCount(skills.size());
    for (const TSkillEntry& skill : skills) {
        writer.PutInt(skill.Mastery);
        writer.PutInt(skill.Id);
    }
}

void PutArts(ScanWriter& writer, const TArtArr& arts) {
    writer.PutCount(arts.size());
    for (const TArtEntry& art : arts) {
        writer.PutInt(art.ArtId);
        writer.PutInt(art.SpellId);
        writer.PutInt(art.Charges);
        writer.PutInt(art.MaxCharges);
    }
}

void PutArmy(ScanWriter& writer, const TArmyArr& army) {
    writer.PutCount(army.size());
    for (const TArmyEntry& stack : army) {
        writer.PutInt(stack.Count);
        writer.PutInt(stack.Creature);
    }
}

TSkillEntry GetSkill(ScanReader& reader) {
    TSkillEntry skill;
    skill.Mastery = reader.GetInt();
    skill.Id = reader.GetInt();
    return skill;
}

TArtEntry GetArt(ScanReader& reader) {
    TArtEntry art;
    art.ArtId = reader.GetInt();
    art.SpellId = reader.GetInt();
    art.Charges = reader.GetInt();
    art.MaxCharges = reader.GetInt();
    return art;
}

TArmyEntry GetArmyEntry(ScanReader& reader) {
    TArmyEntry stack;
    stack.Count = reader.GetInt();
    stack.Creature = reader.GetInt();
    return stack;
}

TWeekEntry GetWeek(ScanReader& reader) {
    TWeekEntry week;
    week.WeekType = reader.GetNonNegativeInt("WeekType");
    week.Day = reader.GetNonNegativeInt("Day");
    return week;
}

// Writes a whole block with `putBody` into `view`; true when it filled the view exactly.
template <typename PutBody>
bool WriteBlock(std::span<std::uint8_t> view, PutBody putBody) {
    ScanWriter writer(view);
    putBody(writer);
    return writer.Complete();
}

template <typename Records, typename PutRecord>
void PutRecords(ScanWriter& writer, const Records& records, PutRecord putRecord) {
    writer.PutCount(records.size());
    for (const auto& record : records) putRecord(writer, record);
}

// Sizes a buffer with `size`, writes it with `write`; an unpublishable size gives an empty
// buffer, which no decoder accepts.
template <typename Size, typename Write>
std::vector<std::uint8_t> Encode(Size size, Write write) {
    const std::int64_t bytes = size();
    if (bytes < 0 || bytes > std::numeric_limits<std::int32_t>::max()) return {};
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bytes));
    if (!write(std::span<std::uint8_t>(buffer))) return {};
    return buffer;
}

// Decodes a whole block with `getBody`, insisting that nothing is left over.
template <typename GetBody>
auto DecodeBlock(BlockKind kind, std::span<const std::uint8_t> block, GetBody getBody) {
    ScanReader reader(block, BlockName(kind));
    auto result = getBody(reader);
    if (!reader.AtEnd())
        reader.Fail(reader.Position(), std::to_string(reader.Remaining()) + " bytes left over after the last record");
    return result;
}

}  // namespace

// ---- sizes ----

std::int64_t HeroRecordSize(const THero& hero) {
    return IntBytes + StrSize(hero.Nick) + 3 * IntBytes + 4 * IntBytes + ListSize(hero.Skills, SkillEntryBytes) +
           ListSize(hero.Inven, ArtEntryBytes) + ListSize(hero.Doll, ArtEntryBytes) +
           ListSize(hero.Army, ArmyEntryBytes) + ListSize(hero.Machine, IntBytes) + ListSize(hero.Spells, IntBytes) +
           ListSize(hero.Learn, IntBytes);
}

std::int64_t TownRecordSize(const TTown& town) {
    return 2 * IntBytes + StrSize(town.Name) + ListSize(town.MagSpell, IntBytes) + ListSize(town.LibSpell, IntBytes) +
           ListSize(town.RunSpell, IntBytes) + ListSize(town.OrcSpell, IntBytes);
}

std::int64_t HeroBlockSize(const THeroArr& heroes) {
    std::int64_t size = IntBytes;
    for (const THero& hero : heroes) size += HeroRecordSize(hero);
    return size;
}

std::int64_t TownBlockSize(const TTownArr& towns) {
    std::int64_t size = IntBytes;
    for (const TTown& town : towns) size += TownRecordSize(town);
    return size;
}

std::int64_t DateBlockSize() { return DateBlockSizeBytes; }

std::int64_t WeekBlockSize(const TWeekArr& weeks) { return ListSize(weeks, static_cast<std::int64_t>(WeekEntrySize)); }

std::size_t CheckedBlockSize(BlockKind kind, std::int64_t announced) {
    if (announced < 0 || announced > std::numeric_limits<std::int32_t>::max())
        throw ScanDecodeError(BlockName(kind), 0,
                              "announced block size " + std::to_string(announced) + " is out of range");
    return static_cast<std::size_t>(announced);
}

// ---- writers ----

void PutHero(ScanWriter& writer, const THero& hero) {
    writer.PutInt(hero.Addr);
    writer.PutStr(hero.Nick);
    writer.PutInt(hero.RndSeed);
    writer.PutInt(hero.HeroClass);
    writer.PutInt(hero.HeroLevel);
    for (const std::int32_t attr : hero.Attr) writer.PutInt(attr);
    PutSkills(writer, hero.Skills);
    PutArts(writer, hero.Inven);
    PutArts(writer, hero.Doll);
    PutArmy(writer, hero.Army);
    writer.PutIntList(hero.Machine);
    writer.PutIntList(hero.Spells);
    writer.PutIntList(hero.Learn);
}

void PutTown(ScanWriter& writer, const TTown& town) {
    writer.PutInt(town.Addr);
    writer.PutInt(town.Race);
    writer.PutStr(town.Name);
    writer.PutIntList(town.MagSpell);
    writer.PutIntList(town.LibSpell);
    writer.PutIntList(town.RunSpell);
    writer.PutIntList(town.OrcSpell);
}

bool WriteHeroBlock(std::span<std::uint8_t> view, const THeroArr& heroes) {
    return WriteBlock(view, [&](ScanWriter& w) { PutRecords(w, heroes, PutHero); });
}

bool WriteTownBlock(std::span<std::uint8_t> view, const TTownArr& towns) {
    return WriteBlock(view, [&](ScanWriter& w) { PutRecords(w, towns, PutTown); });
}

bool WriteDateBlock(std::span<std::uint8_t> view, std::int32_t gameDay) {
    return WriteBlock(view, [&](ScanWriter& w) { w.PutInt(gameDay); });
}

bool WriteWeekBlock(std::span<std::uint8_t> view, const TWeekArr& weeks) {
    return WriteBlock(view, [&](ScanWriter& w) {
        PutRecords(w, weeks, [](ScanWriter& w2, const TWeekEntry& week) {
            w2.PutInt(week.WeekType);
            w2.PutInt(week.Day);
        });
    });
}

std::vector<std::uint8_t> EncodeHeroBlock(const THeroArr& heroes) {
    return Encode([&] { return HeroBlockSize(heroes); },
                  [&](std::span<std::uint8_t> view) { return WriteHeroBlock(view, heroes); });
}

std::vector<std::uint8_t> EncodeTownBlock(const TTownArr& towns) {
    return Encode([&] { return TownBlockSize(towns); },
                  [&](std::span<std::uint8_t> view) { return WriteTownBlock(view, towns); });
}

std::vector<std::uint8_t> EncodeDateBlock(std::int32_t gameDay) {
    return Encode([] { return DateBlockSize(); },
                  [&](std::span<std::uint8_t> view) { return WriteDateBlock(view, gameDay); });
}

std::vector<std::uint8_t> EncodeWeekBlock(const TWeekArr& weeks) {
    return Encode([&] { return WeekBlockSize(weeks); },
                  [&](std::span<std::uint8_t> view) { return WriteWeekBlock(view, weeks); });
}

// ---- readers ----

THero GetHero(ScanReader& reader) {
    THero hero;
    hero.Addr = reader.GetInt();
    hero.Nick = reader.GetStr();
    hero.RndSeed = reader.GetInt();
    hero.HeroClass = reader.GetInt();
    hero.HeroLevel = reader.GetInt();
    for (std::int32_t& attr : hero.Attr) attr = reader.GetInt();
    hero.Skills = reader.GetList<TSkillEntry>(SkillEntryBytes, "Skills", GetSkill);
    hero.Inven = reader.GetList<TArtEntry>(ArtEntryBytes, "Inven", GetArt);
    hero.Doll = reader.GetList<TArtEntry>(ArtEntryBytes, "Doll", GetArt);
    hero.Army = reader.GetList<TArmyEntry>(ArmyEntryBytes, "Army", GetArmyEntry);
    hero.Machine = reader.GetIntList("Machine");
    hero.Spells = reader.GetIntList("Spells");
    hero.Learn = reader.GetIntList("Learn");
    return hero;
}

TTown GetTown(ScanReader& reader) {
    TTown town;
    town.Addr = reader.GetInt();
    town.Race = reader.GetInt();
    town.Name = reader.GetStr();
    town.MagSpell = reader.GetIntList("MagSpell");
    town.LibSpell = reader.GetIntList("LibSpell");
    town.RunSpell = reader.GetIntList("RunSpell");
    town.OrcSpell = reader.GetIntList("OrcSpell");
    return town;
}

THeroArr DecodeHeroBlock(std::span<const std::uint8_t> block) {
    return DecodeBlock(BlockKind::Hero, block,
                       [](ScanReader& r) { return r.GetList<THero>(MinHeroRecordSize, "hero", GetHero); });
}

TTownArr DecodeTownBlock(std::span<const std::uint8_t> block) {
    return DecodeBlock(BlockKind::Town, block,
                       [](ScanReader& r) { return r.GetList<TTown>(MinTownRecordSize, "town", GetTown); });
}

std::int32_t DecodeDateBlock(std::span<const std::uint8_t> block) {
    // A day counter below 0 would read as "unknown" (-1) or worse downstream.
    return DecodeBlock(BlockKind::Date, block, [](ScanReader& r) { return r.GetNonNegativeInt("game day"); });
}

TWeekArr DecodeWeekBlock(std::span<const std::uint8_t> block) {
    return DecodeBlock(BlockKind::Week, block,
                       [](ScanReader& r) { return r.GetList<TWeekEntry>(WeekEntrySize, "week", GetWeek); });
}

}  // namespace tarvisk::scan
