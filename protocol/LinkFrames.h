// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game link process and the window say to each other. The link writes frames on its
// standard output; the window writes command lines on the link's standard input. Both programs
// compile this one definition, and it makes no OS calls.
//
// A frame is the marker "TvLk", an Int32 type, an Int32 payload size and the payload, all in the
// little-endian form of the scan stream. A block frame's payload is a scan block exactly as the
// plugin published it (the link has decoded it once before forwarding it, and the window decodes
// it again with the same reader); the other frames carry small events written with the stream's
// Int32 and Str.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ScanMessage.h"

namespace tarvisk::scan {

// Raised for a frame stream that holds something other than frames, and for an event frame
// whose payload does not have the form of its type. what() names the byte offset in the stream.
class LinkFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::array<std::uint8_t, 4> LinkFrameMarker = {'T', 'v', 'L', 'k'};
inline constexpr std::size_t LinkFrameHeaderSize = 12;
// No block the game can publish comes near this; a size above it means the stream is broken.
inline constexpr std::size_t MaxLinkFramePayload = 16u << 20;
// The form of the frames; the link's first frame (Hello) carries it.
inline constexpr std::int32_t LinkFrameVersion = 1;

enum class LinkFrameType : std::int32_t {
    // Payload: the block of that kind (HeroBlock = 1 + BlockKind::Hero, and so on).
    HeroBlock = 1,
    TownBlock = 2,
    DateBlock = 3,
    WeekBlock = 4,
    // Int32 LinkFrameVersion: the first frame of every link process.
    Hello = 16,
    // Int32 game process id (0: no game window), Int32 game version code: a tick of the game
    // watch has looked for the game. The link then loads the plugin and sends its requests, or
    // resets, and ends the tick with WatchDone.
    Watch = 17,
    WatchDone = 18,  // empty
    // Str plugin path: the game is about to be asked to load the plugin.
    PluginLoading = 19,
    // Int32 ScanCode: a request sent to the game window.
    Requested = 20,
    // Int32 ScanCode: a failure code received from the plugin.
    ScanFailed = 21,
    // Str: something the link refused or could not do (a bad block, a plugin that did not load).
    Notice = 22,
};

struct LinkFrame {
    LinkFrameType Type = LinkFrameType::Notice;
    std::vector<std::uint8_t> Payload;
};

// The payload of a Watch frame.
struct WatchEvent {
    std::int32_t ProcessId = 0;     // 0 when no game window was found
    std::int32_t GameVersion = -1;  // the version code read from the game (-1 unknown)
    bool operator==(const WatchEvent&) const = default;
};

// ---- writing (the link) ----

std::vector<std::uint8_t> EncodeLinkFrame(LinkFrameType type, std::span<const std::uint8_t> payload);
std::vector<std::uint8_t> BlockFrame(BlockKind kind, std::span<const std::uint8_t> block);
std::vector<std::uint8_t> HelloFrame();
std::vector<std::uint8_t> WatchFrame(const WatchEvent& event);
std::vector<std::uint8_t> WatchDoneFrame();
std::vector<std::uint8_t> CodeFrame(LinkFrameType type, ScanCode code);          // Requested, ScanFailed
std::vector<std::uint8_t> TextFrame(LinkFrameType type, std::string_view text);  // PluginLoading, Notice

// ---- reading (the window) ----

// Cuts the link's output into frames, however the bytes arrive: a frame may come in many pieces
// and one piece may hold many frames.
class LinkFrameReader {
public:
    void Feed(std::span<const std::uint8_t> bytes);

    // The next whole frame, or nothing until more bytes arrive. Raises LinkFrameError when the
    // stream holds something that is no frame (a wrong marker, an unknown type, a size above
    // MaxLinkFramePayload). Every frame before that point has been handed out by then; the
    // reader stays broken and raises the same error on every later call.
    std::optional<LinkFrame> Next();

    bool Broken() const { return !broken_.empty(); }
    // Bytes received but not yet handed out as frames.
    std::size_t Pending() const { return buffer_.size() - start_; }

private:
    [[noreturn]] void Break(std::string problem);

    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;           // first byte not yet handed out
    std::uint64_t streamOffset_ = 0;  // stream position of buffer_[start_]
    std::string broken_;
};

// The kind of a block frame; nothing for the other types.
std::optional<BlockKind> BlockKindOfFrame(LinkFrameType type);

// Payload readers; each raises LinkFrameError when the payload does not have the type's form.
std::int32_t FrameVersion(const LinkFrame& frame);  // Hello
WatchEvent FrameWatch(const LinkFrame& frame);
ScanCode FrameCode(const LinkFrame& frame);     // Requested, ScanFailed
std::string FrameText(const LinkFrame& frame);  // PluginLoading, Notice

// ---- commands (window to link, one per line) ----

enum class LinkCommand {
    Watch,    // start the game watch: a tick at once, then one a tick interval
    Refresh,  // ask the game again: the three requests are sent anew (the plugin stays loaded)
    Stop,     // stop the game watch
    Quit,     // end the link (so does the end of its input)
};

// The line for a command, with its line end: "watch\n", "refresh\n", "stop\n", "quit\n".
std::string LinkCommandLine(LinkCommand command);
// The command of a line (without its line end; a trailing CR is ignored); nothing for others.
std::optional<LinkCommand> ParseLinkCommand(std::string_view line);

}  // namespace tarvisk::scan
