// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/HeroArray.h"

#include <charconv>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"
#include "core/hero/HeroRanges.h"
#include "core/hero/LevelUpRules.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

namespace {

// "RndStart" is eight hexadecimal digits; anything that is not a hexadecimal number gives 0.
uint32_t ParseHex(std::string_view text) {
    text = Trim(text);
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty() ? value : 0;
}

std::string JoinArtifacts(const scan::TArtArr& list) {
    std::vector<int32_t> numbers;
    for (const auto& a : list) numbers.insert(numbers.end(), {a.ArtId, a.SpellId, a.Charges, a.MaxCharges});
    return JoinIntList(numbers);
}

// Whole entries only: a trailing partial entry is dropped.
scan::TArtArr ParseArtifacts(std::string_view text) {
    auto n = ParseIntList(text);
    scan::TArtArr list;
    for (size_t k = 0; k + 3 < n.size(); k += 4) list.push_back({n[k], n[k + 1], n[k + 2], n[k + 3]});
    return list;
}

}  // namespace

std::string HeroSection(int n) { return "Hero" + std::to_string(n); }

THeroItem& THeroArray::Add() {
    heroes_.push_back(std::make_unique<THeroItem>(rules_));
    return *heroes_.back();
}

void THeroArray::FromScan(const scan::THeroArr& records) {
    THeroArray built(rules_);
    int unnamed = 0;
    for (const scan::THero& record : records) {
        THeroItem& hero = built.Add();
        hero.BuildFromScan(record);
        if (hero.Nick.empty()) hero.Nick = "Unknow_" + std::to_string(++unnamed);
    }
    heroes_ = std::move(built.heroes_);
}

void THeroArray::UpdateAllUnlockedPerks() {
    for (auto& hero : heroes_) hero->UpdateUnlockedPerks();
}

void THeroArray::SaveToIni(IniFile& file) const {
    for (int n = 0; n < kMaxHeroSections; ++n) file.EraseSection(HeroSection(n));
    for (int n = 0; n < Count(); ++n) SaveHeroToIni(*heroes_[n], file, HeroSection(n));
}

void THeroArray::LoadFromIni(const IniFile& file) {
    THeroArray loaded(rules_);
    for (int n = 0; n < kMaxHeroSections && file.SectionExists(HeroSection(n)); ++n)
        LoadHeroFromIni(loaded.Add(), file, HeroSection(n));
    heroes_ = std::move(loaded.heroes_);
}

void SaveHeroToIni(const THeroItem& hero, IniFile& file, const std::string& section) {
    file.WriteString(section, "Nick", hero.Nick);
    file.WriteString(section, "RndStart", Hex8(hero.RndStart));
    file.WriteInteger(section, "HeroClass", hero.HeroClass);
    file.WriteInteger(section, "HeroLevel", hero.HeroLevel);

    std::vector<int32_t> start;
    for (int a = 0; a < kAttributeCount; ++a) start.push_back(hero.AttrPart(a, TAttrItem::StartAttr));
    file.WriteString(section, "StartAttr", JoinIntList(start));

    std::vector<int32_t> skills;
    for (const auto& slot : hero.Skills) skills.insert(skills.end(), slot.begin(), slot.end());
    file.WriteString(section, "Skills", JoinIntList(skills));

    if (hero.HasUltimate()) file.WriteInteger(section, "UniqueId", hero.UniqueId);

    std::vector<int32_t> unlocked;
    for (const TLinkItem* e : hero.UnLockPerk) unlocked.push_back(e->ID);
    file.WriteString(section, "UnLockPerk", JoinIntList(unlocked));

    std::vector<int32_t> army;
    for (const auto& a : hero.Army) army.insert(army.end(), {a.Count, a.Creature});
    file.WriteString(section, "Army", JoinIntList(army));
    file.WriteString(section, "Machine", JoinIntList(hero.Machine));
    file.WriteString(section, "Spells", JoinIntList(hero.Spells));
    file.WriteString(section, "Inven", JoinArtifacts(hero.Inven));
    file.WriteString(section, "Doll", JoinArtifacts(hero.Doll));
    file.WriteString(section, "Learn", JoinIntList(hero.Learn));
}

void LoadHeroFromIni(THeroItem& hero, const IniFile& file, const std::string& section) {
    ErrorDetail place;  // for the errors: where the hero stands
    place.File = Utf8FromPath(file.Path());
    place.Section = section;
    hero.Nick = file.ReadString(section, "Nick", "");
    hero.RndStart = ParseHex(file.ReadString(section, "RndStart", "0"));
    hero.HeroClass = file.ReadInteger(section, "HeroClass", 0);
    hero.HeroLevel = file.ReadInteger(section, "HeroLevel", 0);

    auto start = ParseIntList(file.ReadString(section, "StartAttr", ""));
    for (size_t a = 0; a < start.size() && a < kAttributeCount; ++a) hero.AddStartAttr(static_cast<int>(a), start[a]);

    auto skills = ParseIntList(file.ReadString(section, "Skills", ""));
    for (size_t i = 0; i < skills.size() && i < kSlotCount * kSlotWidth; ++i)
        hero.Skills[i / kSlotWidth][i % kSlotWidth] = skills[i];

    hero.UniqueId = file.ReadInteger(section, "UniqueId", 0);

    for (int32_t id : ParseIntList(file.ReadString(section, "UnLockPerk", ""))) {
        const TLinkItem* entry = hero.Db().Skill(id);
        if (!entry)
            throw DataError("Invalid perk code = " + std::to_string(id),
                            HeroValueDetail(ErrorKind::UnknownCode, hero, place, "UnLockPerk", id));
        hero.UnLockPerk.push_back(entry);
    }

    auto army = ParseIntList(file.ReadString(section, "Army", ""));
    for (size_t k = 0; k + 1 < army.size(); k += 2) hero.Army.push_back({army[k], army[k + 1]});
    hero.Machine = ParseIntList(file.ReadString(section, "Machine", ""));
    hero.Spells = ParseIntList(file.ReadString(section, "Spells", ""));
    hero.Learn = ParseIntList(file.ReadString(section, "Learn", ""));
    hero.Inven = ParseArtifacts(file.ReadString(section, "Inven", ""));
    hero.Doll = ParseArtifacts(file.ReadString(section, "Doll", ""));
    CheckHeroRanges(hero, place.File + ", section " + section, place);
}

}  // namespace tarvisk
