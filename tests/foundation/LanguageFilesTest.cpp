// SPDX-License-Identifier: GPL-3.0-or-later
// The language files shipped with the program: every language must carry the full set of
// interface texts (the program counts them up to the first missing number), the time words
// and the fields of the caption and date templates.

#include <gtest/gtest.h>

#include <string>

#include "core/foundation/Languages.h"
#include "core/foundation/Text.h"

namespace tarvisk {
namespace {

constexpr int kShippedTextCount = 254;  // numbers 0..253

bool Contains(const std::string& text, std::string_view field) { return ReplaceAllNoCase(text, field, "") != text; }

TEST(LanguageFilesTest, EveryShippedLanguageHasAllTextsTimeWordsAndTemplateFields) {
    LanguageSet set;
    ReadLangIni(set, TARVISK_LANG_DIR);
    ReadInterfaceTexts(set, TARVISK_LANG_DIR);

    const char* expectedFolders[] = {"", "English", "Russian", "German"};
    const int expectedCodes[] = {0, 9, 25, 7};
    for (int lang = 1; lang <= kLanguageCount; ++lang) {
        SCOPED_TRACE(set.Param(lang).Path);
        EXPECT_EQ(set.Param(lang).Path, expectedFolders[lang]);
        EXPECT_EQ(set.Param(lang).Code, expectedCodes[lang]);
        EXPECT_FALSE(set.Param(lang).Title.empty());

        const LanguageTexts& texts = set.Texts[lang];
        ASSERT_EQ(texts.Interface.size(), static_cast<size_t>(kShippedTextCount));
        for (const std::string* word : {&texts.Time.Day, &texts.Time.Hour, &texts.Time.Minute, &texts.Time.Second})
            EXPECT_FALSE(word->empty());

        const auto& text = texts.Interface;
        EXPECT_TRUE(Contains(text[0], "<SelfVer>") && Contains(text[0], "<GameVer>")) << text[0];
        EXPECT_TRUE(Contains(text[66], "<Day>") && Contains(text[66], "<Week>") && Contains(text[66], "<Month>"))
            << text[66];
        EXPECT_TRUE(Contains(text[91], "<Week>") && Contains(text[91], "<Month>")) << text[91];
        EXPECT_TRUE(Contains(text[95], "<Seconds>")) << text[95];
        for (int n : {1, 22, 33, 40, 48, 92, 93, 94, 96, 97, 107, 108, 114})
            EXPECT_FALSE(text[n].empty()) << "text " << n;
    }
}

// A field the program fills in ("<Target>") that one language's text lacks would leave out what
// the sentence is about: every field of an English text is in the other languages' texts too.
TEST(LanguageFilesTest, EveryLanguageCarriesTheFieldsOfEachText) {
    LanguageSet set;
    ReadLangIni(set, TARVISK_LANG_DIR);
    ReadInterfaceTexts(set, TARVISK_LANG_DIR);
    const auto& english = set.Texts[1].Interface;
    for (size_t n = 0; n < english.size(); ++n) {
        for (size_t open = english[n].find('<'); open != std::string::npos; open = english[n].find('<', open + 1)) {
            const size_t close = english[n].find('>', open);
            if (close == std::string::npos) break;
            const std::string field = english[n].substr(open, close - open + 1);
            // Rich texts carry markup, not fields.
            if (field.find_first_of("/ ") != std::string::npos || field.size() <= 3) continue;
            for (int lang = 2; lang <= kLanguageCount; ++lang)
                EXPECT_TRUE(Contains(set.Texts[lang].Interface[n], field))
                    << set.Param(lang).Path << " text " << n << " lacks " << field;
        }
    }
}

}  // namespace
}  // namespace tarvisk
