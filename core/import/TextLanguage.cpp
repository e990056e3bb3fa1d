// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/TextLanguage.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include <utf8.h>

namespace tarvisk {

namespace {

constexpr int kRussian = 0x19;
constexpr int kChinese = 0x04;

// The most common short words of each language, which its texts cannot avoid.
struct CommonWords {
    int Language;
    std::array<std::string_view, 8> Words;
};
constexpr CommonWords kCommonWords[] = {
    {0x09, {"the", "and", "of", "to", "is", "with", "for", "your"}},     // English
    {0x07, {"der", "die", "und", "das", "ist", "mit", "den", "nicht"}},  // German
    {0x0C, {"le", "la", "les", "et", "des", "est", "du", "une"}},        // French
    {0x0A, {"el", "los", "las", "y", "del", "con", "una", "por"}},       // Spanish
    {0x10, {"il", "di", "che", "e", "della", "con", "per", "gli"}},      // Italian
    {0x15, {"i", "w", "na", "z", "jest", "do", "nie", "się"}},           // Polish
    {0x05, {"a", "je", "na", "se", "v", "ve", "pro", "jako"}},           // Czech
};

// A language counts only with this many hits, and only when it has half again as many as the next.
constexpr int kMinimumHits = 3;

bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F) || (c >= 0x400 && c <= 0x4FF);
}

char32_t Lower(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}

}  // namespace

int RecognizeTextLanguage(const std::vector<std::string>& texts) {
    int64_t latin = 0, cyrillic = 0, ideographs = 0;
    std::unordered_map<int, int> hits;
    for (const std::string& text : texts) {
        if (!utf8::is_valid(text.begin(), text.end())) continue;
        std::u32string word;
        auto countWord = [&] {
            if (word.empty()) return;
            std::string utf8;
            utf8::utf32to8(word.begin(), word.end(), std::back_inserter(utf8));
            for (const CommonWords& language : kCommonWords)
                for (std::string_view common : language.Words)
                    if (utf8 == common) ++hits[language.Language];
            word.clear();
        };
        auto it = text.begin();
        while (it != text.end()) {
            char32_t c = utf8::next(it, text.end());
            if (c >= 0x400 && c <= 0x4FF) ++cyrillic;
            else if (c >= 0x4E00 && c <= 0x9FFF) ++ideographs;
            else if (c < 0x250 && IsLetter(c)) ++latin;
            if (IsLetter(c)) word.push_back(Lower(c));
            else countWord();
        }
        countWord();
    }
    if (cyrillic > latin && cyrillic > ideographs) return kRussian;
    if (ideographs > latin) return kChinese;
    int best = 0, bestHits = 0, secondHits = 0;
    for (const auto& [language, count] : hits) {
        if (count > bestHits) {
            secondHits = bestHits;
            best = language;
            bestHits = count;
        } else if (count > secondHits) {
            secondHits = count;
        }
    }
    if (bestHits < kMinimumHits || bestHits * 2 < secondHits * 3) return 0;
    return best;
}

}  // namespace tarvisk
