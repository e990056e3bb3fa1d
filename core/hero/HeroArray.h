// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of heroes shown in the window, and its sections of a hero list file ("h5z").

#include <memory>
#include <string>
#include <vector>

#include "core/hero/HeroItem.h"

namespace tarvisk {

class IniFile;

// Hero sections are "Hero0".."Hero100"; at most this many are read back.
constexpr int kMaxHeroSections = 101;

class THeroArray {
public:
    explicit THeroArray(const LevelUpRules* rules) : rules_(rules) {}

    int Count() const noexcept { return static_cast<int>(heroes_.size()); }
    THeroItem& operator[](int i) { return *heroes_.at(i); }
    const THeroItem& operator[](int i) const { return *heroes_.at(i); }
    THeroItem& Add();
    void Clear() { heroes_.clear(); }

    // One hero per scanned record, in order; heroes without a name become "Unknow_1", ...
    // A RangeError from a malformed record leaves the list as it was.
    void FromScan(const scan::THeroArr& records);

    // UpdateUnlockedPerks on every hero, in list order (done after every rebuild of the list).
    void UpdateAllUnlockedPerks();

    // Erases "Hero0".."Hero100", then writes every hero into "Hero" + its position.
    void SaveToIni(IniFile& file) const;
    // Reads "Hero0", "Hero1", ... up to the first missing section. A perk id the database does
    // not know is refused with a DataError; the caller's list stays as it was (load into a new
    // list, then replace).
    void LoadFromIni(const IniFile& file);

private:
    const LevelUpRules* rules_;
    std::vector<std::unique_ptr<THeroItem>> heroes_;
};

// "Hero" + the hero's position in the list from 0: its section of a hero list file.
std::string HeroSection(int n);
// One hero's section of a hero list file.
void SaveHeroToIni(const THeroItem& hero, IniFile& file, const std::string& section);
void LoadHeroFromIni(THeroItem& hero, const IniFile& file, const std::string& section);

}  // namespace tarvisk
