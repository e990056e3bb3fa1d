// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/Report.h"

#include "core/foundation/Text.h"
#include "core/report/HeroTexts.h"
#include "core/towns/TownItem.h"
#include "core/towns/WeekItem.h"

namespace tarvisk {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string StarBreak() { return kCrLf + StarRule() + kCrLf; }

}  // namespace

std::string ReportText(int32_t gameDay, const THeroArray* heroes, const TTownArray* towns, const TWeekArray* weeks) {
    std::string text = GameDateText(gameDay, false) + kCrLf;
    text += StarBreak();
    if (heroes) text += HeroesReportText(*heroes);
    text += StarBreak();
    if (towns) text += towns->TownsReport();
    text += StarBreak();
    if (weeks) text += weeks->WeeksReport();
    return text;
}

std::string ReportFileName(int32_t gameDay) {
    GameDate date = SplitGameDay(gameDay);
    return "Rpt_" + std::to_string(date.Month) + "m_" + std::to_string(date.Week) + "w_" + std::to_string(date.Day) +
           "d";
}

std::string ChainFileText(const THeroItem& state) { return ChainText(state) + kCrLf; }

}  // namespace tarvisk
