// SPDX-License-Identifier: GPL-3.0-or-later
// Persons, spells, artifacts, creatures, war machines, town types and weeks: their readers,
// lookups and the texts and rows they are shown with.
#include <gmock/gmock.h>

#include "core/foundation/Platform.h"
#include "tests/refdata/RefFixture.h"

namespace tarvisk::test {
namespace {

using ::testing::ElementsAre;

class CountingSink : public ImageSink {
public:
    int32_t AddImage(const std::filesystem::path& file, int width, int /*height*/) override {
        Added.push_back(Utf8FromPath(file.filename()) + "@" + std::to_string(width));
        return static_cast<int32_t>(Added.size() - 1);
    }
    std::vector<std::string> Added;
};

class EntriesTest : public RefFixture {
protected:
    void SetUp() override {
        RefFixture::SetUp();
        WriteTypes({{"SpellID", {"SPELL_NONE", "SPELL_LIGHT", "SPELL_TOWN_PORTAL"}},
                    {"ArtifactEffect", {"ART_NONE", "ART_WAND", "ART_RING"}},
                    {"CreatureType", {"CREATURE_NONE", "CREATURE_GRIFFIN", "CREATURE_IMP", "CREATURE_ELF"}},
                    {"WarMachineType", {"WM_NONE", "WM_BALLISTA", "WAR_MACHINE_CATAPULT", "WM_TENT"}},
                    {"TownType", {"TOWN_NO_TYPE", "TOWN_HEAVEN"}},
                    {"MoonWeekID", {"WEEK_NONE", "WEEK_OF_RAIN", "WEEK_OF_SUN"}}});
    }
    CountingSink pictures, inventory, spells;
};

TEST_F(EntriesTest, PersonsFindNamesAndFacesThroughTheirOwnFiles) {
    WriteData("Persons.xdb", Database(R"X(
        <Item href="/MapObjects/Heroes/Knight.(AdvMapHeroShared).xdb#xpointer(/AdvMapHeroShared)"/>
        <Item href="/MapObjects/Heroes/Copy.xdb#xpointer(/AdvMapHeroShared)"/>
        <Item href="/MapObjects/Heroes/Missing.xdb#x"/>
        <Item/>
        <Item href="Flat.xdb"/>)X",
                                      "links"));
    WriteData("MapObjects/Heroes/Knight.(AdvMapHeroShared).xdb", R"X(<AdvMapHeroShared>
        <InternalName>Godric</InternalName>
        <FaceTexture href="Godric.(Texture).xdb#xpointer(/Texture)"/>
        <Editable><NameFileRef href="Godric.txt"/></Editable></AdvMapHeroShared>)X");
    WriteData("MapObjects/Heroes/Godric.(Texture).bmp", "BM");
    WriteText("MapObjects/Heroes/Godric.txt", "Sir Godric");
    WriteData("MapObjects/Heroes/Copy.xdb", R"X(<A><InternalName>Godric</InternalName>
        <Editable><NameFileRef href="/Text/Other.txt"/></Editable></A>)X");
    WriteData("Flat.xdb", R"X(<A><InternalName>Nameless</InternalName>
        <FaceTexture href="Face.bmp"/><Editable><NameFileRef href="NoSuchName.txt"/></Editable></A>)X");
    WriteData("Face.bmp", "BM");
    WriteData("Misc/Unknown_hero_small.bmp", "BM");
    refs.Load();
    refs.SetImageLists({&pictures, nullptr, nullptr, &inventory});

    ASSERT_EQ(refs.Persons().size(), 5u);
    EXPECT_EQ(refs.Persons()[2]->InternalName, "");
    EXPECT_EQ(refs.PersonName(""), "Unknow");
    EXPECT_EQ(refs.PersonName("Godric"), "Sir Godric");  // the first of two
    EXPECT_EQ(refs.PersonName("Nameless"), "");          // its name file is missing: empty, not the key
    EXPECT_EQ(refs.PersonName("Stranger"), "Stranger");
    EXPECT_EQ(refs.Person(""), nullptr);
    // A link without "#" resolves its bare names against no folder: "\Face.bmp".
    EXPECT_EQ(refs.Person("Nameless")->Face.File().Reference, "\\Face.bmp");

    EXPECT_EQ(refs.UnknownHeroImage(), 0);
    EXPECT_EQ(refs.PersonFace("Stranger"), refs.UnknownHeroImage());
    EXPECT_EQ(refs.PersonFace("Godric"), 1);
    EXPECT_EQ(refs.PersonFace("Godric"), 1);  // added once
    EXPECT_EQ(refs.PersonFace("Nameless"), 2);
    EXPECT_THAT(pictures.Added, ElementsAre("Unknown_hero_small.bmp@0", "Godric.(Texture).bmp@32", "Face.bmp@32"));
    EXPECT_TRUE(refs.LoadProblems().empty());
}

TEST_F(EntriesTest, SpellsReadTheirOwnFilesAndShowTwoPictures) {
    WriteData("UndividedSpells.xdb", Database(R"X(
        <Item><ID>SPELL_LIGHT</ID><Obj href="/GameMechanics/Spell/Light.xdb#xpointer(/Spell)"/></Item>
        <Item><ID>SPELL_TOWN_PORTAL</ID><Obj href="/GameMechanics/Spell/Portal.xdb#xpointer(/Spell)"/></Item>
        <Item><ID>SPELL_NONE</ID><Obj href="/GameMechanics/Spell/Missing.xdb#x"/></Item>)X"));
    WriteData("GameMechanics/Spell/Light.xdb", R"X(<Spell><Level>3</Level><MagicSchool>MAGIC_SCHOOL_LIGHT</MagicSchool>
        <NameFileRef href=""/><NameFileRef href="Light.txt"/><LongDescriptionFileRef href="/Text/LightLong.txt"/>
        <Texture href="Light.(Texture).xdb#xpointer(/Texture)"/></Spell>)X");
    WriteData("GameMechanics/Spell/Portal.xdb",
              R"X(<Spell><Level>x</Level><MagicSchool>magic_school_adventure</MagicSchool></Spell>)X");
    WriteData("GameMechanics/Spell/Light.(Texture).bmp", "BM");
    WriteText("GameMechanics/Spell/Light.txt", "Light");
    WriteText("Text/LightLong.txt", "Shines.");
    refs.Load();
    refs.SetImageLists({&pictures, nullptr, &spells, &inventory});

    const TSpellItem* light = refs.Spell(1);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Level, 3);
    EXPECT_FALSE(light->IsAdventure);
    EXPECT_EQ(refs.SpellText(1, false), "Light");
    EXPECT_EQ(refs.SpellText(1, true), "Shines.");
    EXPECT_FALSE(refs.Spell(2)->IsAdventure);  // the school compares with case
    EXPECT_EQ(refs.Spell(2)->Level, 0);
    EXPECT_EQ(refs.Spell(0), nullptr);  // even though an entry has code 0
    EXPECT_EQ(refs.Spell(-1), nullptr);
    EXPECT_EQ(refs.SpellText(0, false), "");
    EXPECT_TRUE(TRefArray::IsAdventureSchool("MAGIC_SCHOOL_ADVENTURE"));

    auto big = refs.SpellRowBig(*light);
    auto small = refs.SpellRowSmall(*light);
    EXPECT_EQ(big.Caption, "Light");
    EXPECT_EQ(big.Item, light);
    EXPECT_EQ(big.ImageIndex, 0);
    EXPECT_EQ(small.ImageIndex, 0);
    EXPECT_THAT(spells.Added, ElementsAre("Light.(Texture).bmp@60"));
    EXPECT_THAT(inventory.Added, ElementsAre("Light.(Texture).bmp@32"));
}

TEST_F(EntriesTest, ArtifactTemplatesAreFilledIgnoringCase) {
    WriteData("UndividedSpells.xdb", Database(R"X(<Item><ID>SPELL_LIGHT</ID><Obj href="/S/Light.xdb#x"/></Item>)X"));
    WriteData("S/Light.xdb", R"X(<Spell><NameFileRef href="Light.txt"/></Spell>)X");
    WriteText("S/Light.txt", "Light");
    WriteData("Artifacts.xdb", Database(R"X(
        <Item><ID>ART_WAND</ID><obj><Icon href="/Icons/Wand.(Texture).xdb#x"/>
            <NameFileRef href="/Text/Wand.txt"/><DescriptionFileRef href="/Text/WandDesc.txt"/></obj></Item>)X"));
    WriteText("Text/Wand.txt", "Wand of <VALUE=SPELL_NAME> (<value=charges_cur>/<Value=Charges_Max>)");
    WriteText("Text/WandDesc.txt", "Casts <value=spell_name>.");
    refs.Load();

    const TArtItem* wand = refs.Artifact(1);
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(refs.ArtifactName(*wand, 1, 2, 3), "Wand of Light (2/3)");
    EXPECT_EQ(refs.ArtifactName(*wand, 1, 2, 0), "Wand of Light (<value=charges_cur>/<Value=Charges_Max>)");
    EXPECT_EQ(refs.ArtifactName(*wand, 0, 2, 5),
              "Wand of <VALUE=SPELL_NAME> (<value=charges_cur>/<Value=Charges_Max>)");
    EXPECT_EQ(refs.ArtifactName(*wand, 2, 1, 1), "Wand of  (1/1)");  // a spell without entry
    EXPECT_EQ(refs.ArtifactName(*wand, 1, -4, 3), "Wand of Light (0/3)");
    EXPECT_EQ(refs.ArtifactText({1, 1, 0, 0}, true), "Casts Light.");
    EXPECT_EQ(refs.ArtifactText({2, 1, 0, 0}, false), "");  // no entry
    EXPECT_EQ(refs.ArtifactText({0, 1, 0, 0}, false), "");

    struct RowCase {
        ArtifactRowValues values;
        std::vector<std::string> subItems;
    };
    for (const RowCase& c : {RowCase{{0, 0, 5}, {}}, RowCase{{7, 2, 3}, {"7", "2", "3"}}, RowCase{{7, 0, 0}, {"7"}}}) {
        EXPECT_EQ(c.values.SubItems(), c.subItems);
        ArtifactRowValues back = ArtifactRowValues::FromSubItems(c.subItems);
        EXPECT_EQ(back.Spell, c.values.Spell);
        EXPECT_EQ(back.Maximum, c.subItems.empty() ? 0 : c.values.Maximum);
    }
    EXPECT_EQ(ArtifactRowValues::FromSubItems({"x", "2"}).Spell, 0);
    auto row = refs.ArtifactRow(*wand, {1, 2, 3});
    EXPECT_EQ(row.Caption, "Wand of Light (2/3)");
    EXPECT_EQ(row.ImageIndex, -1);  // no inventory list given
    EXPECT_EQ(refs.ArtifactRowDescription(*wand, {1, 0, 0}), "Casts Light.");
}

TEST_F(EntriesTest, CreaturesAndWarMachinesFollowTheirVisualFiles) {
    WriteData("Creatures.xdb", Database(R"X(
        <Item><ID>CREATURE_GRIFFIN</ID><Obj href="/Creatures/Griffin.xdb#x"/></Item>
        <Item><ID>CREATURE_IMP</ID><Obj href="/Creatures/Imp.xdb#x"/></Item>
        <Item><ID>CREATURE_ELF</ID><Obj href="/Creatures/Missing.xdb#x"/></Item>)X"));
    WriteData("Creatures/Griffin.xdb", R"X(<Creature><Visual href="/Creatures/GriffinVisual.xdb#x"/></Creature>)X");
    WriteData("Creatures/GriffinVisual.xdb", R"X(<V><Icon32/><Icon64 href="/Icons/Griffin64.(Texture).xdb#x"/>
        <Icon128 href="/Icons/Griffin128.(Texture).xdb#x"/>
        <CreatureNameFileRef href="/Text/Griffin.txt"/><DescriptionFileRef href="/Text/GriffinDesc.txt"/></V>)X");
    WriteData("Creatures/Imp.xdb", R"X(<Creature><Visual href="/Creatures/Broken.xdb#x"/></Creature>)X");
    WriteData("Creatures/Broken.xdb", "<V><Icon32 href=\"x\"></V>");
    WriteData("WarMachines.xdb", Database(R"X(
        <Item><ID>WM_BALLISTA</ID><Obj><WarMachine><Visual href="/WM/Ballista.xdb#x"/></WarMachine></Obj></Item>
        <Item><ID>WM_TENT</ID><Obj><WarMachine><Visual href="/WM/Tent.xdb#x"/></WarMachine></Obj></Item>)X"));
    WriteData("WM/Ballista.xdb", R"X(<V><Icon128 href="/Icons/Ballista.(Texture).xdb#x"/>
        <CreatureNameFileRef href="/Text/Ballista.txt"/></V>)X");
    WriteData("WM/Tent.xdb", R"X(<V><Icon32 href="/Icons/Tent.(Texture).xdb#x"/></V>)X");
    WriteText("Text/Griffin.txt", "Griffin");
    WriteText("Text/GriffinDesc.txt", "Flies.");
    WriteText("Text/Ballista.txt", "Ballista");
    WriteData("Icons/Griffin64.(Texture).bmp", "BM");
    WriteData("Icons/Ballista.(Texture).bmp", "BM");
    refs.Load();
    refs.SetImageLists({&pictures, nullptr, nullptr, &inventory});

    const TArmyItem* griffin = refs.Creature(1);
    EXPECT_EQ(griffin->Icon.File().Reference, "\\Icons\\Griffin64.(Texture).bmp");
    EXPECT_EQ(refs.CreatureText(1, false), "Griffin");
    EXPECT_EQ(refs.CreatureText(1, true), "Flies.");
    EXPECT_EQ(refs.CreatureText(0, false), "");
    auto row = refs.CreatureRow(*griffin, "12");
    EXPECT_EQ(row.Caption, "12\r\nGriffin");
    EXPECT_EQ(row.ImageIndex, 0);

    EXPECT_EQ(refs.Creature(3)->ID, 3);  // linked files missing: still listed
    EXPECT_EQ(refs.CreatureText(3, false), "");
    ASSERT_EQ(refs.LoadProblems().size(), 1u);  // the broken visual file
    EXPECT_THAT(refs.LoadProblems()[0].File, ::testing::HasSubstr("Broken.xdb"));

    EXPECT_EQ(refs.WarMachineText(1, false), "Ballista");
    EXPECT_EQ(refs.WarMachineRow(*refs.WarMachine(1)).ImageIndex, 1);
    EXPECT_TRUE(refs.WarMachine(3)->Icon.File().Empty());  // only Icon128 counts for war machines
    EXPECT_EQ(refs.Codes().CatapultMachineId, 2);
}

TEST_F(EntriesTest, TownTypesAndWeeksNameTheirCodes) {
    WriteData("TownTypesInfo.xdb", Database(R"X(
        <Item><ID>TOWN_NO_TYPE</ID><obj><textType href="/Text/NoTown.txt"/></obj></Item>
        <Item><ID>TOWN_HEAVEN</ID><obj><textType href="/Text/Heaven.txt#x"/></obj></Item>)X"));
    WriteData("MoonWeeks.xdb", Database(R"X(
        <Item><ID>WEEK_OF_RAIN</ID><obj><NameFileRef href="/Text/Rain.txt"/></obj></Item>
        <Item><ID>WEEK_OF_SUN</ID><obj><NameFileRef href="/Text/Sun.txt"/><DescrFileRef href="/Text/SunDesc.txt"/></obj></Item>)X"));
    WriteText("Text/NoTown.txt", "Nowhere");
    WriteText("Text/Heaven.txt", "Haven");
    WriteText("Text/Rain.txt", "Week of Rain");
    WriteText("Text/Sun.txt", "Week of Sun");
    WriteText("Text/SunDesc.txt", "Warm.");
    refs.Load();

    EXPECT_EQ(refs.TownTypeText(1), "Haven");
    EXPECT_EQ(refs.TownTypeText(0), "");  // even though an entry has code 0
    EXPECT_EQ(TRefArray::TownTypeName(*refs.TownType(0)), "Nowhere");
    EXPECT_EQ(TRefArray::WeekName(*refs.WeekType(1)), "Week of Rain");
    EXPECT_EQ(TRefArray::WeekDescription(*refs.WeekType(1)), "");
    EXPECT_EQ(TRefArray::WeekDescription(*refs.WeekType(2)), "Warm.");
    EXPECT_EQ(refs.WeekType(5), nullptr);
}

}  // namespace
}  // namespace tarvisk::test
