// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/hero/HeroEquipment.h"

#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"

namespace tarvisk {

std::vector<TroopRow> ArmyRows(const THeroItem& hero) {
    std::vector<TroopRow> rows;
    for (const scan::TArmyEntry& troop : hero.Army)
        if (const TArmyItem* creature = IsNone(troop.Creature) ? nullptr : hero.Db().Creature(troop.Creature))
            rows.push_back({creature, troop.Count});
    return rows;
}

std::vector<const TMachineItem*> WarMachineRows(const THeroItem& hero) {
    std::vector<const TMachineItem*> rows;
    for (int32_t code : hero.Machine) {
        // The catapult belongs to every hero; the lists and the report never show it.
        if (code == hero.Db().Codes().CatapultMachineId || IsNone(code)) continue;
        if (const TMachineItem* machine = hero.Db().WarMachine(code)) rows.push_back(machine);
    }
    return rows;
}

std::vector<ArtifactRow> ArtifactRows(const TRefArray& db, const scan::TArtArr& artifacts) {
    std::vector<ArtifactRow> rows;
    for (const scan::TArtEntry& art : artifacts)
        if (const TArtItem* artifact = IsNone(art.ArtId) ? nullptr : db.Artifact(art.ArtId))
            rows.push_back({artifact, {art.SpellId, art.Charges, art.MaxCharges}});
    return rows;
}

std::vector<ArtifactRow> WornArtifactRows(const THeroItem& hero) { return ArtifactRows(hero.Db(), hero.Doll); }
std::vector<ArtifactRow> PackedArtifactRows(const THeroItem& hero) { return ArtifactRows(hero.Db(), hero.Inven); }

std::vector<const TSpellItem*> SpellBookRows(const THeroItem& hero) {
    std::vector<const TSpellItem*> rows;
    for (int32_t code : hero.Spells)
        if (const TSpellItem* spell = hero.Db().Spell(code)) rows.push_back(spell);
    return rows;
}

}  // namespace tarvisk
