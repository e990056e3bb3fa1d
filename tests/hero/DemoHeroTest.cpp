// SPDX-License-Identifier: GPL-3.0-or-later
// What the hero tab's skill panel and the armies-and-equipment lists show of the demo heroes.
#include <gtest/gtest.h>

#include "core/hero/HeroEquipment.h"
#include "core/report/HeroTexts.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

// Counts the pictures added, so an index can be told from "no picture".
class CountingSink : public ImageSink {
public:
    int32_t AddImage(const std::filesystem::path&, int, int) override { return added_++; }

private:
    int32_t added_ = 0;
};

TEST(SkillPanel, EveryPlaceShowsItsEntrysPictureAtTheMasteryHeld) {
    DemoWorld world;
    CountingSink pictures;
    world.Db().SetImageLists({&pictures, nullptr, nullptr, nullptr});
    auto heroes = world.Heroes("Demo.h5z");
    int shown = 0;
    for (int h = 0; h < heroes->Count(); ++h) {
        const THeroItem& hero = (*heroes)[h];
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int mastery = hero.Skills[slot][kMasteryPlace];
            for (int place = kSkillPlace; place < kSlotWidth; ++place) {
                SCOPED_TRACE(hero.Nick + " slot " + std::to_string(slot) + " place " + std::to_string(place));
                const int32_t id = hero.Skills[slot][place];
                if (IsNone(id)) {
                    EXPECT_EQ(SlotPictureFile(hero, slot, place), std::nullopt);
                    EXPECT_EQ(SlotImageIndex(hero, slot, place), -1);
                    continue;
                }
                // A skill shows the picture of its mastery, a perk its one picture.
                const int level = place == kSkillPlace ? mastery - 1 : 0;
                const auto file = SlotPictureFile(hero, slot, place);
                ASSERT_TRUE(file.has_value());
                EXPECT_EQ(file, world.Db().Skill(id)->PictureFile(level));
                EXPECT_GE(SlotImageIndex(hero, slot, place), 0);
                EXPECT_EQ(SlotImageIndex(hero, slot, place), world.Db().Skill(id)->PictureIndex(level));
                ++shown;
            }
        }
        for (auto [slot, place] : {std::pair{-1, 1}, {6, 1}, {0, 0}, {0, 5}})
            EXPECT_EQ(SlotPictureFile(hero, slot, place), std::nullopt);
    }
    EXPECT_GT(shown, 20);
}

TEST(SkillPanel, TheUltimateShowsItsPictureOnceTaken) {
    DemoWorld world;
    CountingSink pictures;
    world.Db().SetImageLists({&pictures, nullptr, nullptr, nullptr});
    auto heroes = world.Heroes("Demo.h5z");
    THeroItem& hero = (*heroes)[0];
    EXPECT_FALSE(hero.HasUltimate());
    EXPECT_EQ(UltimatePictureFile(hero), std::nullopt);
    EXPECT_EQ(UltimateImageIndex(hero), -1);

    hero.UniqueId = world.Db().ClassUltimate(hero.HeroClass);
    ASSERT_FALSE(IsNone(hero.UniqueId));
    ASSERT_TRUE(UltimatePictureFile(hero).has_value());
    EXPECT_EQ(UltimatePictureFile(hero), world.Db().Skill(hero.UniqueId)->PictureFile(0));
    EXPECT_GE(UltimateImageIndex(hero), 0);
}

TEST(EquipmentLists, UnknownEntriesAndTheCatapultAreLeftOutInTheHerosOrder) {
    DemoWorld world;
    auto heroes = world.Heroes("Demo.h5z");
    THeroItem& hero = (*heroes)[0];
    const TRefArray& db = world.Db();
    const int32_t catapult = db.WarMachineCode("WAR_MACHINE_CATAPULT");
    const int32_t wagon = db.WarMachineCode("WAR_MACHINE_SUPPLY_WAGON");
    const int32_t bolt = db.WarMachineCode("WAR_MACHINE_BOLT_THROWER");
    ASSERT_NE(catapult, 2);  // the demo world's own code, not the default
    const int32_t creature = db.Creatures()[3]->ID;
    const int32_t artifact = db.Artifacts()[2]->ID;
    const int32_t spell = db.Spells()[1]->ID;
    constexpr int32_t kUnknown = 9999;

    hero.Army = {{7, creature}, {5, kUnknown}, {3, 0}, {0, creature}};
    hero.Machine = {catapult, wagon, kUnknown, 0, bolt};
    hero.Doll = {{kUnknown, 0, 0, 0}, {artifact, spell, 2, 3}};
    hero.Inven = {{0, 0, 0, 0}, {artifact, 0, 0, 0}};
    hero.Spells = {kUnknown, spell, -1};

    const auto army = ArmyRows(hero);
    ASSERT_EQ(army.size(), 2u);
    EXPECT_EQ(army[0].Creature->ID, creature);
    EXPECT_EQ(army[0].Count, 7);
    EXPECT_EQ(army[1].Count, 0);  // an empty troop is still a troop of the list

    const auto machines = WarMachineRows(hero);
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0]->ID, wagon);
    EXPECT_EQ(machines[1]->ID, bolt);

    const auto worn = WornArtifactRows(hero);
    ASSERT_EQ(worn.size(), 1u);
    EXPECT_EQ(worn[0].Artifact->ID, artifact);
    EXPECT_EQ(worn[0].Values.Spell, spell);
    EXPECT_EQ(worn[0].Values.Current, 2);
    EXPECT_EQ(worn[0].Values.Maximum, 3);
    ASSERT_EQ(PackedArtifactRows(hero).size(), 1u);

    const auto spells = SpellBookRows(hero);
    ASSERT_EQ(spells.size(), 1u);
    EXPECT_EQ(spells[0]->ID, spell);
}

}  // namespace
}  // namespace tarvisk
