// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocol/ScanMessage.h"

namespace tarvisk::scan {

namespace {

constexpr std::int32_t FirstCode = 100;
constexpr std::int32_t LastCode = 115;
constexpr std::int32_t CodesPerKind = 4;

enum class Step : std::int32_t { Request = 0, Ready = 1, Taken = 2, Failed = 3 };

ScanCode CodeOf(BlockKind kind, Step step) {
    return static_cast<ScanCode>(FirstCode + static_cast<std::int32_t>(kind) * CodesPerKind +
                                 static_cast<std::int32_t>(step));
}

}  // namespace

std::optional<ScanCode> ToScanCode(std::int64_t wparam) {
    if (wparam < FirstCode || wparam > LastCode) return std::nullopt;
    return static_cast<ScanCode>(wparam);
}

std::string_view ScanCodeName(ScanCode code) {
    static constexpr std::string_view Names[] = {
        "REQ_HERO", "HERO_READY", "HERO_TAKEN", "HERO_FAILED", "REQ_TOWN", "TOWN_READY", "TOWN_TAKEN", "TOWN_FAILED",
        "REQ_DATE", "DATE_READY", "DATE_TAKEN", "DATE_FAILED", "REQ_WEEK", "WEEK_READY", "WEEK_TAKEN", "WEEK_FAILED",
    };
    const auto value = static_cast<std::int32_t>(code);
    if (value < FirstCode || value > LastCode) return {};
    return Names[value - FirstCode];
}

std::string_view BlockName(BlockKind kind) {
    switch (kind) {
        case BlockKind::Hero: return "HeroScanMap";
        case BlockKind::Town: return "TownScanMap";
        case BlockKind::Date: return "DateScanMap";
        case BlockKind::Week: return "WeekScanMap";
    }
    return {};
}

ScanCode RequestCode(BlockKind kind) { return CodeOf(kind, Step::Request); }
ScanCode ReadyCode(BlockKind kind) { return CodeOf(kind, Step::Ready); }
ScanCode TakenCode(BlockKind kind) { return CodeOf(kind, Step::Taken); }
ScanCode FailedCode(BlockKind kind) { return CodeOf(kind, Step::Failed); }

BlockKind KindOfCode(ScanCode code) {
    return static_cast<BlockKind>((static_cast<std::int32_t>(code) - FirstCode) / CodesPerKind);
}

}  // namespace tarvisk::scan
