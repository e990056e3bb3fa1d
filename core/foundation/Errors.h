// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error kinds of the core. Lookups never throw; these are for what a caller must hear about.

#include <cerrno>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace tarvisk {

// What an error is about, for a text in the reader's language. The command-line tool prints the
// error's own English text (scripts compare it); the window words the kind with its fields.
enum class ErrorKind : uint8_t {
    Other,               // no detail: only the error's own text tells
    FileMissing,         // File does not exist
    FileIsFolder,        // File is a folder where a file was wanted
    FileNotRegular,      // File is a device, a pipe or a socket
    FileTooLarge,        // File holds more than Limit bytes
    FileUnreadable,      // File cannot be read; Reason
    FileEmpty,           // File is empty
    FileUtf16,           // File is UTF-16 text
    FileBinary,          // File holds binary data
    FileNotWritten,      // File cannot be written; Reason
    NoListSections,      // File has none of a hero list's sections
    UnknownCode,         // File, Section, Hero: Field holds Value, which the game data does not know
    ValueOutOfRange,     // File, Section, Hero: Field holds Value, outside Low..High
    NamesNotUtf8,        // a warning: the names (Names) of File held bytes that are not UTF-8
    HeroesPastList,      // a warning: File holds Count heroes past the list's Limit, not read
    FolderNotCreated,    // the folder File cannot be created; Reason
    OutputInGame,        // the import's output folder File is the game's folder or inside it
    FolderIsLink,        // File is a link where the import wants a folder it made
    FolderIsFile,        // File is a file where the import wants a folder it made
    FolderNotOurs,       // File was not made by this program; it holds Names (Count entries in all)
    LinkNotWrittenInto,  // File is a link the import would write through
    FileForFolder,       // File is a file where the import needs a folder
    NoDataFolder,        // File (the game folder) has no "data" folder
    NoArchives,          // File (the data folder) holds no game archives
    DataUnusable,        // the game's data is unusable without Names
    NotSwappedIn,        // the new File cannot be put in place; Reason
};

// The kind and its fields; each kind says above which fields it fills.
struct ErrorDetail {
    ErrorKind Kind = ErrorKind::Other;
    std::string File;  // a path in UTF-8
    std::string Section;
    std::string Hero;   // the hero's name as the file has it
    std::string Field;  // the key of the file
    int64_t Value = 0;
    int64_t Low = 0;
    int64_t High = 0;
    int64_t Limit = 0;
    int64_t Count = 0;
    std::vector<std::string> Names;
    std::error_code Reason;  // the system's, when it gave one
};

// A text of the tool's with the detail the window words: a warning, or a reason told rather than
// thrown.
struct ErrorNote {
    std::string Text;
    ErrorDetail Detail;
};

// Base of every error the core raises on purpose.
class TarviskError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    TarviskError(const std::string& text, ErrorDetail detail)
        : std::runtime_error(text), detail_(std::make_shared<const ErrorDetail>(std::move(detail))) {}
    explicit TarviskError(const ErrorNote& note) : TarviskError(note.Text, note.Detail) {}

    // The detail the error was raised with; kind Other when it has none.
    const ErrorDetail& Detail() const noexcept {
        static const ErrorDetail none;
        return detail_ ? *detail_ : none;
    }
    // The text and the detail together, for what tells an error rather than throw it.
    ErrorNote Note() const { return {what(), Detail()}; }

private:
    // Shared, so that copying the error (as throwing and exception_ptr do) cannot fail.
    std::shared_ptr<const ErrorDetail> detail_;
};

// Data the program cannot continue with (inconsistent type codes, a missing start-up file).
// Raised by Fatal after the text is in "Alert.log"; the window shows it and ends the process,
// the command-line tool prints it and exits non-zero.
class FatalError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// A value outside the range a rule is defined for (a hero class outside 1..8, a negative level).
// An ordinary error: the caller reports it and keeps what it had.
class RangeError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// Data that contradicts the game's rules: an offer that cannot be taken, a perk of a hero list
// that the database does not know. An ordinary error: the caller reports it and keeps what it had.
class DataError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// Input that cannot be used (a malformed file, a failed write). The message names the file and
// the place; whatever was loaded before stays as it was.
class InputError : public TarviskError {
public:
    using TarviskError::TarviskError;
};

// The system's reason for the failed call that set errno: for the window to word, as the tool
// prints the system's own words.
inline std::error_code LastSystemError() noexcept { return {errno, std::generic_category()}; }

}  // namespace tarvisk
