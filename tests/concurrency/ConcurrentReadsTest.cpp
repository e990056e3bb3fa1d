// SPDX-License-Identifier: GPL-3.0-or-later
// The window reads names, pictures, texts and the language while a search walks on a worker
// thread: everything both read at the same time must be safe without the window taking locks.
// This test does exactly that on the demo world, with a second reader racing the first for every
// text and picture read on first use; the thread-sanitizer build runs it (scripts/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/foundation/InterfaceTexts.h"
#include "core/hero/HeroEquipment.h"
#include "core/report/HeroListFile.h"
#include "core/report/HeroTexts.h"
#include "core/search/HeroSearch.h"
#include "tests/support/DemoWorld.h"

namespace tarvisk {
namespace {

using test::DemoWorld;

// An image list as the window's might be: any thread may add to it.
class SharedSink : public ImageSink {
public:
    int32_t AddImage(const std::filesystem::path&, int, int) override { return added_++; }

private:
    std::atomic<int32_t> added_{0};
};

// Everything the window shows of the reference data and the heroes and towns of a hero list,
// read once: names and descriptions (read from their files on first use), pictures (added to the
// image lists on first use), guild tables (computed on first use), interface texts. Returns a
// summary, so two readers can be compared.
std::string ReadEverything(const TRefArray& db, const HeroListContents& list) {
    std::string seen;
    for (const auto& entry : db.SkillEntries()) {
        for (int level = 0; level < 3; ++level) seen += entry->NameAt(level) + entry->DescriptionAt(level);
        db.LoadSkillPictures(*entry);
        seen += std::to_string(entry->PictureIndex(0) >= 0);
    }
    for (const auto& person : db.Persons())
        seen += db.PersonName(person->InternalName) + std::to_string(db.PersonFace(person->InternalName) >= 0);
    for (const auto& spell : db.Spells()) seen += db.SpellRowBig(*spell).Caption + db.SpellRowSmall(*spell).Caption;
    for (const auto& artifact : db.Artifacts()) seen += db.ArtifactRow(*artifact, {}).Caption;
    for (const auto& creature : db.Creatures()) seen += db.CreatureRow(*creature, "1").Caption;
    for (const auto& machine : db.WarMachines()) seen += db.WarMachineRow(*machine).Caption;
    for (int i = 0; i < list.Heroes->Count(); ++i) {
        const THeroItem& hero = (*list.Heroes)[i];
        seen += ListCaption(hero) + std::to_string(FaceImageIndex(hero) >= 0) + HeroReportText(hero);
        for (int slot = 0; slot < kSlotCount; ++slot) seen += std::to_string(SlotImageIndex(hero, slot, 1));
        for (const TroopRow& troop : ArmyRows(hero)) seen += TRefArray::CreatureName(*troop.Creature);
    }
    for (int i = 0; i < list.Towns->Count(); ++i) seen += (*list.Towns)[i].TownReport();
    seen += list.Weeks->WeeksReport();
    for (int number = 0; number < 100; ++number) seen += LangText(number);
    seen += LangTime().Second;
    return seen;
}

TEST(ConcurrentReads, TheWindowReadsEverythingWhileASearchWalks) {
    DemoWorld world;
    SharedSink picture, town, spell, inventory;
    world.Db().SetImageLists({&picture, &town, &spell, &inventory});
    scan::ScanState state;
    const HeroListContents list = LoadHeroListFile(ProgramFolder() / "Demo" / "Demo.h5z", world.Rules(), state);
    auto level1 = world.Heroes("Level1.h5z");
    THeroItem& hero = (*level1)[0];
    hero.GenerateAndExpand();

    // A search without a match (a target the data does not know) walks until it is stopped.
    THeroSearch search(world.Db());
    search.Setup(hero, 0, world.Db().SkillCount() + 1, hero.HeroLevel, 30);
    SearchResult result;
    std::thread worker([&] { result = search.Run(); });

    // Two readers start at once on texts and pictures nobody has read yet, switching the language
    // between rounds; the language switch itself races with the readers' use of it.
    std::atomic<bool> go{false};
    std::string second;
    std::thread reader([&] {
        while (!go) std::this_thread::yield();
        for (int round = 0; round < 3; ++round) second = ReadEverything(world.Db(), list);
    });
    go = true;
    std::string first;
    for (int round = 0; round < 3; ++round) {
        Languages().LangId = 1 + round;
        first = ReadEverything(world.Db(), list);
    }
    reader.join();
    EXPECT_TRUE(search.Running());  // the readers were done long before the walk
    search.RequestStop();
    worker.join();

    EXPECT_FALSE(result.Found);
    EXPECT_TRUE(result.Stopped);
    EXPECT_GT(search.TotalTested(), 0u);
    // The search walked its own nodes: the hero's tree is as it was.
    for (THeroItem* child = hero.FirstChild(); child; child = child->NextSibling())
        EXPECT_EQ(child->FirstChild(), nullptr);
    // Once everything is read, both readers see the same in the same language.
    Languages().LangId = 2;
    EXPECT_EQ(ReadEverything(world.Db(), list), ReadEverything(world.Db(), list));
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
}

}  // namespace
}  // namespace tarvisk
