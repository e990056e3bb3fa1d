// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the armies-and-equipment lists and the hero report show of a hero: its troops, war
// machines, worn and packed artifacts and spell book, each with the reference entry it is shown
// with. The two rules these lists share live here, once: an entry the reference data does not
// know (or whose code is none) is left out, and so is the catapult among the war machines.
// The window captions a row with TRefArray's row renderings (CreatureRow, WarMachineRow,
// ArtifactRow, SpellRowSmall) and rebuilds the captions from the row after a language switch.

#include <cstdint>
#include <vector>

#include "core/refdata/Entries.h"
#include "protocol/ScanRecords.h"

namespace tarvisk {

class THeroItem;
class TRefArray;

// A troop of the hero's army: the creature and how many.
struct TroopRow {
    const TArmyItem* Creature = nullptr;
    int32_t Count = 0;
};

// A worn or packed artifact with the values its caption is filled with.
struct ArtifactRow {
    const TArtItem* Artifact = nullptr;
    ArtifactRowValues Values;
};

// In the hero's order, each list without the entries the reference data does not know.
std::vector<TroopRow> ArmyRows(const THeroItem& hero);
std::vector<const TMachineItem*> WarMachineRows(const THeroItem& hero);  // the catapult left out
std::vector<ArtifactRow> ArtifactRows(const TRefArray& db, const scan::TArtArr& artifacts);
std::vector<ArtifactRow> WornArtifactRows(const THeroItem& hero);    // Doll
std::vector<ArtifactRow> PackedArtifactRows(const THeroItem& hero);  // Inven
std::vector<const TSpellItem*> SpellBookRows(const THeroItem& hero);

}  // namespace tarvisk
