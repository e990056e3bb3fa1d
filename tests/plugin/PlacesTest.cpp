// SPDX-License-Identifier: GPL-3.0-or-later
// The version test, the signature search and the resolution of the four places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/logic/Places.h"
#include "tests/plugin/support/SyntheticMemory.h"

namespace tarvisk::plugin::test {

namespace {

constexpr GameAddr Base = 0x00400000;
const std::vector<std::uint8_t> Signature = {0x8B, 0xF1, 0x8B, 0x4E, 0x18};

void Plant(SyntheticMemory& memory, GameAddr at, std::span<const std::uint8_t> bytes) {
    memory.Map(at, bytes.size());
    memory.Write(at, bytes.data(), bytes.size());
}

TEST(VersionTest, OnlyThreeOneIsTheKnownVersion) {
    struct Case {
        const char* name;
        std::u16string text;
        bool mapped;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"3.1", u"3.1", true, KnownVersion},
        {"3.2", u"3.2", true, UnknownVersion},
        {"3,1", u"3,1", true, UnknownVersion},
        {"high bytes ignored", u"\u4133\u422E\u4331", true, KnownVersion},
        {"unreadable", u"3.1", false, UnknownVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticMemory memory;
        if (c.mapped) {
            memory.Map(VersionTextBytes[0], 6);
            memory.Write(VersionTextBytes[0], c.text.data(), 6);
        }
        EXPECT_EQ(VersionTest(memory), c.expected);
    }
}

TEST(SignatureSearch, FindsTheLowestCompleteReadableMatchWithinTheRange) {
    constexpr GameAddr Last = Base + SearchDistance;
    constexpr GameAddr Page = SyntheticMemory::PageSize;
    struct Case {
        const char* name;
        std::vector<GameAddr> planted;
        std::vector<GameAddr> holes;  // pages unmapped after planting
        std::optional<GameAddr> expected;
    };
    const Case cases[] = {
        {"twice: the lower wins", {Base + 0x5000, Base + 0x3000}, {}, Base + 0x3000},
        {"at the base", {Base}, {}, Base},
        {"across two readable pages", {Base + 2 * Page - 2}, {}, Base + 2 * Page - 2},
        {"at the very last position", {Last}, {}, Last},
        {"one past the last position", {Last + 1}, {}, std::nullopt},
        {"below the base", {Base - 8}, {}, std::nullopt},
        {"running into an unreadable page", {Base + 2 * Page - 2, Base + 5 * Page}, {Base + 2 * Page}, Base + 5 * Page},
        {"after an unreadable page", {Base + 3 * Page + 1}, {Base + 2 * Page}, Base + 3 * Page + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticMemory memory;
        memory.Map(Base, 16 * Page);
        for (const GameAddr at : c.planted) Plant(memory, at, Signature);
        for (const GameAddr hole : c.holes) memory.Unmap(hole, Page);
        EXPECT_EQ(FindSignature(memory, Base, Signature), c.expected);
    }
}

TEST(SignatureSearch, TheRangeEndsAtFourGibibytes) {
    SyntheticMemory memory;
    const GameAddr top = 0xFFFFF000;
    memory.Map(top, 0x1000);
    Plant(memory, 0xFFFFFFFF - Signature.size() + 1, Signature);
    EXPECT_EQ(FindSignature(memory, top, Signature), 0xFFFFFFFF - Signature.size() + 1);
}

// A resolver over synthetic memory that records what it reports and logs.
struct ResolverRig {
    explicit ResolverRig(std::int32_t version)
        : resolver(
              memory, [this](PlaceKind kind) { failures.push_back(kind); },
              [this](const std::string& line) { log.push_back(line); }) {
        memory.Map(Base, 0x10000);
        resolver.SetGame(version, Base);
    }

    // The place's signature at its known address of the game "3.1".
    void PlantKnown(PlaceKind kind) {
        const Place& place = PlaceOf(kind);
        Plant(memory, place.knownAddress - static_cast<GameAddr>(place.offsetInMatch), place.signature);
    }

    // The place's signature at `at` within the searched range; the place's address.
    GameAddr PlantAt(PlaceKind kind, GameAddr at) {
        const Place& place = PlaceOf(kind);
        Plant(memory, at, place.signature);
        return at + static_cast<GameAddr>(place.offsetInMatch);
    }

    SyntheticMemory memory;
    std::vector<PlaceKind> failures;
    std::vector<std::string> log;
    PlaceResolver resolver;
};

TEST(PlaceResolver, KnownVersionTakesItsConstantsWhenTheirBytesAreThere) {
    ResolverRig rig(KnownVersion);
    for (const PlaceKind kind : AllPlaceKinds) rig.PlantKnown(kind);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Hero), 0x994F4Cu);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Town), 0x9A24C5u);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Date), 0x6082FDu);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Week), 0x508E20u);
    EXPECT_TRUE(rig.log.empty());
    EXPECT_TRUE(rig.failures.empty());
}

TEST(PlaceResolver, KnownVersionWithOtherBytesAtASiteSearchesInstead) {
    ResolverRig rig(KnownVersion);
    rig.PlantKnown(PlaceKind::Town);
    // Patched code at the known town site: one byte of the site's instruction differs.
    const Place& town = PlaceOf(PlaceKind::Town);
    const std::uint8_t patched = 0x90;
    rig.memory.Write(town.knownAddress + 2, &patched, 1);
    const GameAddr found = rig.PlantAt(PlaceKind::Town, Base + 0x2000);

    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Town), found);
    EXPECT_EQ(rig.log, std::vector<std::string>{"Detect Unknow version (Town): 0040200F"});

    // Nothing at the known hero site and no signature anywhere: reported once.
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Hero), std::nullopt);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Hero), std::nullopt);
    EXPECT_EQ(rig.failures, std::vector<PlaceKind>{PlaceKind::Hero});
    EXPECT_EQ(rig.log.back(), "Failed detect hero");
}

TEST(PlaceResolver, UnknownVersionSearchesEachPlaceOnceAndKeepsTheOutcome) {
    ResolverRig rig(UnknownVersion);
    const GameAddr hero = rig.PlantAt(PlaceKind::Hero, Base + 0x100);
    const GameAddr week = rig.PlantAt(PlaceKind::Week, Base + 0x200);

    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Hero), hero);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Week), week);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Town), std::nullopt);
        EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Date), std::nullopt);
    }
    EXPECT_EQ(rig.failures, (std::vector<PlaceKind>{PlaceKind::Town, PlaceKind::Date}));
    EXPECT_EQ(rig.log, (std::vector<std::string>{"Detect Unknow version (Hero): 00400100",
                                                 "Detect Unknow version (Week): 00400200", "Failed detect town",
                                                 "Failed detect date"}));

    // The outcome stands even when the bytes change later (the redirect overwrites the site).
    const std::uint8_t jump[] = {0xE9, 0, 0, 0, 0};
    rig.memory.Write(hero, jump, sizeof jump);
    EXPECT_EQ(rig.resolver.Resolve(PlaceKind::Hero), hero);
}

}  // namespace

}  // namespace tarvisk::plugin::test
