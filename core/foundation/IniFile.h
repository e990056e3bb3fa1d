// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI files with the semantics of the classic profile functions: section and key names compare
// without case, the first of two sections or keys of one name is the one read, and a section
// without keys counts as missing. The file is kept line by line: a write changes only the lines
// it writes, erasing a section or deleting a key removes only those lines, and every other line
// (comments, free text, duplicate keys, spacing, line ends) is saved back byte for byte. Saving
// replaces the file atomically.
//
// Text: the program writes UTF-8. A file without UTF-8 sequences of its own was written by an
// older program in the Windows code page for Cyrillic (1251) and is read as such; a UTF-8 file
// with a few bytes that are not UTF-8 has them replaced by U+FFFD (TextEncoding.h). Once saved
// the file is UTF-8.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

class IniFile {
public:
    // Reads the file when it exists; a missing file is an empty one. Lines that are neither a
    // section, nor a key, nor a comment are kept and otherwise ignored.
    explicit IniFile(std::filesystem::path path);
    // The file's content given as already read (ReadInputFile); it is saved to `path`.
    IniFile(std::filesystem::path path, std::string_view bytes);

    const std::filesystem::path& Path() const { return path_; }

    // Whether the section has at least one key: an empty section counts as missing.
    bool SectionExists(std::string_view section) const;
    bool KeyExists(std::string_view section, std::string_view key) const;
    // Whether the key's line held bytes that are not UTF-8 (replaced by U+FFFD in its value).
    bool KeyHadBadBytes(std::string_view section, std::string_view key) const;
    // The names of the sections that have a key, in file order (a name that recurs, as often).
    std::vector<std::string> SectionNames() const;
    // The section's keys in file order, each once.
    std::vector<std::string> Keys(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A decimal integer; the fallback when the key is missing or its value is not a number.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    // Any non-zero integer is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the key's line, or adds one after the section's last key (adding the section at the
    // end of the file when there is none).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Removes every section of the name with all its lines.
    void EraseSection(std::string_view section);
    // Removes every line of the key in the section.
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the whole file to a temporary file and renames it over the old one.
    // An InputError names the file and the system's reason when that fails; the old file stays.
    void Save() const;

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string Text;  // the line as read or written, without its line end
        std::string End;   // "\r\n", "\n", or "" for a last line without one
        LineKind Kind = LineKind::Other;
        std::string Name;       // section or key name, trimmed
        std::string Value;      // a key's value, trimmed
        bool Replaced = false;  // bytes that were not UTF-8 were replaced when read
    };
    static Line Parse(std::string text, std::string end);
    void ReadLines(std::string_view bytes);

    // The first section of the name: the index of its header and one past its last line.
    struct Range {
        size_t Begin;
        size_t End;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    Range FindSection(std::string_view section) const;
    size_t FindKey(std::string_view section, std::string_view key) const;
    void Insert(size_t at, std::string text);

    std::filesystem::path path_;
    std::string bom_;               // a UTF-8 byte-order mark the file began with
    std::string lineEnd_ = "\r\n";  // the file's own line end, for the lines written
    std::vector<Line> lines_;
};

}  // namespace tarvisk
