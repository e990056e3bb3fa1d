// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small text and number operations that many modules share.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/foundation/WideCount.h"

namespace tarvisk {

struct GameCodes;

// The word of a skill-type code ("any", "skill", "standart", "special", "class", "unique") for
// the given codes; the empty text for any other code. The first matching word wins.
std::string SkillTypeWord(int32_t code, const GameCodes& codes);

// The decimal digits of the value, blanks in front until the text is at least width long.
std::string PadLeft(int width, int64_t value);

// Characters first..last, 1-based and inclusive.
std::string SubRange(std::string_view text, int first, int last);

// UTF-8 text with every character that steers a terminal or the direction of the text around it
// written as an escape, so that a name read from a file is shown as it is and changes nothing
// around it: C0 controls, DEL and C1 controls as "\x1B", bidirectional marks, embeddings,
// overrides and isolates as "\u202E". Everything else, bytes that are not UTF-8 included, stays.
std::string EscapeControls(std::string_view text);

// Blanks and control characters off both ends.
std::string_view Trim(std::string_view text);

// At most this many pieces or numbers come out of a list.
constexpr int kMaxListItems = 100;

// Cuts the trimmed text at every separator and trims each piece; two separators in a row give
// an empty piece. An empty text gives no pieces; at most kMaxListItems pieces.
std::vector<std::string> SplitTrim(std::string_view text, char separator);

// A comma list of signed decimals; a piece that is not a number gives 0. At most kMaxListItems.
std::vector<int32_t> ParseIntList(std::string_view text);

// The numbers joined by "," without blanks, as the program's files write lists.
std::string JoinIntList(const std::vector<int32_t>& values);

// A signed decimal integer, or the fallback when the whole (trimmed) text is not one.
int32_t ToIntDef(std::string_view text, int32_t fallback);

// ASCII-only case folding and comparison: the game's identifiers and placeholders are ASCII.
char LowerAscii(char c) noexcept;
bool EqualsNoCase(std::string_view a, std::string_view b) noexcept;
int CompareNoCase(std::string_view a, std::string_view b) noexcept;

// Replaces every occurrence of old, ignoring letter case.
std::string ReplaceAllNoCase(std::string_view text, std::string_view old, std::string_view replacement);

// Every occurrence of `what` replaced, with case.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view replacement);

// An interface text with its fields ("<Level>", "<Name>", ...) replaced by their values, in order.
std::string WithFields(std::string_view text,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

// The character repeated; the reports use three fixed rules.
std::string RuleLine(char c, int count);
std::string ShortRule();   // 40 "-"
std::string DoubleRule();  // 80 "="
std::string StarRule();    // 80 "*"

// The decimal digits of a non-negative count; 0 gives the empty text.
std::string DecimalDigits(WideCount value);
#if defined(TARVISK_NATIVE_WIDE_COUNT)
std::string DecimalDigits(const WideUnsigned& value);  // the portable count, where it is not WideCount
#endif

// Eight upper-case hexadecimal digits of a 32-bit value.
std::string Hex8(uint32_t value);

// The game's calendar: 28 days a month, 7 a week. A negative day gives all zeros.
constexpr int32_t kDaysInWeek = 7;
constexpr int32_t kDaysInMonth = 4 * kDaysInWeek;
struct GameDate {
    int Month = 0;
    int Week = 0;
    int Day = 0;
};
GameDate SplitGameDay(int32_t day);

// The date in the words of the current language: the long form (interface text 66) or the
// week-only form (text 91). Empty for a negative day.
std::string GameDateText(int32_t day, bool weekOnly, bool padMonth = false);

}  // namespace tarvisk
