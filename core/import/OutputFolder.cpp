// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/OutputFolder.h"

#include <system_error>
#include <vector>

#include "core/foundation/Platform.h"

namespace tarvisk {

namespace fs = std::filesystem;

namespace {

// The names of a few entries of the folder, to say what is there.
std::string SomeEntries(const fs::path& folder) {
    constexpr int kShown = 3;
    std::vector<std::string> names;
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec), ++count)
        if (names.size() < kShown) names.push_back(Utf8FromPath(it->path().filename()));
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + ("\"" + name + "\"");
    if (count > kShown) text += " and " + std::to_string(count - kShown) + " more";
    return text;
}

std::string Quoted(const fs::path& path) { return "\"" + Utf8FromPath(path) + "\""; }

}  // namespace

std::optional<std::string> WhyNotReplace(const fs::path& target, bool replaceAnyway) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status) || replaceAnyway) return std::nullopt;
    if (fs::is_symlink(status)) return Quoted(target) + " is a link to another place, not a folder this program made";
    if (!fs::is_directory(status)) return Quoted(target) + " is a file, not a folder this program made";
    if (fs::is_regular_file(fs::symlink_status(target / kImportMarkerFileName, ec))) return std::nullopt;
    if (fs::is_empty(target, ec) && !ec) return std::nullopt;
    return Quoted(target) + " was not made by this program (it holds " + SomeEntries(target) + ")";
}

std::optional<std::string> WhyNotWriteInto(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (fs::is_symlink(status))
        return Quoted(folder) + " is a link to another place; the import does not write through links";
    if (!fs::is_directory(status)) return Quoted(folder) + " is a file where the import needs a folder";
    return std::nullopt;
}

}  // namespace tarvisk
