// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/refdata/RefFixture.h"

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Settings.h"

namespace tarvisk::test {

std::string TypesXml(const std::vector<TypeList>& tables) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Base>\n<SharedClasses>\n";
    for (const TypeList& table : tables) {
        xml += "<Item><TypeName>" + table.Type + "</TypeName><Entries>\n";
        for (size_t i = 0; i < table.Names.size(); ++i)
            xml += "<Item><Name>" + table.Names[i] + "</Name><Value>" + std::to_string(i) + "</Value></Item>\n";
        xml += "</Entries></Item>\n";
    }
    return xml + "</SharedClasses>\n</Base>\n";
}

std::string Database(const std::string& items, const std::string& list) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Table>\n<" + list + ">\n" + items + "</" + list +
           ">\n</Table>\n";
}

std::string Utf16File(const std::string& utf8) {
    std::string bytes = "\xFF\xFE";
    // Test texts are ASCII or two-byte UTF-8 (Cyrillic); enough for the fixtures.
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0 && i + 1 < utf8.size()) {
            c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        }
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

void RefFixture::SetUp() {
    SetFolders(FoldersBeside(dir.Path()));
    LanguageSet& languages = Languages();
    languages.Params[1] = {"English", "English", 9};
    languages.Params[2] = {"Russian", "Russian", 25};
    languages.Params[3] = {"German", "German", 7};
    for (int n = 1; n <= kLanguageCount; ++n) {
        languages.Texts[n].Interface.assign(46, std::string{});
        languages.Texts[n].Interface[45] = "(placeholder " + std::to_string(n) + ")";
    }
    languages.LangId = 1;
    GamePaths().Forget();
}

void RefFixture::TearDown() {}

}  // namespace tarvisk::test
