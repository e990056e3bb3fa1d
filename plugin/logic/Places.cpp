// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/Places.h"

#include <algorithm>
#include <vector>

#include "plugin/logic/Text.h"

namespace tarvisk::plugin {

namespace {

constexpr std::uint8_t HeroSignature[] = {0xBD, 0x00, 0x00, 0x00, 0x80, 0x8B, 0x56, 0x5C, 0x8B, 0x0C, 0xBA, 0x3B,
                                          0xCB, 0x74, 0x15, 0x8B, 0x41, 0x04, 0x8B, 0x50, 0x04, 0x85, 0x6C, 0x0A,
                                          0x08, 0x8D, 0x44, 0x0A, 0x04, 0x75, 0x05, 0x8B, 0x01, 0xFF, 0x50, 0x38};
constexpr std::uint8_t TownSignature[] = {0x8B, 0x06, 0x6A, 0x01, 0x6A, 0x0E, 0x8B, 0xCE, 0xFF, 0x50, 0x1C,
                                          0x84, 0xC0, 0x74, 0x15, 0x8D, 0x8F, 0x8C, 0xFE, 0xFF, 0xFF};
constexpr std::uint8_t DateSignature[] = {0x8B, 0xF1, 0x8B, 0x4E, 0x18, 0x8B, 0x01, 0xFF, 0x90, 0xA8, 0x00, 0x00, 0x00};
constexpr std::uint8_t WeekSignature[] = {0x83, 0xEC, 0x28, 0x83, 0x7C, 0x24, 0x2C, 0x00,
                                          0x55, 0x8B, 0xE9, 0x89, 0x6C, 0x24, 0x04};

const Place Places[] = {
    {PlaceKind::Hero, "Detect Unknow version (Hero): ", "Failed detect hero", 0x994F4C, HeroSignature, 0},
    {PlaceKind::Town, "Detect Unknow version (Town): ", "Failed detect town", 0x9A24C5, TownSignature, 15},
    {PlaceKind::Date, "Detect Unknow version (Date): ", "Failed detect date", 0x6082FD, DateSignature, 7},
    {PlaceKind::Week, "Detect Unknow version (Week): ", "Failed detect week", 0x508E20, WeekSignature, 0},
};

constexpr GameAddr PageSize = 4096;
constexpr std::uint64_t AddressSpaceEnd = std::uint64_t{1} << 32;

}  // namespace

const Place& PlaceOf(PlaceKind kind) { return Places[static_cast<int>(kind)]; }

std::int32_t VersionTest(const GameMemory& memory) {
    std::string text;
    for (const GameAddr at : VersionTextBytes) {
        char byte = 0;
        if (!memory.Read(at, &byte, 1)) return UnknownVersion;
        text += byte;
    }
    return text == "3.1" ? KnownVersion : UnknownVersion;
}

std::optional<GameAddr> FindSignature(const GameMemory& memory, GameAddr from,
                                      std::span<const std::uint8_t> signature) {
    if (signature.empty()) return std::nullopt;
    memory.ForgetLayout();
    const std::uint64_t lastPosition = std::uint64_t{from} + SearchDistance;
    const std::uint64_t end = std::min(lastPosition + signature.size(), AddressSpaceEnd);

    // `window` holds the readable bytes from `windowStart` on; an unreadable page empties it, so
    // no match is ever assembled across a hole.
    std::vector<std::uint8_t> window;
    std::uint64_t windowStart = from;
    for (std::uint64_t at = from; at < end;) {
        const std::uint64_t next = std::min((at / PageSize + 1) * PageSize, end);
        const std::size_t size = static_cast<std::size_t>(next - at);
        const std::size_t kept = window.size();
        window.resize(kept + size);
        if (!memory.Read(static_cast<GameAddr>(at), window.data() + kept, size)) {
            window.clear();
            windowStart = next;
            at = next;
            continue;
        }
        const auto match = std::search(window.begin(), window.end(), signature.begin(), signature.end());
        if (match != window.end()) {
            const std::uint64_t position = windowStart + (match - window.begin());
            if (position > lastPosition) return std::nullopt;
            return static_cast<GameAddr>(position);
        }
        // Keep the tail a match may still start in.
        const std::size_t keep = std::min(window.size(), signature.size() - 1);
        window.erase(window.begin(), window.end() - static_cast<std::ptrdiff_t>(keep));
        windowStart = next - keep;
        at = next;
    }
    return std::nullopt;
}

bool SignatureAt(const GameMemory& memory, const Place& place, GameAddr address) {
    std::vector<std::uint8_t> bytes(place.signature.size());
    const GameAddr start = address - static_cast<GameAddr>(place.offsetInMatch);
    return memory.Read(start, bytes.data(), bytes.size()) &&
           std::equal(bytes.begin(), bytes.end(), place.signature.begin());
}

void PlaceResolver::SetGame(std::int32_t versionCode, GameAddr moduleBase) {
    versionCode_ = versionCode;
    moduleBase_ = moduleBase;
}

std::optional<GameAddr> PlaceResolver::Resolve(PlaceKind kind) {
    Outcome& outcome = outcomes_[static_cast<int>(kind)];
    if (outcome.decided) return outcome.address;
    const Place& place = PlaceOf(kind);
    if (versionCode_ == KnownVersion && SignatureAt(memory_, place, place.knownAddress))
        outcome.address = place.knownAddress;
    else outcome.address = Search(place);
    outcome.decided = true;
    if (!outcome.address) reportFailure_(kind);
    return outcome.address;
}

std::optional<GameAddr> PlaceResolver::Search(const Place& place) {
    const std::optional<GameAddr> match = FindSignature(memory_, moduleBase_, place.signature);
    if (!match) {
        log_(place.failedLog);
        return std::nullopt;
    }
    const GameAddr address = *match + static_cast<GameAddr>(place.offsetInMatch);
    log_(place.foundLog + Hex8(address));
    return address;
}

}  // namespace tarvisk::plugin
