#pragma once
// INI files with the semantics of the classic profile functions: section and key names compare
// without case, a write changes only what it writes, erasing a section or deleting a key leaves
// the rest of the file as it was, and saving replaces the file atomically. UTF-8 text.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

class IniFile {
public:
    // Reads the file when it exists; a missing file is an empty one. Malformed lines are skipped.
    explicit IniFile(std::filesystem::path path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    bool SectionExists(std::string_view section) const;
    bool KeyExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> Keys(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A decimal integer; the fallback when the key is missing or its value is not a number.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    // Any non-zero integer is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the whole file to a temporary file and renames it over the old one.
    // An InputError names the file and the system's reason when that fails; the old file stays.
    void Save() const;

private:
    struct Impl;
    std::filesystem::path path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarvisk
