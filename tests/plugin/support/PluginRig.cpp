// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plugin/support/PluginRig.h"

#include <stdexcept>

namespace tarvisk::plugin::test {

std::span<std::uint8_t> RecordingChannel::CreateBlock(scan::BlockKind kind, std::size_t size) {
    if (failCreate) return {};
    if (held_[Index(kind)]) throw std::logic_error("a block was created while its name was still held");
    return held_[Index(kind)].emplace(size);
}

void RecordingChannel::ReleaseBlock(scan::BlockKind kind) { held_[Index(kind)].reset(); }

void RecordingChannel::Send(WindowId window, scan::ScanCode code, std::intptr_t lParam) {
    sent.push_back({window, code, lParam});
    const scan::BlockKind kind = scan::KindOfCode(code);
    if (code == scan::ReadyCode(kind)) {
        if (!held_[Index(kind)] || held_[Index(kind)]->size() != static_cast<std::size_t>(lParam))
            throw std::logic_error("a ready code announced a block that is not there");
        published_[Index(kind)] = held_[Index(kind)];
    }
}

std::optional<std::vector<std::uint8_t>> RecordingChannel::LastPublished(scan::BlockKind kind) const {
    return published_[Index(kind)];
}

namespace {

std::vector<std::uint8_t> Published(const RecordingChannel& channel, scan::BlockKind kind) {
    const auto block = channel.LastPublished(kind);
    if (!block) throw std::logic_error("nothing of this kind was published");
    return *block;
}

}  // namespace

scan::THeroArr PluginRig::Heroes() const { return scan::DecodeHeroBlock(Published(channel, scan::BlockKind::Hero)); }

scan::TTownArr PluginRig::Towns() const { return scan::DecodeTownBlock(Published(channel, scan::BlockKind::Town)); }

std::int32_t PluginRig::Day() const { return scan::DecodeDateBlock(Published(channel, scan::BlockKind::Date)); }

scan::TWeekArr PluginRig::Weeks() const { return scan::DecodeWeekBlock(Published(channel, scan::BlockKind::Week)); }

std::vector<scan::ScanCode> PluginRig::Ready() const {
    std::vector<scan::ScanCode> codes;
    for (const SentMessage& message : channel.sent)
        if (message.code == scan::ReadyCode(scan::KindOfCode(message.code))) codes.push_back(message.code);
    return codes;
}

PlantedSites PlantSites(GameArena& arena) {
    auto site = [&arena](PlaceKind kind) {
        const Place& place = PlaceOf(kind);
        return arena.PlaceInModule(place.signature) + static_cast<GameAddr>(place.offsetInMatch);
    };
    PlantedSites sites;
    sites.hero = site(PlaceKind::Hero);
    sites.town = site(PlaceKind::Town);
    sites.date = site(PlaceKind::Date);
    return sites;
}

}  // namespace tarvisk::plugin::test
