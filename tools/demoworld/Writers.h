// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writers of the demo world's databases, each with the pictures and texts its entries refer
// to. Each adds its identifiers to the catalogue.

#include "tools/demoworld/Catalogue.h"
#include "tools/demoworld/SkillGraph.h"
#include "tools/demoworld/World.h"

namespace demoworld {

// "Skills.xdb" and the skill and hero-class tables of the catalogue.
void WriteSkills(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue);
// "HeroClass.xdb": attribute and skill weights per class.
void WriteHeroClasses(const SkillGraph& graph, WorldWriter& world);
// "Persons.xdb" and the person files.
void WritePersons(const SkillGraph& graph, WorldWriter& world);
// "UndividedSpells.xdb", "Artifacts.xdb", "Creatures.xdb", "WarMachines.xdb",
// "TownTypesInfo.xdb", "MoonWeeks.xdb" and the smaller catalogue tables.
void WriteSpells(WorldWriter& world, Catalogue& catalogue);
// relics: numbered artifacts added after the demo world's own (a world of a game's size).
void WriteArtifacts(WorldWriter& world, Catalogue& catalogue, int relics = 0);
void WriteCreatures(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue);
void WriteWarMachines(WorldWriter& world, Catalogue& catalogue);
void WriteTownTypes(const SkillGraph& graph, WorldWriter& world, Catalogue& catalogue);
void WriteWeeks(WorldWriter& world, Catalogue& catalogue);
void WriteMiscTables(Catalogue& catalogue);
// The pictures the program loads by fixed names: Misc/NoSkill, Misc/Unknown_hero_small,
// Misc/SkillPlace. The eight town pictures come with the town types.
void WriteFixedPictures(WorldWriter& world);
// The demo hero lists in Demo/.
void WriteHeroLists(const SkillGraph& graph, const Catalogue& catalogue, WorldWriter& world);

}  // namespace demoworld
