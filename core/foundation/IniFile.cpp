// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/IniFile.h"

#include <algorithm>
#include <system_error>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Text.h"
#include "core/foundation/TextEncoding.h"

namespace tarvisk {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) return;
    ReadLines(ReadWholeFile(path_));
}

IniFile::IniFile(std::filesystem::path path, std::string_view bytes) : path_(std::move(path)) { ReadLines(bytes); }

void IniFile::ReadLines(std::string_view bytes) {
    TextFileEncoding encoding = TextFileEncoding::Utf8;  // a byte-order mark says so
    if (bytes.starts_with(kUtf8Bom)) {
        bom_ = kUtf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    } else {
        encoding = DetectTextFileEncoding(bytes);
    }
    // Line by line, both encodings keep the line feed byte: a damaged byte is told by its line.
    size_t crlf = 0, lf = 0;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\n', start);
        bool replaced = false;
        std::string line =
            DecodeText(bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                       encoding, &replaced);
        std::string lineEnd;
        if (end != std::string_view::npos) {
            lineEnd = "\n";
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                lineEnd = "\r\n";
                ++crlf;
            } else {
                ++lf;
            }
        }
        lines_.push_back(Parse(std::move(line), std::move(lineEnd)));
        lines_.back().Replaced = replaced;
        start = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    if (lf > crlf) lineEnd_ = "\n";
}

IniFile::Line IniFile::Parse(std::string text, std::string end) {
    Line line;
    line.Text = std::move(text);
    line.End = std::move(end);
    const std::string_view trimmed = Trim(line.Text);
    if (trimmed.starts_with('[')) {
        const size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            line.Kind = LineKind::Section;
            line.Name = Trim(trimmed.substr(1, close - 1));
        }
        return line;
    }
    if (trimmed.starts_with(';') || trimmed.starts_with('#')) return line;  // a comment
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return line;
    const std::string_view key = Trim(trimmed.substr(0, equals));
    if (key.empty()) return line;
    line.Kind = LineKind::Key;
    line.Name = key;
    line.Value = Trim(trimmed.substr(equals + 1));
    return line;
}

IniFile::Range IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].Kind != LineKind::Section || !EqualsNoCase(lines_[i].Name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].Kind != LineKind::Section) ++end;
        return {i, end};
    }
    return {kNone, kNone};
}

size_t IniFile::FindKey(std::string_view section, std::string_view key) const {
    const Range range = FindSection(section);
    if (range.Begin == kNone) return kNone;
    for (size_t i = range.Begin + 1; i < range.End; ++i)
        if (lines_[i].Kind == LineKind::Key && EqualsNoCase(lines_[i].Name, key)) return i;
    return kNone;
}

bool IniFile::SectionExists(std::string_view section) const {
    const Range range = FindSection(section);
    if (range.Begin == kNone) return false;
    return std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(range.Begin) + 1,
                       lines_.begin() + static_cast<std::ptrdiff_t>(range.End),
                       [](const Line& line) { return line.Kind == LineKind::Key; });
}

bool IniFile::KeyHadBadBytes(std::string_view section, std::string_view key) const {
    const size_t at = FindKey(section, key);
    return at != kNone && lines_[at].Replaced;
}

bool IniFile::KeyExists(std::string_view section, std::string_view key) const { return FindKey(section, key) != kNone; }

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].Kind != LineKind::Section) continue;
        for (size_t k = i + 1; k < lines_.size() && lines_[k].Kind != LineKind::Section; ++k)
            if (lines_[k].Kind == LineKind::Key) {
                names.push_back(lines_[i].Name);
                break;
            }
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> names;
    const Range range = FindSection(section);
    if (range.Begin == kNone) return names;
    for (size_t i = range.Begin + 1; i < range.End; ++i) {
        const Line& line = lines_[i];
        if (line.Kind != LineKind::Key) continue;
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return EqualsNoCase(n, line.Name); }))
            names.push_back(line.Name);
    }
    return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const size_t at = FindKey(section, key);
    return at == kNone ? std::string(fallback) : lines_[at].Value;
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    const size_t at = FindKey(section, key);
    return at == kNone ? fallback : ToIntDef(lines_[at].Value, fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::Insert(size_t at, std::string text) {
    // A last line without a line end gets one before anything follows it.
    if (at > 0 && lines_[at - 1].End.empty()) lines_[at - 1].End = lineEnd_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Parse(std::move(text), lineEnd_));
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // "key=value", as the profile functions write it.
    std::string text = std::string(key) + "=" + std::string(value);
    if (const size_t at = FindKey(section, key); at != kNone) {
        lines_[at] = Parse(std::move(text), lines_[at].End.empty() ? lineEnd_ : lines_[at].End);
        return;
    }
    Range range = FindSection(section);
    if (range.Begin == kNone) {
        // A new section at the end, set off from what comes before by an empty line.
        if (!lines_.empty() && !Trim(lines_.back().Text).empty()) Insert(lines_.size(), "");
        Insert(lines_.size(), "[" + std::string(section) + "]");
        Insert(lines_.size(), std::move(text));
        return;
    }
    size_t after = range.Begin + 1;
    for (size_t i = range.Begin + 1; i < range.End; ++i)
        if (lines_[i].Kind == LineKind::Key) after = i + 1;
    Insert(after, std::move(text));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int64_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
    for (Range range = FindSection(section); range.Begin != kNone; range = FindSection(section))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range.Begin),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range.End));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    for (size_t at = FindKey(section, key); at != kNone; at = FindKey(section, key))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
}

void IniFile::Save() const {
    std::string text = bom_;
    for (const Line& line : lines_) text += line.Text + line.End;
    WriteFileAtomically(path_, text);
}

}  // namespace tarvisk
