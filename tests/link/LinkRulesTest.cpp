// SPDX-License-Identifier: GPL-3.0-or-later
// The game watch and the scan receiver of the link program, over a simulated desktop: windows in
// Z order, game memory, plugin files, the loader and the game's answers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "protocol/GameVersion.h"
#include "protocol/LinkFrames.h"
#include "protocol/ScanBlocks.h"
#include "windows/link/CommandLines.h"
#include "windows/link/GameWatch.h"
#include "windows/link/ScanReceiver.h"

using namespace tarvisk::link;
using namespace tarvisk::scan;

namespace {

const std::string Folder = "C:\\Tarvisk\\";
const std::string PluginsPlugin = Folder + "Plugins\\Plugin.dll";
const std::string RootPlugin = Folder + "Plugin.dll";

struct FakeWindow {
    WindowId Id;
    std::string ClassName;
    std::uint32_t ProcessId;
};

class FakePlatform : public GamePlatform {
public:
    std::vector<FakeWindow> Windows;  // topmost first
    std::map<std::pair<std::uint32_t, std::uint64_t>, std::uint8_t> Memory;
    std::set<std::string> Files;
    std::map<std::string, std::vector<std::uint8_t>> Blocks;
    bool HookLoads = true;

    std::vector<std::pair<WindowId, std::string>> Hooks;  // SetHook calls
    std::vector<std::pair<WindowId, ScanCode>> Sent;
    int BlockReads = 0;
    // Runs inside a send, as the game's answers run nested inside the link's send.
    std::function<void(ScanCode)> WhileSending;

    void PutVersionText(std::uint32_t processId, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            Memory[{processId, GameVersionAddress + 2 * i}] = static_cast<std::uint8_t>(text[i]);
            Memory[{processId, GameVersionAddress + 2 * i + 1}] = 0;
        }
    }

    std::vector<WindowId> TopLevelWindows() override {
        std::vector<WindowId> ids;
        for (const FakeWindow& window : Windows) ids.push_back(window.Id);
        return ids;
    }
    std::string ClassName(WindowId window) override { return Find(window).ClassName; }
    std::uint32_t ProcessOf(WindowId window) override { return Find(window).ProcessId; }
    std::optional<std::uint8_t> ReadProcessByte(std::uint32_t processId, std::uint64_t address) override {
        const auto at = Memory.find({processId, address});
        if (at == Memory.end()) return std::nullopt;
        return at->second;
    }
    bool FileExists(const std::string& path) override { return Files.count(path) > 0; }
    bool SetHook(WindowId gameWindow, const std::string& pluginPath) override {
        Hooks.emplace_back(gameWindow, pluginPath);
        return HookLoads;
    }
    bool SendScan(WindowId window, ScanCode code) override {
        Sent.emplace_back(window, code);
        if (WhileSending) WhileSending(code);
        return true;
    }
    std::optional<std::vector<std::uint8_t>> ReadBlock(std::string_view name, std::size_t size) override {
        ++BlockReads;
        const auto at = Blocks.find(std::string(name));
        if (at == Blocks.end() || size > at->second.size()) return std::nullopt;
        return std::vector<std::uint8_t>(at->second.begin(), at->second.begin() + static_cast<std::ptrdiff_t>(size));
    }

private:
    const FakeWindow& Find(WindowId id) const {
        for (const FakeWindow& window : Windows)
            if (window.Id == id) return window;
        throw std::logic_error("no such window");
    }
};

// The frames as short lines, for comparing whole sequences.
class FrameLog : public FrameSink {
public:
    std::vector<std::string> Lines;
    std::vector<LinkFrame> Frames;

    void Emit(std::vector<std::uint8_t> frame) override {
        LinkFrameReader reader;
        reader.Feed(frame);
        LinkFrame decoded = *reader.Next();
        Lines.push_back(Describe(decoded));
        Frames.push_back(std::move(decoded));
    }

    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        lines.swap(Lines);
        return lines;
    }

private:
    static std::string Describe(const LinkFrame& frame) {
        switch (frame.Type) {
            case LinkFrameType::Watch: {
                const WatchEvent event = FrameWatch(frame);
                return "Watch " + std::to_string(event.ProcessId) + " " + std::to_string(event.GameVersion);
            }
            case LinkFrameType::WatchDone: return "WatchDone";
            case LinkFrameType::PluginLoading: return "PluginLoading " + FrameText(frame);
            case LinkFrameType::Notice: return "Notice";
            case LinkFrameType::Requested: return "Requested " + std::string(ScanCodeName(FrameCode(frame)));
            case LinkFrameType::ScanFailed: return "ScanFailed " + std::string(ScanCodeName(FrameCode(frame)));
            default: return std::string(BlockName(*BlockKindOfFrame(frame.Type)));
        }
    }
};

using Lines = std::vector<std::string>;

class LinkRulesTest : public ::testing::Test {
protected:
    LinkRulesTest() {
        platform.Windows = {{10, "Shell_TrayWnd", 1}, {20, "H5", 77}};
        platform.PutVersionText(77, "3.1");
        platform.Files = {PluginsPlugin};
    }

    std::vector<ScanCode> SentCodes() const {
        std::vector<ScanCode> codes;
        for (const auto& [window, code] : platform.Sent) codes.push_back(code);
        return codes;
    }

    FakePlatform platform;
    FrameLog frames;
    GameWatch watch{platform, frames, Folder};
    ScanReceiver receiver{platform, watch, frames};
};

const Lines FirstTickWithGame = {"Watch 77 10300",     "PluginLoading " + PluginsPlugin,
                                 "Requested REQ_HERO", "Requested REQ_TOWN",
                                 "Requested REQ_DATE", "WatchDone"};

}  // namespace

// ---- the watch ----

TEST_F(LinkRulesTest, TheFirstTickLoadsThePluginAndSendsTheThreeRequestsOnce) {
    watch.Start();
    EXPECT_EQ(frames.Take(), FirstTickWithGame);
    EXPECT_EQ(platform.Hooks, (std::vector<std::pair<WindowId, std::string>>{{20, PluginsPlugin}}));
    EXPECT_EQ(SentCodes(), (std::vector{ScanCode::REQ_HERO, ScanCode::REQ_TOWN, ScanCode::REQ_DATE}));
    for (const auto& [window, code] : platform.Sent) EXPECT_EQ(window, 20u);

    watch.Tick();
    EXPECT_EQ(frames.Take(), (Lines{"Watch 77 10300", "WatchDone"}));
    EXPECT_EQ(platform.Hooks.size(), 1u);
    EXPECT_EQ(platform.Sent.size(), 3u);
}

TEST_F(LinkRulesTest, TheTopmostWindowWhoseClassIsExactlyH5IsTheGame) {
    platform.Windows = {{5, "H5Editor", 50}, {6, "h5", 60}, {7, "H5", 70}, {8, "H5", 80}};
    watch.Start();
    EXPECT_EQ(watch.GameWindow(), 7u);
    EXPECT_EQ(watch.ProcessId(), 70u);
    ASSERT_EQ(platform.Hooks.size(), 1u);
    EXPECT_EQ(platform.Hooks[0].first, 7u);

    platform.Windows = {{5, "H5Editor", 50}, {6, " H5", 60}};
    watch.Tick();
    EXPECT_EQ(watch.GameWindow(), 0u);
    EXPECT_EQ(frames.Lines.back(), "WatchDone");
    EXPECT_EQ(frames.Lines[frames.Lines.size() - 2], "Watch 0 -1");
}

TEST_F(LinkRulesTest, TheVersionIsKnownOnlyWhenItsBytesSpell31) {
    const struct {
        const char* name;
        const char* text;  // nullptr: nothing readable
        std::int32_t version;
    } cases[] = {{"3.1", "3.1", KnownGameVersion},
                 {"another version", "3.0", UnknownGameVersion},
                 {"only two bytes readable", "3.", UnknownGameVersion},
                 {"unreadable", nullptr, UnknownGameVersion}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.Memory.clear();
        if (c.text) platform.PutVersionText(77, c.text);
        watch.Start();
        EXPECT_EQ(watch.GameVersion(), c.version);
        EXPECT_EQ(frames.Take().front(), "Watch 77 " + std::to_string(c.version));
    }
}

TEST_F(LinkRulesTest, ThePluginIsTakenFromPluginsFirstAndLookedForAgainOnEveryTick) {
    platform.Files = {};
    watch.Start();
    watch.Tick();
    EXPECT_EQ(frames.Take(), (Lines{"Watch 77 10300", "WatchDone", "Watch 77 10300", "WatchDone"}));
    EXPECT_TRUE(platform.Hooks.empty());
    EXPECT_TRUE(platform.Sent.empty());

    platform.Files = {RootPlugin};
    watch.Tick();
    ASSERT_EQ(platform.Hooks.size(), 1u);
    EXPECT_EQ(platform.Hooks[0].second, RootPlugin);

    // A new game with the plugin in both places: the one in "Plugins" is used.
    platform.Files = {RootPlugin, PluginsPlugin};
    platform.Windows = {};
    watch.Tick();
    platform.Windows = {{21, "H5", 78}};
    watch.Tick();
    ASSERT_EQ(platform.Hooks.size(), 2u);
    EXPECT_EQ(platform.Hooks[1], (std::pair<WindowId, std::string>{21, PluginsPlugin}));
}

TEST_F(LinkRulesTest, APluginThatDidNotLoadIsReportedAndNotLoadedAgain) {
    platform.HookLoads = false;
    watch.Start();
    watch.Tick();
    const Lines expected = {"Watch 77 10300",
                            "PluginLoading " + PluginsPlugin,
                            "Notice",
                            "Requested REQ_HERO",
                            "Requested REQ_TOWN",
                            "Requested REQ_DATE",
                            "WatchDone",
                            "Watch 77 10300",
                            "WatchDone"};
    EXPECT_EQ(frames.Take(), expected);
    EXPECT_EQ(platform.Hooks.size(), 1u);
}

TEST_F(LinkRulesTest, ANewGameAfterTheOldOneWentGetsThePluginAgain) {
    watch.Start();
    platform.Windows = {};
    watch.Tick();
    EXPECT_FALSE(watch.PluginLoaded());
    platform.Windows = {{30, "H5", 90}};
    frames.Take();
    watch.Tick();
    EXPECT_EQ(frames.Take(), (Lines{"Watch 90 -1", "PluginLoading " + PluginsPlugin, "Requested REQ_HERO",
                                    "Requested REQ_TOWN", "Requested REQ_DATE", "WatchDone"}));
    EXPECT_EQ(platform.Hooks.back().first, 30u);
    // The version of the last game found is kept while no game is found.
    platform.Windows = {};
    watch.Tick();
    EXPECT_EQ(watch.GameVersion(), -1);
}

TEST_F(LinkRulesTest, RefreshSendsTheThreeRequestsAgainWithoutLoadingThePluginAgain) {
    watch.Start();
    watch.Stop();
    watch.Tick();  // a stopped watch does not tick
    frames.Take();
    watch.Refresh();
    EXPECT_TRUE(watch.TimerOn());
    EXPECT_EQ(frames.Take(),
              (Lines{"Watch 77 10300", "Requested REQ_HERO", "Requested REQ_TOWN", "Requested REQ_DATE", "WatchDone"}));
    EXPECT_EQ(platform.Hooks.size(), 1u);
    EXPECT_EQ(platform.Sent.size(), 6u);
}

TEST_F(LinkRulesTest, AfterHeroFailedTheGameIsNeverAskedAgain) {
    // The plugin answers the hero request with HERO_FAILED while the request is being sent.
    platform.WhileSending = [&](ScanCode code) {
        if (code == ScanCode::REQ_HERO) receiver.OnScanMessage(static_cast<int>(ScanCode::HERO_FAILED), 0);
    };
    watch.Start();
    EXPECT_EQ(frames.Take(),
              (Lines{"Watch 77 10300", "PluginLoading " + PluginsPlugin, "Requested REQ_HERO", "ScanFailed HERO_FAILED",
                     "Requested REQ_TOWN", "Requested REQ_DATE", "WatchDone"}));
    watch.Tick();
    watch.Refresh();
    EXPECT_EQ(frames.Take(), (Lines{"Watch 77 10300", "WatchDone", "Watch 77 10300", "WatchDone"}));
    platform.Windows = {{30, "H5", 90}};
    watch.Tick();
    EXPECT_EQ(platform.Hooks.size(), 1u);
    EXPECT_EQ(platform.Sent.size(), 3u);
    EXPECT_TRUE(receiver.Received().HeroScanFailed());
}

// ---- the receiver ----

namespace {

THeroArr SomeHeroes() {
    THero hero;
    hero.Nick = "Scout";
    hero.Skills = {{1, 4}, {0, 9}};
    return {hero, THero{}};
}

}  // namespace

TEST_F(LinkRulesTest, AGoodBlockIsAcknowledgedThenForwardedAsItIs) {
    watch.Start();
    frames.Take();
    platform.Sent.clear();
    const auto heroes = EncodeHeroBlock(SomeHeroes());
    platform.Blocks["HeroScanMap"] = heroes;
    platform.Blocks["DateScanMap"] = EncodeDateBlock(30);

    receiver.OnScanMessage(static_cast<int>(ScanCode::DATE_READY), 4);
    EXPECT_TRUE(watch.TimerOn());
    receiver.OnScanMessage(static_cast<int>(ScanCode::HERO_READY), static_cast<std::int64_t>(heroes.size()));

    EXPECT_EQ(frames.Take(), (Lines{"DateScanMap", "HeroScanMap"}));
    EXPECT_EQ(frames.Frames.back().Payload, heroes);
    EXPECT_EQ(platform.Sent,
              (std::vector<std::pair<WindowId, ScanCode>>{{20, ScanCode::DATE_TAKEN}, {20, ScanCode::HERO_TAKEN}}));
    EXPECT_EQ(receiver.Received().Heroes(), SomeHeroes());
    // Heroes taken over stop the watch, as towns do; a date does not.
    EXPECT_FALSE(watch.TimerOn());
}

TEST_F(LinkRulesTest, ABlockThatCannotBeReadOrDecodedIsRefusedWithoutAcknowledgement) {
    const auto heroes = EncodeHeroBlock(SomeHeroes());
    const auto size = static_cast<std::int64_t>(heroes.size());
    auto leftover = heroes;
    leftover.push_back(0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> block;  // empty: no such block
        std::int64_t announced;
        bool read;  // whether the block is opened at all
    } cases[] = {
        {"truncated", heroes, size - 5, true},
        {"oversized: larger than the block", heroes, size + 4096, true},
        {"bytes after the last hero", leftover, size + 1, true},
        {"no such block", {}, size, true},
        {"negative size", heroes, -1, false},
        {"larger than any frame", heroes, std::int64_t{64} << 20, false},
        {"larger than an Int32", heroes, std::int64_t{1} << 32, false},
    };
    watch.Start();
    platform.Blocks["HeroScanMap"] = heroes;
    receiver.OnScanMessage(static_cast<int>(ScanCode::HERO_READY), size);
    watch.Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames.Take();
        platform.Sent.clear();
        platform.BlockReads = 0;
        platform.Blocks.erase("HeroScanMap");
        if (!c.block.empty()) platform.Blocks["HeroScanMap"] = c.block;

        receiver.OnScanMessage(static_cast<int>(ScanCode::HERO_READY), c.announced);

        EXPECT_EQ(frames.Take(), Lines{"Notice"});
        EXPECT_TRUE(platform.Sent.empty());
        EXPECT_EQ(platform.BlockReads, c.read ? 1 : 0);
        EXPECT_EQ(receiver.Received().Heroes(), SomeHeroes());
        EXPECT_TRUE(watch.TimerOn());
    }
    EXPECT_NE(FrameText(frames.Frames.back()).find("out of range"), std::string::npos);
}

TEST_F(LinkRulesTest, FailureCodesAreForwardedAndCodesForTheGameIgnored) {
    watch.Start();
    frames.Take();
    for (const ScanCode code : {ScanCode::TOWN_FAILED, ScanCode::DATE_FAILED, ScanCode::WEEK_FAILED})
        receiver.OnScanMessage(static_cast<int>(code), 0);
    for (const int other : {100, 102, 112, 114, 7777, -1}) receiver.OnScanMessage(other, 20);
    EXPECT_EQ(frames.Take(), (Lines{"ScanFailed TOWN_FAILED", "ScanFailed DATE_FAILED", "ScanFailed WEEK_FAILED"}));
    EXPECT_TRUE(receiver.Received().TownScanFailed());
    EXPECT_TRUE(receiver.Received().WeekScanFailed());
    EXPECT_EQ(platform.Sent.size(), 3u);  // only the first tick's requests
    // Towns and weeks failing does not stop the requests.
    watch.Refresh();
    EXPECT_EQ(platform.Sent.size(), 6u);
}

// The link's input is read on a thread of its own, which goes on after "quit" has ended the link's
// window and its main. A line read then is still answered, into an output that is still there.
TEST(CommandLines, ALineAfterQuitIsAnsweredIntoAnOutputThatOutlivesTheLinksMain) {
    std::vector<LinkCommand> posted;
    auto output = std::make_shared<FrameLog>();
    const std::weak_ptr<FrameLog> watched = output;
    CommandLines lines([&posted](LinkCommand command) { posted.push_back(command); }, output);

    lines.Line("refresh");
    lines.Line("quit");
    output.reset();  // main has returned
    lines.Line("watch ?");
    lines.End();  // the input ends

    EXPECT_EQ(posted, (std::vector<LinkCommand>{LinkCommand::Refresh, LinkCommand::Quit, LinkCommand::Quit}));
    ASSERT_FALSE(watched.expired());
    ASSERT_EQ(watched.lock()->Frames.size(), 1u);
    EXPECT_EQ(FrameText(watched.lock()->Frames[0]), "Unknown command: watch ?");
}
