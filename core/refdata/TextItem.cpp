// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/TextItem.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include <utf8.h>

#include "core/foundation/Languages.h"

namespace tarvisk {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

enum class ReadResult { Missing, Empty, Read };

// Reads the file of one language into text. A file of 0 bytes is Empty (the reading of the other
// languages ends); a missing one, or one of a single byte, is Missing.
ReadResult ReadTextFile(const GameFile& file, std::string& text) {
    if (file.Empty()) return ReadResult::Missing;
    auto path = GamePaths().Resolve(file);
    if (!path) return ReadResult::Missing;
    std::error_code ec;
    auto size = std::filesystem::file_size(*path, ec);
    if (ec) return ReadResult::Missing;
    if (size == 0) return ReadResult::Empty;
    if (size == 1) return ReadResult::Missing;
    std::string bytes(static_cast<size_t>(std::min<std::uintmax_t>(size, kMaxTextFileSize)), '\0');
    std::ifstream in(*path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    text = DecodeTextFile(bytes);
    return ReadResult::Read;
}

}  // namespace

std::string DecodeTextFile(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        bytes.remove_prefix(2);
    std::vector<char16_t> units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (unit == 0) break;  // the text ends at its terminator
        units.push_back(unit);
    }
    // The decoder refuses broken surrogate pairs; a damaged file still shows what it can.
    for (size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
            units[i] = 0xFFFD;
        }
    }
    std::string text;
    text.reserve(units.size());
    utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
    return text;
}

void TTextItem::SetReference(std::string_view reference) {
    for (GameFile& file : files_) file = GameFile{std::string(reference), GameRoot::None};
}

void TTextItem::NormalizeReferences() {
    for (GameFile& file : files_) {
        if (file.Empty()) continue;
        std::replace(file.Reference.begin(), file.Reference.end(), '/', '\\');
        size_t mark = file.Reference.find('#');
        if (mark != std::string::npos) file.Reference.resize(mark);
    }
}

void TTextItem::ResolveRelative(std::string_view folder) {
    for (GameFile& file : files_) {
        if (file.Empty() || HasFolderPart(file.Reference)) continue;
        file.Reference = std::string(folder) + "\\" + file.Reference;
    }
}

void TTextItem::AddLanguageFolders() {
    for (int lang = 1; lang <= kLanguageCount; ++lang) {
        GameFile& file = files_[lang - 1];
        if (!file.Empty()) file.Root = LanguageRoot(lang);
    }
}

TTextItem::TTextItem(const TTextItem& other)
    : files_(other.files_), texts_(other.texts_), read_(other.read_.load(std::memory_order_relaxed)) {}

TTextItem& TTextItem::operator=(const TTextItem& other) {
    files_ = other.files_;
    texts_ = other.texts_;
    read_.store(other.read_.load(std::memory_order_relaxed), std::memory_order_relaxed);
    return *this;
}

bool TTextItem::LoadTexts() const {
    if (read_.load(std::memory_order_acquire)) return true;
    // Every item's first read shares one lock: it is taken only until the item's texts are read.
    static std::mutex fillLock;
    std::lock_guard lock(fillLock);
    if (read_.load(std::memory_order_relaxed)) return true;
    for (int lang = 1; lang <= kLanguageCount; ++lang) {
        ReadResult result = ReadTextFile(files_[lang - 1], texts_[lang]);
        if (result == ReadResult::Empty) break;
    }
    // Until some language has a text, a later call tries the files again.
    const bool read =
        std::any_of(texts_.Items.begin(), texts_.Items.end(), [](const std::string& t) { return !t.empty(); });
    read_.store(read, std::memory_order_release);
    return read;
}

std::string TTextItem::Text() const {
    const int lang = Languages().LangId;
    if (lang < 1 || lang > kLanguageCount) return {};
    return TextOf(lang);
}

const std::string& TTextItem::TextOf(int lang) const {
    static const std::string kNone;
    return LoadTexts() ? texts_[lang] : kNone;
}

}  // namespace tarvisk
