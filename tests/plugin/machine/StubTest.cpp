// SPDX-License-Identifier: GPL-3.0-or-later
// The stubs for real: each site's exact instruction bytes in an executable page, the redirect
// installed through the code writer, the site entered with known registers and flags. The scan
// must see the address the stub catches, and everything the game sees afterwards must be what the
// displaced instruction alone would have left.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <functional>
#include <vector>

#include "plugin/machine/AtomicJump.h"
#include "plugin/machine/Stubs.h"
#include "tests/plugin/machine/MachineHarness.h"
#include "tests/plugin/support/GameFixture.h"
#include "tests/plugin/support/PluginRig.h"

namespace tarvisk::plugin::test {

namespace {

constexpr std::uint32_t PageSize = 4096;

// What the stubs handed to the plugin, and whoever should get it next.
struct Caught {
    PlaceKind kind;
    std::uint32_t first;
    std::uint32_t second;
    bool operator==(const Caught&) const = default;
};
std::vector<Caught> g_caught;
ScanPlugin* g_plugin = nullptr;

// Changes what a scan would change: the flags (the direction flag included) and scratch registers.
void Churn() {
    asm volatile("std\n cld\n stc\n" ::: "cc");
    volatile std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < 7; ++i) sum = sum + i * 3;
}

}  // namespace

}  // namespace tarvisk::plugin::test

using tarvisk::plugin::PlaceKind;
using tarvisk::plugin::test::g_caught;
using tarvisk::plugin::test::g_plugin;

extern "C" void tarvisk_hero_site(std::uint32_t heroList) {
    g_caught.push_back({PlaceKind::Hero, heroList, 0});
    tarvisk::plugin::test::Churn();
    if (g_plugin) g_plugin->OnHeroSite(heroList);
}

extern "C" void tarvisk_town_site(std::uint32_t townList) {
    g_caught.push_back({PlaceKind::Town, townList, 0});
    tarvisk::plugin::test::Churn();
    if (g_plugin) g_plugin->OnTownSite(townList);
}

extern "C" void tarvisk_date_site(std::uint32_t dayCounter, std::uint32_t weekContext) {
    g_caught.push_back({PlaceKind::Date, dayCounter, weekContext});
    tarvisk::plugin::test::Churn();
    if (g_plugin) g_plugin->OnDateSite(dayCounter, weekContext);
}

namespace tarvisk::plugin::test {

namespace {

std::uintptr_t PageOf(std::uint64_t at) { return static_cast<std::uintptr_t>(at / PageSize * PageSize); }

// The machine tests' half of the code-writing seam: the pages made writable around one atomic
// store, then executable and read-only again.
class TestCodeWriter : public CodeWriter {
public:
    bool WriteJump(std::uint64_t at, const JumpBytes& jump) override {
        const std::uintptr_t first = PageOf(at);
        const std::size_t length = PageOf(at + 7) + PageSize - first;
        auto* start = reinterpret_cast<void*>(first);
        if (mprotect(start, length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) return false;
        auto* bytes = reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(at));
        StoreJumpAtomically(bytes, jump);
        __builtin___clear_cache(reinterpret_cast<char*>(bytes), reinterpret_cast<char*>(bytes + 8));
        ++writes;
        return mprotect(start, length, PROT_READ | PROT_EXEC) == 0;
    }
    int writes = 0;
};

// A page of code holding one site: the game's instruction, then a jump through
// tarvisk_test_capture_ptr. `wanted` asks for a place in memory (0: anywhere).
class SitePage {
public:
    SitePage(std::uint32_t wanted, std::span<const std::uint8_t> instruction) {
        const int fixed = wanted != 0 ? MAP_FIXED_NOREPLACE : 0;
        void* page = mmap(reinterpret_cast<void*>(wanted), PageSize, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | fixed, -1, 0);
        if (page == MAP_FAILED) throw std::runtime_error("no page for the site");
        page_ = static_cast<std::uint8_t*>(page);
        std::memset(page_, 0xCC, PageSize);
        std::uint8_t* site = page_ + 0x40;
        std::memcpy(site, instruction.data(), instruction.size());
        std::uint8_t* next = site + instruction.size();
        const auto pointer = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&tarvisk_test_capture_ptr));
        const std::uint8_t jump[] = {0xFF,
                                     0x25,
                                     static_cast<std::uint8_t>(pointer),
                                     static_cast<std::uint8_t>(pointer >> 8),
                                     static_cast<std::uint8_t>(pointer >> 16),
                                     static_cast<std::uint8_t>(pointer >> 24)};
        std::memcpy(next, jump, sizeof jump);
        mprotect(page_, PageSize, PROT_READ | PROT_EXEC);
    }
    ~SitePage() { munmap(page_, PageSize); }
    SitePage(const SitePage&) = delete;
    SitePage& operator=(const SitePage&) = delete;

    GameAddr Site() const { return static_cast<GameAddr>(reinterpret_cast<std::uintptr_t>(page_ + 0x40)); }
    const std::uint8_t* Bytes() const { return page_ + 0x40; }

private:
    std::uint8_t* page_ = nullptr;
};

MachineRegs EnterSite(GameAddr site, const MachineRegs& in) {
    MachineRegs out{};
    tarvisk_test_run_site(site, &in, &out);
    return out;
}

// Carry, zero, sign, overflow and direction set: whatever the scan leaves, the game gets these.
constexpr std::uint32_t GameFlags = 0x0202 | 0x0001 | 0x0040 | 0x0080 | 0x0800 | 0x0400;

std::uint32_t DateObject() {
    static std::uint32_t object[64] = {};
    object[0xA8 / 4] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(tarvisk_test_date_routine));
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
}

struct SiteCase {
    const char* name;
    PlaceKind kind;
    std::vector<std::uint8_t> instruction;
    MachineRegs in;
    // What the stub must hand over, given the registers the site was entered with.
    std::function<Caught(const MachineRegs&)> caught;
};

std::vector<SiteCase> SiteCases() {
    tarvisk_test_day_counter = 0x0BADDA7E;
    tarvisk_test_week_context = 0x0C0DE000;
    const MachineRegs in{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0,
                         0x66666666, 0x77770000, 0x88880000, GameFlags};
    MachineRegs date = in;
    date.eax = DateObject();
    return {
        {"hero: MOV EBP, 80000000",
         PlaceKind::Hero,
         {0xBD, 0x00, 0x00, 0x00, 0x80},
         in,
         [](const MachineRegs& r) {
             return Caught{PlaceKind::Hero, r.esi + 0x5C, 0};
         }},
        {"town: LEA ECX, [EDI - 174]",
         PlaceKind::Town,
         {0x8D, 0x8F, 0x8C, 0xFE, 0xFF, 0xFF},
         in,
         [](const MachineRegs& r) {
             return Caught{PlaceKind::Town, r.edi - 0x174, 0};
         }},
        {"date: CALL [EAX + A8]",
         PlaceKind::Date,
         {0xFF, 0x90, 0xA8, 0x00, 0x00, 0x00},
         date,
         [](const MachineRegs&) {
             return Caught{PlaceKind::Date, tarvisk_test_day_counter, tarvisk_test_week_context};
         }},
    };
}

// Site pages above the plugin's code (the site's jump goes down, the jump back up) and below it.
constexpr std::uint32_t PageAnywhere = 0;
constexpr std::uint32_t PageBelowCode = 0x00800000;

TEST(Stubs, TheGameSeesOnlyTheDisplacedInstructionAndTheScanSeesTheCaughtAddress) {
    const StubTable stubs = MachineStubs();
    for (const std::uint32_t where : {PageAnywhere, PageBelowCode}) {
        for (const SiteCase& c : SiteCases()) {
            SCOPED_TRACE(std::string(c.name) + (where == PageAnywhere ? ", page anywhere" : ", page below the code"));
            SitePage page(where, c.instruction);
            const GameAddr site = page.Site();
            if (where == PageBelowCode) {
                ASSERT_LT(site, stubs[0].entry);
            }

            g_caught.clear();
            const MachineRegs plain = EnterSite(site, c.in);
            ASSERT_TRUE(g_caught.empty());

            TestCodeWriter writer;
            JumpRedirector redirector(writer, stubs);
            ASSERT_TRUE(redirector.Install(c.kind, site));
            const Stub& stub = stubs[static_cast<int>(c.kind)];
            const JumpBytes siteJump = MakeJump(stub.entry, site);
            EXPECT_EQ(0, std::memcmp(page.Bytes(), siteJump.data(), siteJump.size()));
            const JumpBytes back = MakeJump(site + c.instruction.size(), stub.jumpBack);
            EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(stub.jumpBack), back.data(), back.size()));
            if (c.instruction.size() == 6) {
                EXPECT_EQ(page.Bytes()[5], c.instruction[5]) << "the 6th byte stays";
            }

            for (int pass = 0; pass < 2; ++pass) {
                SCOPED_TRACE(pass == 0 ? "first pass" : "again after the same redirect is written twice");
                g_caught.clear();
                const MachineRegs redirected = EnterSite(site, c.in);
                ExpectSameRegs(redirected, plain);
                EXPECT_EQ(g_caught, std::vector<Caught>{c.caught(c.in)});
                ASSERT_TRUE(redirector.Install(c.kind, site));
            }
            EXPECT_EQ(writer.writes, 6);
        }
    }
}

// The whole road on the game's architecture: request, the game passing its sites through the
// real stubs, the scans with real pointers and routines, the published blocks.
TEST(Stubs, ScansRunFromTheSitesIntoPublishedBlocks) {
    const std::unique_ptr<GameArena> arena = MakeArena();
    GameFixture game(*arena);
    PlantSites(*arena);
    PluginRig rig(*arena);
    g_plugin = &rig.plugin;
    TestCodeWriter writer;
    JumpRedirector redirector(writer, MachineStubs());

    scan::THero hero;
    hero.Nick = "Brand";
    hero.HeroLevel = 3;
    hero.Skills = {{1, 7}};
    const GameAddr h = game.Hero(hero);
    const GameAddr heroList = game.List({game.HeroEntry(h)});
    const scan::TTown town{0, 2, "Ford", {3}, {}, {}, {4}};
    const GameAddr t = game.Town(town);
    const GameAddr townList = game.List({t});
    const std::vector<SiteCase> cases = SiteCases();
    tarvisk_test_day_counter = game.DayCounter(15);
    tarvisk_test_week_context = game.WeekContext(4, {5, 6});

    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.name);
        SitePage page(PageAnywhere, c.instruction);
        rig.Hook(scan::RequestCode(static_cast<scan::BlockKind>(c.kind)));
        ASSERT_TRUE(redirector.Install(c.kind, page.Site()));
        MachineRegs in = c.in;
        in.esi = heroList - 0x5C;
        in.edi = townList + 0x174;
        EnterSite(page.Site(), in);
    }
    g_plugin = nullptr;

    EXPECT_EQ(rig.Heroes(), scan::THeroArr{At(hero, h)});
    EXPECT_EQ(rig.Towns(), scan::TTownArr{At(town, t)});
    EXPECT_EQ(rig.Day(), 15);
    scan::TWeekArr weeks(100);
    weeks[0] = {4, 15};
    weeks[1] = {5, 21};
    weeks[2] = {6, 28};
    EXPECT_EQ(rig.Weeks(), weeks);
}

}  // namespace

}  // namespace tarvisk::plugin::test
