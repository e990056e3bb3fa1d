// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/Text.h"

#include <charconv>
#include <cstdio>

#include <utf8.h>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Languages.h"

namespace tarvisk {

std::string SkillTypeWord(int32_t code, const GameCodes& c) {
    const std::pair<int32_t, const char*> words[] = {
        {c.AnyType, "any"},         {c.SkillType, "skill"}, {c.StandartType, "standart"},
        {c.SpecialType, "special"}, {c.ClassType, "class"}, {c.UniqueType, "unique"},
    };
    for (const auto& [value, word] : words)
        if (value == code) return word;
    return {};
}

std::string PadLeft(int width, int64_t value) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

std::string SubRange(std::string_view text, int first, int last) {
    if (first < 1) first = 1;
    if (last > static_cast<int>(text.size())) last = static_cast<int>(text.size());
    if (last < first) return {};
    return std::string(text.substr(first - 1, last - first + 1));
}

namespace {

bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The bytes of the UTF-8 sequence a lead byte begins; 1 for ASCII and stray bytes.
size_t SequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string EscapeOf(char32_t c) {
    char buffer[16];
    if (c <= 0xFF) std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    else std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (auto at = text.begin(); at != text.end();) {
        auto next = at + 1;
        char32_t c = static_cast<unsigned char>(*at);
        const size_t length = SequenceLength(static_cast<unsigned char>(*at));
        if (length > 1 && static_cast<size_t>(text.end() - at) >= length && utf8::is_valid(at, at + length)) {
            next = at;
            c = utf8::unchecked::next(next);
        }
        if (IsControl(c) || IsBidiControl(c)) shown += EscapeOf(c);
        else shown.append(at, next);
        at = next;
    }
    return shown;
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string> SplitTrim(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    text = Trim(text);
    if (text.empty()) return pieces;
    // Every piece ends at a separator; the text is taken as if one more stood at its end.
    size_t start = 0;
    while (start <= text.size() && static_cast<int>(pieces.size()) < kMaxListItems) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        pieces.emplace_back(Trim(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

int32_t ToIntDef(std::string_view text, int32_t fallback) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return fallback;
    return value;
}

std::vector<int32_t> ParseIntList(std::string_view text) {
    std::vector<int32_t> values;
    for (const auto& piece : SplitTrim(text, ',')) values.push_back(ToIntDef(piece, 0));
    return values;
}

std::string JoinIntList(const std::vector<int32_t>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

char LowerAscii(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

int CompareNoCase(std::string_view a, std::string_view b) noexcept {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
        auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view old, std::string_view replacement) {
    if (old.empty()) return std::string(text);
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        if (i + old.size() <= text.size() && EqualsNoCase(text.substr(i, old.size()), old)) {
            result += replacement;
            i += old.size();
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view replacement) {
    if (what.empty()) return std::string(text);
    std::string result;
    size_t start = 0;
    for (size_t pos; (pos = text.find(what, start)) != std::string_view::npos; start = pos + what.size()) {
        result.append(text.substr(start, pos - start));
        result.append(replacement);
    }
    result.append(text.substr(start));
    return result;
}

std::string WithFields(std::string_view text,
                       std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    std::string filled(text);
    for (const auto& [field, value] : fields) filled = ReplaceAll(filled, field, value);
    return filled;
}

std::string RuleLine(char c, int count) { return std::string(count > 0 ? count : 0, c); }
std::string ShortRule() { return RuleLine('-', 40); }
std::string DoubleRule() { return RuleLine('=', 80); }
std::string StarRule() { return RuleLine('*', 80); }

namespace {
template <class Count>
std::string DigitsOf(Count value) {
    std::string digits;
    for (; value > 0; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    return digits;
}
}  // namespace

std::string DecimalDigits(WideCount value) { return DigitsOf(value); }
#if defined(TARVISK_NATIVE_WIDE_COUNT)
std::string DecimalDigits(const WideUnsigned& value) { return DigitsOf(value); }
#endif

std::string Hex8(uint32_t value) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08X", value);
    return buffer;
}

GameDate SplitGameDay(int32_t day) {
    if (day < 0) return {};
    return {day / kDaysInMonth + 1, (day % kDaysInMonth) / kDaysInWeek + 1, day % kDaysInWeek + 1};
}

std::string GameDateText(int32_t day, bool weekOnly, bool padMonth) {
    if (day < 0) return {};
    GameDate date = SplitGameDay(day);
    std::string month = padMonth ? PadLeft(2, date.Month) : std::to_string(date.Month);
    if (weekOnly) {
        std::string text = ReplaceAllNoCase(LangText(itext::ShortDate), "<Week>", std::to_string(date.Week));
        return ReplaceAllNoCase(text, "<Month>", month);
    }
    std::string text = ReplaceAllNoCase(LangText(itext::LongDate), "<Day>", std::to_string(date.Day));
    text = ReplaceAllNoCase(text, "<Week>", std::to_string(date.Week));
    return ReplaceAllNoCase(text, "<Month>", month);
}

}  // namespace tarvisk
