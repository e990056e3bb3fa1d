// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/LinkFrames.h"

#include <algorithm>

#include "protocol/ScanStream.h"

namespace tarvisk::scan {

namespace {

constexpr std::size_t IntBytes = 4;

std::int32_t ReadInt(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
    return static_cast<std::int32_t>(value);
}

bool KnownType(std::int32_t type) {
    switch (static_cast<LinkFrameType>(type)) {
        case LinkFrameType::HeroBlock:
        case LinkFrameType::TownBlock:
        case LinkFrameType::DateBlock:
        case LinkFrameType::WeekBlock:
        case LinkFrameType::Hello:
        case LinkFrameType::Watch:
        case LinkFrameType::WatchDone:
        case LinkFrameType::PluginLoading:
        case LinkFrameType::Requested:
        case LinkFrameType::ScanFailed:
        case LinkFrameType::Notice: return true;
    }
    return false;
}

std::string TypeName(LinkFrameType type) {
    switch (type) {
        case LinkFrameType::HeroBlock: return "HeroBlock";
        case LinkFrameType::TownBlock: return "TownBlock";
        case LinkFrameType::DateBlock: return "DateBlock";
        case LinkFrameType::WeekBlock: return "WeekBlock";
        case LinkFrameType::Hello: return "Hello";
        case LinkFrameType::Watch: return "Watch";
        case LinkFrameType::WatchDone: return "WatchDone";
        case LinkFrameType::PluginLoading: return "PluginLoading";
        case LinkFrameType::Requested: return "Requested";
        case LinkFrameType::ScanFailed: return "ScanFailed";
        case LinkFrameType::Notice: return "Notice";
    }
    return "frame " + std::to_string(static_cast<std::int32_t>(type));
}

// A payload written with the scan stream's writer into a buffer of exactly `size` bytes.
template <typename PutPayload>
std::vector<std::uint8_t> Frame(LinkFrameType type, std::size_t size, PutPayload putPayload) {
    std::vector<std::uint8_t> payload(size);
    ScanWriter writer(payload);
    putPayload(writer);
    return EncodeLinkFrame(type, payload);
}

// Reads a whole event payload with `getPayload`; a payload of another form is a LinkFrameError.
template <typename GetPayload>
auto ReadPayload(const LinkFrame& frame, LinkFrameType expected, GetPayload getPayload) {
    const std::string name = "link frame " + TypeName(frame.Type);
    if (frame.Type != expected) throw LinkFrameError(name + ": not a " + TypeName(expected) + " frame");
    try {
        ScanReader reader(frame.Payload, name);
        auto value = getPayload(reader);
        if (!reader.AtEnd()) reader.Fail(reader.Position(), "bytes left over after the payload");
        return value;
    } catch (const ScanDecodeError& error) {
        throw LinkFrameError(error.what());
    }
}

}  // namespace

// ---- writing ----

std::vector<std::uint8_t> EncodeLinkFrame(LinkFrameType type, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> frame(LinkFrameHeaderSize + payload.size());
    std::copy(LinkFrameMarker.begin(), LinkFrameMarker.end(), frame.begin());
    ScanWriter header(std::span<std::uint8_t>(frame).subspan(LinkFrameMarker.size(), 2 * IntBytes));
    header.PutInt(static_cast<std::int32_t>(type));
    header.PutCount(payload.size());
    std::copy(payload.begin(), payload.end(), frame.begin() + LinkFrameHeaderSize);
    return frame;
}

std::vector<std::uint8_t> BlockFrame(BlockKind kind, std::span<const std::uint8_t> block) {
    return EncodeLinkFrame(static_cast<LinkFrameType>(1 + static_cast<std::int32_t>(kind)), block);
}

std::vector<std::uint8_t> HelloFrame() {
    return Frame(LinkFrameType::Hello, IntBytes, [](ScanWriter& w) { w.PutInt(LinkFrameVersion); });
}

std::vector<std::uint8_t> WatchFrame(const WatchEvent& event) {
    return Frame(LinkFrameType::Watch, 2 * IntBytes, [&](ScanWriter& w) {
        w.PutInt(event.ProcessId);
        w.PutInt(event.GameVersion);
    });
}

std::vector<std::uint8_t> WatchDoneFrame() { return EncodeLinkFrame(LinkFrameType::WatchDone, {}); }

std::vector<std::uint8_t> CodeFrame(LinkFrameType type, ScanCode code) {
    return Frame(type, IntBytes, [&](ScanWriter& w) { w.PutInt(static_cast<std::int32_t>(code)); });
}

std::vector<std::uint8_t> TextFrame(LinkFrameType type, std::string_view text) {
    return Frame(type, IntBytes + text.size(), [&](ScanWriter& w) { w.PutStr(text); });
}

// ---- reading ----

void LinkFrameReader::Feed(std::span<const std::uint8_t> bytes) {
    if (Broken()) return;
    // Drop what was handed out before growing, so the buffer holds about one frame.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void LinkFrameReader::Break(std::string problem) {
    broken_ = "link output, byte " + std::to_string(streamOffset_) + ": " + std::move(problem);
    throw LinkFrameError(broken_);
}

std::optional<LinkFrame> LinkFrameReader::Next() {
    if (Broken()) throw LinkFrameError(broken_);
    const std::uint8_t* at = buffer_.data() + start_;
    const std::size_t available = Pending();
    // A wrong marker is refused as soon as its first bytes are in, not only once a whole
    // header has arrived.
    const std::size_t markerBytes = std::min(available, LinkFrameMarker.size());
    if (!std::equal(at, at + markerBytes, LinkFrameMarker.begin())) Break("no frame marker");
    if (available < LinkFrameHeaderSize) return std::nullopt;

    const std::int32_t type = ReadInt(at + 4);
    const std::int32_t size = ReadInt(at + 8);
    if (!KnownType(type)) Break("unknown frame type " + std::to_string(type));
    if (size < 0 || static_cast<std::size_t>(size) > MaxLinkFramePayload)
        Break("frame size " + std::to_string(size) + " is out of range");
    if (available < LinkFrameHeaderSize + static_cast<std::size_t>(size)) return std::nullopt;

    LinkFrame frame;
    frame.Type = static_cast<LinkFrameType>(type);
    frame.Payload.assign(at + LinkFrameHeaderSize, at + LinkFrameHeaderSize + size);
    start_ += LinkFrameHeaderSize + static_cast<std::size_t>(size);
    streamOffset_ += LinkFrameHeaderSize + static_cast<std::size_t>(size);
    return frame;
}

std::optional<BlockKind> BlockKindOfFrame(LinkFrameType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value < static_cast<std::int32_t>(LinkFrameType::HeroBlock) ||
        value > static_cast<std::int32_t>(LinkFrameType::WeekBlock))
        return std::nullopt;
    return static_cast<BlockKind>(value - 1);
}

std::int32_t FrameVersion(const LinkFrame& frame) {
    return ReadPayload(frame, LinkFrameType::Hello, [](ScanReader& r) { return r.GetInt(); });
}

WatchEvent FrameWatch(const LinkFrame& frame) {
    return ReadPayload(frame, LinkFrameType::Watch, [](ScanReader& r) {
        WatchEvent event;
        event.ProcessId = r.GetInt();
        event.GameVersion = r.GetInt();
        return event;
    });
}

ScanCode FrameCode(const LinkFrame& frame) {
    const LinkFrameType expected =
        frame.Type == LinkFrameType::ScanFailed ? LinkFrameType::ScanFailed : LinkFrameType::Requested;
    return ReadPayload(frame, expected, [](ScanReader& r) {
        const std::size_t offset = r.Position();
        const auto code = ToScanCode(r.GetInt());
        if (!code) r.Fail(offset, "not a scan code");
        return *code;
    });
}

std::string FrameText(const LinkFrame& frame) {
    const LinkFrameType expected =
        frame.Type == LinkFrameType::PluginLoading ? LinkFrameType::PluginLoading : LinkFrameType::Notice;
    return ReadPayload(frame, expected, [](ScanReader& r) { return r.GetStr(); });
}

// ---- commands ----

namespace {

struct CommandName {
    LinkCommand Command;
    std::string_view Text;
};

constexpr CommandName CommandNames[] = {
    {LinkCommand::Watch, "watch"},
    {LinkCommand::Refresh, "refresh"},
    {LinkCommand::Stop, "stop"},
    {LinkCommand::Quit, "quit"},
};

}  // namespace

std::string LinkCommandLine(LinkCommand command) {
    for (const CommandName& name : CommandNames)
        if (name.Command == command) return std::string(name.Text) + "\n";
    return {};
}

std::optional<LinkCommand> ParseLinkCommand(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (const CommandName& name : CommandNames)
        if (name.Text == line) return name.Command;
    return std::nullopt;
}

}  // namespace tarvisk::scan
