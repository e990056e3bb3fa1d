// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugin/logic/ScanPlugin.h"

#include <limits>

#include "plugin/logic/DateScanner.h"
#include "plugin/logic/HeroScanner.h"
#include "plugin/logic/TownScanner.h"
#include "protocol/ScanBlocks.h"

namespace tarvisk::plugin {

namespace {

using scan::BlockKind;
using scan::ScanCode;

// Each place belongs to the kind of the same number.
BlockKind KindOf(PlaceKind place) { return static_cast<BlockKind>(static_cast<int>(place)); }

}  // namespace

ScanPlugin::ScanPlugin(const PluginParts& parts)
    : parts_(parts),
      places_(
          parts.memory,
          [this](PlaceKind kind) { parts_.channel.Send(replyWindow_, scan::FailedCode(KindOf(kind)), 0); },
          [this](const std::string& text) { parts_.log.Log(SearchLogFile, text); }) {}

void ScanPlugin::Start(GameAddr moduleBase) {
    places_.SetGame(VersionTest(parts_.memory), moduleBase);
    replyWindow_ = 0;
    done_ = {};
    heroList_ = townList_ = dayCounter_ = weekContext_ = NoAddr;
    gameDay_ = 0;
    weeks_.clear();
}

void ScanPlugin::OnScanMessage(std::int64_t wParam, std::intptr_t lParam) {
    const std::optional<ScanCode> code = scan::ToScanCode(wParam);
    if (!code) return;
    switch (*code) {
        case ScanCode::REQ_HERO:
        case ScanCode::REQ_TOWN:
        case ScanCode::REQ_DATE:
        case ScanCode::REQ_WEEK: Request(scan::KindOfCode(*code), lParam); break;
        case ScanCode::HERO_TAKEN:
        case ScanCode::TOWN_TAKEN:
        case ScanCode::DATE_TAKEN:
        case ScanCode::WEEK_TAKEN: parts_.channel.ReleaseBlock(scan::KindOfCode(*code)); break;
        default:  // ready and failure codes are the program's
            break;
    }
}

void ScanPlugin::Request(BlockKind kind, std::intptr_t replyWindow) {
    // The window first: a failed place search reports to it from inside the redirect.
    replyWindow_ = static_cast<WindowId>(replyWindow);
    if (kind != BlockKind::Week) InstallRedirect(static_cast<PlaceKind>(kind));
    Done(kind) = false;
    if (kind == BlockKind::Date) Done(BlockKind::Week) = false;
}

void ScanPlugin::InstallRedirect(PlaceKind kind) {
    if (const std::optional<GameAddr> site = places_.Resolve(kind)) parts_.redirector.Install(kind, *site);
}

void ScanPlugin::OnHeroSite(GameAddr heroList) {
    heroList_ = heroList;
    ScanHeroes();
}

void ScanPlugin::OnTownSite(GameAddr townList) {
    townList_ = townList;
    ScanTowns();
}

void ScanPlugin::OnDateSite(GameAddr dayCounter, GameAddr weekContext) {
    dayCounter_ = dayCounter;
    weekContext_ = weekContext;
    ScanDate();
}

void ScanPlugin::ScanHeroes() {
    if (Done(BlockKind::Hero) || heroList_ == NoAddr) return;
    Trace("=== BEGIN HeroScan ===");
    GameReader reader(parts_.memory);
    if (PublishRecords(BlockKind::Hero, ReadHeroes(reader, parts_.calls, heroList_), scan::HeroBlockSize,
                       scan::WriteHeroBlock))
        Trace("=== END HeroScan ===");
}

void ScanPlugin::ScanTowns() {
    if (Done(BlockKind::Town) || townList_ == NoAddr) return;
    Trace("=== BEGIN TownScan ===");
    GameReader reader(parts_.memory);
    if (PublishRecords(BlockKind::Town, ReadTowns(reader, parts_.calls, parts_.log, townList_), scan::TownBlockSize,
                       scan::WriteTownBlock))
        Trace("=== END TownScan ===");
}

template <typename Records>
bool ScanPlugin::PublishRecords(BlockKind kind, const std::optional<Records>& records,
                                std::int64_t (*size)(const Records&),
                                bool (*write)(std::span<std::uint8_t>, const Records&)) {
    if (records && records->empty()) return false;  // stays armed: the next pass of the site tries again
    if (!records) {
        Done(kind) = true;
        Trace("Unreadable game data: nothing published");
        return false;
    }
    Publish(kind, size(*records), [&](std::span<std::uint8_t> view) { return write(view, *records); });
    return true;
}

void ScanPlugin::ScanDate() {
    if (Done(BlockKind::Date) || dayCounter_ == NoAddr) return;
    Trace("=== BEGIN DateScan ===");
    GameReader reader(parts_.memory);
    const std::optional<std::int32_t> day = ReadGameDay(reader, dayCounter_);
    if (!day) {
        Done(BlockKind::Date) = true;
        Trace("Unreadable game day: nothing published");
        return;
    }
    gameDay_ = *day;
    Publish(BlockKind::Date, scan::DateBlockSize(),
            [&](std::span<std::uint8_t> view) { return scan::WriteDateBlock(view, gameDay_); });
    Trace("=== Week ===");
    if (Done(BlockKind::Week) || weekContext_ == NoAddr) return;
    ScanWeeks();
    Trace("=== END DateScan ===");
}

void ScanPlugin::ScanWeeks() {
    weeks_.resize(WeekTableSize);
    if (const std::optional<GameAddr> routine = places_.Resolve(PlaceKind::Week)) {
        GameReader reader(parts_.memory);
        if (!ReadWeeks(reader, parts_.calls, *routine, weekContext_, gameDay_, weeks_)) {
            Done(BlockKind::Week) = true;
            Trace("Unreadable game data: nothing published");
            return;
        }
    }
    Publish(BlockKind::Week, scan::WeekBlockSize(weeks_),
            [&](std::span<std::uint8_t> view) { return scan::WriteWeekBlock(view, weeks_); });
}

template <typename Write>
void ScanPlugin::Publish(BlockKind kind, std::int64_t size, Write write) {
    Done(kind) = true;
    if (size > std::numeric_limits<std::int32_t>::max()) return;
    // A block the program never took is dropped now: the name must be free for the new one.
    parts_.channel.ReleaseBlock(kind);
    const std::span<std::uint8_t> view = parts_.channel.CreateBlock(kind, static_cast<std::size_t>(size));
    if (view.empty()) return;
    if (!write(view)) {
        parts_.channel.ReleaseBlock(kind);
        return;
    }
    parts_.channel.Send(replyWindow_, scan::ReadyCode(kind), static_cast<std::intptr_t>(size));
}

void ScanPlugin::Trace(const char* text) {
    if (parts_.log.On()) parts_.log.Trace(text);
}

}  // namespace tarvisk::plugin
