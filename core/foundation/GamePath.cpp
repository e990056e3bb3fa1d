// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/foundation/GamePath.h"

#include <algorithm>
#include <system_error>

#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/foundation/Text.h"

namespace tarvisk {

namespace {

std::string Folded(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    return lower;
}

bool IsSeparator(char c) noexcept { return c == '\\' || c == '/'; }

}  // namespace

GameRoot LanguageRoot(int lang) noexcept {
    switch (lang) {
        case 1: return GameRoot::Language1;
        case 2: return GameRoot::Language2;
        case 3: return GameRoot::Language3;
        default: return GameRoot::None;
    }
}

std::filesystem::path RootFolder(GameRoot root) {
    switch (root) {
        case GameRoot::Data: return DataFolder();
        case GameRoot::Language1: return Languages().LanguageFolder(1);
        case GameRoot::Language2: return Languages().LanguageFolder(2);
        case GameRoot::Language3: return Languages().LanguageFolder(3);
        case GameRoot::None: break;
    }
    return {};
}

std::string GameFile::Display() const {
    if (Root == GameRoot::None) return Reference;
    std::string folder = Utf8FromPath(RootFolder(Root));
    if (!Reference.empty() && !IsSeparator(Reference.front())) folder += '\\';
    return folder + Reference;
}

std::string LinkReference(std::string_view reference) {
    std::string link(reference.substr(0, reference.find('#')));
    std::replace(link.begin(), link.end(), '/', '\\');
    return link;
}

std::string FolderPart(std::string_view reference) {
    size_t end = reference.find_last_of("\\:");
    if (end == std::string_view::npos) return {};
    // The folder keeps a drive's ":" but not the separator that ends it.
    return std::string(reference.substr(0, reference[end] == ':' ? end + 1 : end));
}

bool HasFolderPart(std::string_view reference) noexcept {
    return reference.find_first_of("\\:") != std::string_view::npos;
}

std::vector<std::string_view> PathSteps(std::string_view path) {
    std::vector<std::string_view> steps;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::string_view step = path.substr(start, end - start);
        start = end + 1;
        if (!step.empty() && step != ".") steps.push_back(step);
    }
    return steps;
}

std::optional<std::filesystem::path> GamePathResolver::Resolve(const GameFile& file) {
    if (file.Empty() || file.Root == GameRoot::None) return std::nullopt;
    return Resolve(RootFolder(file.Root), file.Reference);
}

std::optional<std::filesystem::path> GamePathResolver::Resolve(const std::filesystem::path& folder,
                                                               std::string_view reference) {
    // A drive ("C:"), a stream ("a:b") or a NUL would name something outside the folder.
    if (reference.find(':') != std::string_view::npos || reference.find('\0') != std::string_view::npos)
        return std::nullopt;

    std::lock_guard lock(mutex_);
    std::filesystem::path current = folder;
    bool currentIsFolder = true;
    bool any = false;
    for (std::string_view step : PathSteps(reference)) {
        if (step == ".." || !currentIsFolder) return std::nullopt;

        const Listing& listing = ListingOf(current);
        auto exact = listing.names.find(std::string(step));
        if (exact != listing.names.end()) {
            current /= PathFromUtf8(exact->first);
            currentIsFolder = exact->second;
        } else {
            auto folded = listing.folded.find(Folded(step));
            if (folded == listing.folded.end()) return std::nullopt;
            current /= PathFromUtf8(folded->second);
            currentIsFolder = listing.names.at(folded->second);
        }
        any = true;
    }
    if (!any || currentIsFolder) return std::nullopt;
    return current;
}

const GamePathResolver::Listing& GamePathResolver::ListingOf(const std::filesystem::path& folder) {
    auto [it, inserted] = listings_.try_emplace(Utf8FromPath(folder));
    if (!inserted) return it->second;
    Listing& listing = it->second;
    std::error_code ec;
    for (std::filesystem::directory_iterator entries(folder, ec), end; !ec && entries != end; entries.increment(ec)) {
        std::string name = Utf8FromPath(entries->path().filename());
        std::error_code typeError;
        bool isFolder = entries->is_directory(typeError);
        // Only folders and regular files (or links to them) can be opened later.
        if (!isFolder && !entries->is_regular_file(typeError)) continue;
        listing.names.emplace(name, isFolder);
        listing.folded.emplace(Folded(name), name);
    }
    return listing;
}

void GamePathResolver::Forget() {
    std::lock_guard lock(mutex_);
    listings_.clear();
}

GamePathResolver& GamePaths() {
    static GamePathResolver resolver;
    return resolver;
}

std::string ShownPath(const GameFile& file) {
    const std::optional<std::filesystem::path> path = GamePaths().Resolve(file);
    return path ? Utf8FromPath(*path) : file.Display();
}

}  // namespace tarvisk
