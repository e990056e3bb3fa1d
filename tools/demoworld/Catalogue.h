// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The type catalogue "types.xml": every symbolic identifier of the demo world with its code,
// collected table by table while the databases are written, then written out at the end.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demoworld/World.h"

namespace demoworld {

// The twelve tables, in the order the program reads them.
inline constexpr std::string_view kCatalogueTables[] = {
    "HeroClass",    "SkillType",    "SkillID",        "HeroAttribute", "SpellID",  "ArtifactEffect",
    "ArtifactSlot", "CreatureType", "WarMachineType", "TownType",      "WeekType", "MoonWeekID"};

class Catalogue {
public:
    void Add(std::string_view table, std::string_view name, int code);
    // The code of a name; an error when the table does not have it.
    int Code(std::string_view table, std::string_view name) const;
    const std::vector<std::pair<std::string, int>>& Table(std::string_view table) const;

    void Write(WorldWriter& world) const;

private:
    std::map<std::string, std::vector<std::pair<std::string, int>>, std::less<>> tables_;
};

}  // namespace demoworld
