// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/LinkFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/ScanBlocks.h"

using namespace tarvisk::scan;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One frame of every type, in the order a link may write them.
Bytes EveryFrame() {
    THero hero;
    hero.Nick = "Scout";
    return Join(
        {HelloFrame(), WatchFrame({42, 10300}), TextFrame(LinkFrameType::PluginLoading, "C:\\P\\Plugin.dll"),
         CodeFrame(LinkFrameType::Requested, ScanCode::REQ_HERO), BlockFrame(BlockKind::Hero, EncodeHeroBlock({hero})),
         CodeFrame(LinkFrameType::ScanFailed, ScanCode::TOWN_FAILED), BlockFrame(BlockKind::Date, EncodeDateBlock(9)),
         TextFrame(LinkFrameType::Notice, ""), WatchDoneFrame()});
}

std::vector<LinkFrame> ReadAll(LinkFrameReader& reader) {
    std::vector<LinkFrame> frames;
    while (auto frame = reader.Next()) frames.push_back(std::move(*frame));
    return frames;
}

void ExpectEveryFrame(const std::vector<LinkFrame>& frames) {
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(FrameVersion(frames[0]), LinkFrameVersion);
    EXPECT_EQ(FrameWatch(frames[1]), (WatchEvent{42, 10300}));
    EXPECT_EQ(FrameText(frames[2]), "C:\\P\\Plugin.dll");
    EXPECT_EQ(FrameCode(frames[3]), ScanCode::REQ_HERO);
    EXPECT_EQ(BlockKindOfFrame(frames[4].Type), BlockKind::Hero);
    EXPECT_EQ(DecodeHeroBlock(frames[4].Payload)[0].Nick, "Scout");
    EXPECT_EQ(FrameCode(frames[5]), ScanCode::TOWN_FAILED);
    EXPECT_EQ(DecodeDateBlock(frames[6].Payload), 9);
    EXPECT_EQ(FrameText(frames[7]), "");
    EXPECT_EQ(frames[8].Type, LinkFrameType::WatchDone);
    EXPECT_FALSE(BlockKindOfFrame(frames[8].Type));
}

}  // namespace

TEST(LinkFrameReader, ReadsFramesHoweverTheBytesArrive) {
    const Bytes stream = EveryFrame();
    {
        SCOPED_TRACE("all at once");
        LinkFrameReader reader;
        reader.Feed(stream);
        ExpectEveryFrame(ReadAll(reader));
        EXPECT_EQ(reader.Pending(), 0u);
    }
    {
        SCOPED_TRACE("one byte at a time");
        LinkFrameReader reader;
        std::vector<LinkFrame> frames;
        for (const std::uint8_t byte : stream) {
            reader.Feed(Bytes{byte});
            for (auto more = ReadAll(reader); auto& frame : more) frames.push_back(std::move(frame));
        }
        ExpectEveryFrame(frames);
    }
    {
        SCOPED_TRACE("pieces of 7 bytes");
        LinkFrameReader reader;
        std::vector<LinkFrame> frames;
        for (std::size_t at = 0; at < stream.size(); at += 7) {
            reader.Feed(std::span(stream).subspan(at, std::min<std::size_t>(7, stream.size() - at)));
            for (auto more = ReadAll(reader); auto& frame : more) frames.push_back(std::move(frame));
        }
        ExpectEveryFrame(frames);
    }
}

TEST(LinkFrameReader, AHalfFrameWaitsForTheRest) {
    const Bytes frame = WatchFrame({1, -1});
    LinkFrameReader reader;
    reader.Feed(std::span(frame).first(frame.size() - 1));
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.Pending(), frame.size() - 1);
    reader.Feed(std::span(frame).last(1));
    EXPECT_EQ(FrameWatch(*reader.Next()), (WatchEvent{1, -1}));
}

TEST(LinkFrameReader, RefusesWhatIsNoFrameAfterHandingOutTheFramesBeforeIt) {
    Bytes oversized = EncodeLinkFrame(LinkFrameType::Notice, {});
    oversized[8] = 0xFF;   // size 0x000000FF...
    oversized[11] = 0x7F;  // ...made 0x7F0000FF, far above the limit
    Bytes negative = EncodeLinkFrame(LinkFrameType::Notice, {});
    negative[11] = 0x80;
    Bytes unknownType = EncodeLinkFrame(LinkFrameType::Notice, {});
    unknownType[4] = 99;
    const struct {
        const char* name;
        Bytes bad;
        const char* problem;
    } cases[] = {
        {"text instead of a frame", Bytes{'f', 'i', 'x', 'm', 'e', ':'}, "no frame marker"},
        {"a single wrong byte", Bytes{'X'}, "no frame marker"},
        {"oversized", oversized, "out of range"},
        {"negative size", negative, "out of range"},
        {"unknown type", unknownType, "unknown frame type 99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes good = WatchFrame({7, 10300});
        LinkFrameReader reader;
        reader.Feed(Join({good, c.bad}));
        EXPECT_EQ(FrameWatch(*reader.Next()), (WatchEvent{7, 10300}));
        try {
            reader.Next();
            ADD_FAILURE() << "no error";
        } catch (const LinkFrameError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("byte " + std::to_string(good.size())), std::string::npos)
                << error.what();
        }
        // Broken for good: later good frames are not read as if nothing happened.
        EXPECT_TRUE(reader.Broken());
        reader.Feed(good);
        EXPECT_THROW(reader.Next(), LinkFrameError);
    }
}

TEST(LinkFramePayloads, APayloadOfTheWrongFormIsRefused) {
    const auto frameOf = [](LinkFrameType type, Bytes payload) { return LinkFrame{type, std::move(payload)}; };
    EXPECT_THROW(FrameWatch(frameOf(LinkFrameType::Watch, {1, 0, 0, 0})), LinkFrameError);
    EXPECT_THROW(FrameWatch(frameOf(LinkFrameType::Watch, Bytes(12))), LinkFrameError);
    EXPECT_THROW(FrameCode(frameOf(LinkFrameType::Requested, {99, 0, 0, 0})), LinkFrameError);
    EXPECT_THROW(FrameText(frameOf(LinkFrameType::Notice, {5, 0, 0, 0, 'a'})), LinkFrameError);
    EXPECT_THROW(FrameVersion(frameOf(LinkFrameType::Watch, {1, 0, 0, 0})), LinkFrameError);
}

TEST(LinkCommands, LinesAndTheirCommands) {
    for (const LinkCommand command : {LinkCommand::Watch, LinkCommand::Refresh, LinkCommand::Stop, LinkCommand::Quit}) {
        std::string line = LinkCommandLine(command);
        ASSERT_EQ(line.back(), '\n');
        line.pop_back();
        EXPECT_EQ(ParseLinkCommand(line), command) << line;
        EXPECT_EQ(ParseLinkCommand(line + "\r"), command) << line;
    }
    EXPECT_EQ(LinkCommandLine(LinkCommand::Refresh), "refresh\n");
    EXPECT_FALSE(ParseLinkCommand("Refresh"));
    EXPECT_FALSE(ParseLinkCommand(""));
    EXPECT_FALSE(ParseLinkCommand("refresh now"));
}
