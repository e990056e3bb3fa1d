// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Named filter templates: the states of a hero class's filter rows saved under a name, and the
// file "Search.ini" that keeps them, one section per template.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/UserIniFile.h"
#include "core/search/MemArray.h"

namespace tarvisk {

class IniFile;
class TRefArray;

// Sections "0".."100": at most this many templates are read back.
constexpr int kMaxTemplateSections = 101;

class TFilterTemplate {
public:
    explicit TFilterTemplate(const TRefArray* db = nullptr) : db_(db) {}

    std::string Name;
    int32_t Race = -1;     // the hero class the template belongs to
    TMemArray Conditions;  // level index, entry and state; never a state-2 condition

    // Name empty, Race -1, no conditions, no reference database.
    void Clear();
    void SetDb(const TRefArray* db) noexcept { db_ = db; }

    // The state of the first condition on this id and level index; 2 when there is none.
    uint8_t StateOf(int32_t id, int32_t levelIndex) const noexcept;
    // Appends a condition on the database's entry of the id (no duplicate check). An id the
    // database does not know (or none) is dropped: it can be neither shown nor searched for.
    void AddCondition(int32_t levelIndex, int32_t id, uint8_t state);

    // Takes the class, the name and every row whose pending state is not neutral, in row order.
    void TakeRows(const TMemArray& rows, int32_t race, std::string name);
    // Sets every row's pending state to this template's state for the row.
    void GiveRows(TMemArray& rows) const;
    // Whether every row's pending state is this template's state for the row.
    bool MatchesRows(const TMemArray& rows) const;

    // Writes "Name", "Race" and the keys "0", "1", ... ("level index,id,state") and deletes the
    // keys an earlier, longer template left behind in the section.
    void SaveToIni(IniFile& file, std::string_view section) const;
    // Reads the section back; keys are read up to the first missing one, and a value that is
    // not exactly three numbers, whose state is neither 0 nor 1, or whose id the database does
    // not know, is left out, and so are both of two values that want and not want the same entry
    // at the same level index. With problems, each value left out is described there, with the
    // template's name.
    void LoadFromIni(const IniFile& file, std::string_view section, std::vector<std::string>* problems = nullptr);

private:
    const TRefArray* db_ = nullptr;
};

using TemplateList = std::vector<std::unique_ptr<TFilterTemplate>>;

// "Search.ini" among the user's files (Folders.h): where it is written, and where it is read
// (the written copy first).
std::filesystem::path SearchIniPath();
std::filesystem::path SearchIniToRead();
// The user's "Search.ini" as the window reads it at first use (a damaged one refused and left as
// it is, UserIniFile.h) and as a save of the templates starts from (a damaged one kept aside).
UserIni ReadSearchIni();
IniFile SearchIniForWrite();

// A template file larger than this is refused: 101 templates of every row fill far less.
constexpr std::uintmax_t kMaxTemplateFileSize = 16u * 1024 * 1024;

// A template file the user named, read for LoadTemplates. An InputError naming the file when it
// does not exist, is not a regular file, is larger than kMaxTemplateFileSize, cannot be read, or
// is UTF-16 or binary. An empty file holds no templates.
IniFile ReadTemplateFile(const std::filesystem::path& path);

// Every template of the file, in section order "0", "1", ... up to the first missing section
// (at most 101), each bound to the database. With problems, every value that was skipped is
// described there (the file's name, the section, the key and the value).
TemplateList LoadTemplates(const TRefArray& db, const IniFile& file, std::vector<std::string>* problems = nullptr);

// Erases the sections "0".."100", writes every template into the section of its position and
// saves the file atomically (an InputError when that fails; the old file then stays).
void SaveTemplates(const TemplateList& templates, IniFile& file);

}  // namespace tarvisk
