// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full report of a hero list (heroes, towns, weeks) and the exported chain of choices, as
// text files: UTF-8, every line ended by CR LF.

#include <cstdint>
#include <string>

namespace tarvisk {

class THeroItem;
class THeroArray;
class TTownArray;
class TWeekArray;

// The long date, then the heroes, towns and weeks texts, each after a star rule line. A list
// that is not given (towns or weeks never arrived) gives an empty text.
std::string ReportText(int32_t gameDay, const THeroArray* heroes, const TTownArray* towns, const TWeekArray* weeks);

// "Rpt_<month>m_<week>w_<day>d" of the game day; all zeros when no day is known.
std::string ReportFileName(int32_t gameDay);

// The chain text of the state and one more line end: the content of an exported chain file.
std::string ChainFileText(const THeroItem& state);

}  // namespace tarvisk
