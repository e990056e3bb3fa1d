// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text of a reference entry in the three languages, read from the language folders on first
// use. The game's text files are UTF-16 little-endian with a byte-order mark; the program holds
// UTF-8.
//
// Threads: Text and TextOf may be called from several threads at once. The first call reads the
// files under a lock; once a text has been read the texts never change and are read without one.
// The set-up operations (references, folders) belong to the loading thread.

#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "core/foundation/GamePath.h"

namespace tarvisk {

// One string per language 1..3.
struct TLangStr {
    std::array<std::string, 3> Items;
    std::string& operator[](int lang) { return Items.at(lang - 1); }
    const std::string& operator[](int lang) const { return Items.at(lang - 1); }
};

// Text files larger than this are not texts of the game; only their start is read.
constexpr size_t kMaxTextFileSize = 1024 * 1024;

// The bytes of a text file (byte-order mark included, when there is one) as UTF-8: up to the
// first NUL character, lone surrogates replaced by U+FFFD.
std::string DecodeTextFile(std::string_view bytes);

class TTextItem {
public:
    TTextItem() = default;
    // Entries are built and copied while the data loads, before any thread reads them.
    TTextItem(const TTextItem& other);
    TTextItem& operator=(const TTextItem& other);

    // The same reference for all three languages; empty for none.
    void SetReference(std::string_view reference);
    // Every "/" made "\", the first "#" and what follows cut off.
    void NormalizeReferences();
    // A bare file name (no folder part) is taken to be in the folder.
    void ResolveRelative(std::string_view folder);
    // Each language's reference placed below that language's folder.
    void AddLanguageFolders();
    void PrepareReferences() {
        NormalizeReferences();
        AddLanguageFolders();
    }

    // The text of the current language; the files are read at the first call.
    std::string Text() const;
    // The text of language 1..3.
    const std::string& TextOf(int lang) const;

    const GameFile& File(int lang) const { return files_.at(lang - 1); }

private:
    // Reads the files unless a text was read before; whether the texts are now read (from then
    // on they never change). Without any text every language's text is empty.
    bool LoadTexts() const;

    std::array<GameFile, 3> files_;
    mutable TLangStr texts_;
    mutable std::atomic<bool> read_{false};
};

}  // namespace tarvisk
