// SPDX-License-Identifier: GPL-3.0-or-later
// The jump bytes and the order a redirect is written in (the machine tests run the real stubs).

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "plugin/logic/Redirects.h"

namespace tarvisk::plugin::test {

namespace {

TEST(MakeJump, DisplacementIsTargetMinusSiteMinusFiveInLittleEndian) {
    struct Case {
        const char* name;
        std::uint64_t target, at;
        JumpBytes expected;
    };
    const Case cases[] = {
        {"forward", 0x5000, 0x1000, {0xE9, 0xFB, 0x3F, 0x00, 0x00}},
        {"to the next instruction", 0x1005, 0x1000, {0xE9, 0x00, 0x00, 0x00, 0x00}},
        {"target below the site", 0x1000, 0x5000, {0xE9, 0xFB, 0xBF, 0xFF, 0xFF}},
        {"onto itself", 0x1000, 0x1000, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF}},
        {"across the 2 GiB line", 0x10001000, 0x90000000, {0xE9, 0xFB, 0x0F, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeJump(c.target, c.at), c.expected);
    }
}

class RecordingWriter : public CodeWriter {
public:
    bool WriteJump(std::uint64_t at, const JumpBytes& jump) override {
        writes.emplace_back(at, jump);
        return writes.size() != refuseWrite;
    }
    std::vector<std::pair<std::uint64_t, JumpBytes>> writes;
    std::size_t refuseWrite = 0;  // 1-based number of the write that fails
};

const StubTable Stubs = {Stub{0x7000, 0x7040}, Stub{0x7100, 0x7140}, Stub{0x7200, 0x7240}};

TEST(JumpRedirector, WritesTheJumpBackBeforeTheSitesJump) {
    struct Case {
        PlaceKind kind;
        GameAddr site;
        std::uint64_t behindSite;
    };
    for (const Case& c : {Case{PlaceKind::Hero, 0x994F4C, 0x994F51}, Case{PlaceKind::Town, 0x9A24C5, 0x9A24CB},
                          Case{PlaceKind::Date, 0x6082FD, 0x608303}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RecordingWriter writer;
        JumpRedirector redirector(writer, Stubs);
        const Stub& stub = Stubs[static_cast<int>(c.kind)];
        EXPECT_TRUE(redirector.Install(c.kind, c.site));
        ASSERT_EQ(writer.writes.size(), 2u);
        EXPECT_EQ(writer.writes[0], std::make_pair(stub.jumpBack, MakeJump(c.behindSite, stub.jumpBack)));
        EXPECT_EQ(writer.writes[1], std::make_pair(std::uint64_t{c.site}, MakeJump(stub.entry, c.site)));
    }
}

TEST(JumpRedirector, NoSiteJumpWithoutAJumpBack) {
    RecordingWriter writer;
    writer.refuseWrite = 1;
    JumpRedirector redirector(writer, Stubs);
    EXPECT_FALSE(redirector.Install(PlaceKind::Hero, 0x994F4C));
    EXPECT_EQ(writer.writes.size(), 1u);
    EXPECT_FALSE(redirector.Install(PlaceKind::Week, 0x508E20)) << "the week routine is called, not redirected";
}

}  // namespace

}  // namespace tarvisk::plugin::test
