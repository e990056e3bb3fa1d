// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files the game's data refers to. References are written the game's way: "\" or "/" between
// folders and the game's own letter case. They are kept relative to one of the program's
// folders (the data folder or a language folder) and resolved to a native path only when a file
// is opened, case-insensitively, so data converted on Windows works unchanged on a
// case-sensitive file system. A reference may never leave its folder.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvisk {

// The folder a reference lies below. The folders themselves are fixed at start-up, so an entry
// only records which one it means.
enum class GameRoot : uint8_t { None, Data, Language1, Language2, Language3 };

// The language folder of language 1..3 as a root; None for any other number.
GameRoot LanguageRoot(int lang) noexcept;

// The native folder of a root: DataFolder() or LangRoot() / Path of the language.
std::filesystem::path RootFolder(GameRoot root);

// One file of the game's data: a reference below a root. Until it is placed under a root
// (Root None) it is only the game's reference text.
struct GameFile {
    std::string Reference;
    GameRoot Root = GameRoot::None;

    bool Empty() const noexcept { return Reference.empty(); }
    // The full name for messages: the root's folder followed by the reference.
    std::string Display() const;
};

// The position of the first "#" cut off, every "/" made "\": the form in which the game's
// links to further files are kept.
std::string LinkReference(std::string_view reference);

// "\a\b\c.xdb" -> "\a\b": the folder part without its trailing separator ("\" or ":" end it);
// empty when there is none.
std::string FolderPart(std::string_view reference);

// True when the text has a folder part ("\" or ":").
bool HasFolderPart(std::string_view reference) noexcept;

// The names of a path written with "\" or "/" between them, empty and "." steps left out.
std::vector<std::string_view> PathSteps(std::string_view path);

// Turns references into native paths. Keeps one listing per folder it has looked into, so a
// lookup costs a few hash lookups; Forget() drops the listings (a new load may see new files).
class GamePathResolver {
public:
    // The existing regular file the reference names below the folder, or nothing: when it does
    // not exist, when a step is not a folder, or when the reference would leave the folder
    // (a ".." step, a drive or stream name with ":").
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, std::string_view reference);
    std::optional<std::filesystem::path> Resolve(const GameFile& file);

    void Forget();

private:
    struct Listing {
        std::unordered_map<std::string, bool> names;          // name -> whether it is a folder
        std::unordered_map<std::string, std::string> folded;  // lower-case name -> a name
    };
    const Listing& ListingOf(const std::filesystem::path& folder);

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

// The process-wide resolver every entry uses (the folders are process-wide too).
GamePathResolver& GamePaths();

// The file for messages: the path of the existing file the reference resolves to, else Display().
std::string ShownPath(const GameFile& file);

}  // namespace tarvisk
