// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/OutputFolder.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/foundation/AtomicFile.h"
#include "core/foundation/Platform.h"

namespace tarvisk {

namespace fs = std::filesystem;

namespace {

// Far more than the marker's few lines; a larger file of that name is not read, let alone whole.
constexpr std::uintmax_t kMaxMarkerBytes = 4096;

// The first marker versions wrote this note alone. Accepted as it stands, so that the folders an
// earlier version imported are replaced without asking: no player writes this exact text by chance.
constexpr std::string_view kFirstMarkerText =
    "This folder was made by Tarvisk. The next import of the game's data replaces it as a whole.\r\n";

// The text's first line without its line end ("\r\n", or "\n" after an editor's passing), taken
// off the text.
std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

bool IsMarkerText(std::string_view text) {
    if (text == kFirstMarkerText) return true;
    std::string_view written = kImportMarkerText;
    if (TakeLine(text) != TakeLine(written)) return false;
    // The version line, any version's: a folder that a later version made is this program's too.
    constexpr std::string_view kLabel = "Version: ";
    const std::string_view line = TakeLine(text);
    if (!line.starts_with(kLabel)) return false;
    const std::string_view number = line.substr(kLabel.size());
    int version = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), version);
    return error == std::errc{} && stop == number.data() + number.size() && version >= 2;
}

// The names of a few entries of the folder (Names) and how many it holds (Count), to say what is
// there.
ErrorDetail SomeEntries(const fs::path& folder) {
    constexpr size_t kShown = 3;
    ErrorDetail detail = FileDetail(ErrorKind::FolderNotOurs, folder);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec), ++detail.Count)
        if (detail.Names.size() < kShown) detail.Names.push_back(Utf8FromPath(it->path().filename()));
    return detail;
}

std::string EntriesText(const ErrorDetail& entries) {
    std::string text;
    for (const std::string& name : entries.Names) text += (text.empty() ? "" : ", ") + ("\"" + name + "\"");
    const int64_t more = entries.Count - static_cast<int64_t>(entries.Names.size());
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
}

}  // namespace

bool IsImportMarker(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxMarkerBytes) return false;
    // One byte more than a marker may hold: a file that grew meanwhile is still refused.
    std::string bytes(kMaxMarkerBytes + 1, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes.size() <= kMaxMarkerBytes && IsMarkerText(bytes);
}

std::optional<ErrorNote> WhyNotReplace(const fs::path& target, bool replaceAnyway) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status) || replaceAnyway) return std::nullopt;
    if (fs::is_symlink(status))
        return ErrorNote{QuotedPath(target) + " is a link to another place, not a folder this program made",
                         FileDetail(ErrorKind::FolderIsLink, target)};
    if (!fs::is_directory(status))
        return ErrorNote{QuotedPath(target) + " is a file, not a folder this program made",
                         FileDetail(ErrorKind::FolderIsFile, target)};
    if (IsImportMarker(target / kImportMarkerFileName)) return std::nullopt;
    if (fs::is_empty(target, ec) && !ec) return std::nullopt;
    ErrorDetail entries = SomeEntries(target);
    return ErrorNote{QuotedPath(target) + " was not made by this program (it holds " + EntriesText(entries) + ")",
                     std::move(entries)};
}

std::optional<ErrorNote> WhyNotWriteInto(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (fs::is_symlink(status))
        return ErrorNote{QuotedPath(folder) + " is a link to another place; the import does not write through links",
                         FileDetail(ErrorKind::LinkNotWrittenInto, folder)};
    if (!fs::is_directory(status))
        return ErrorNote{QuotedPath(folder) + " is a file where the import needs a folder",
                         FileDetail(ErrorKind::FileForFolder, folder)};
    return std::nullopt;
}

}  // namespace tarvisk
