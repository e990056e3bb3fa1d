// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few DOM operations the database readers need, over pugixml: parse a game file (reporting a
// malformed one as a load problem), first child element by name, element text, children in
// document order. Names compare exactly, with case.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include <pugixml.hpp>

#include "core/foundation/GamePath.h"
#include "core/refdata/LoadProblems.h"
#include "core/refdata/TextItem.h"

namespace tarvisk {

// The game's databases and the files they link to are a few MiB at most; a file far larger is
// not one and is refused unread, by the import and by the loader alike (parsed, it would take
// several times its size in memory).
constexpr std::uintmax_t kMaxDatabaseFileSize = 32u * 1024 * 1024;

// A parsed file. Documents are not copyable, so the holder keeps it alive while it is read.
struct XmlFile {
    pugi::xml_document Document;
    pugi::xml_node Root() const { return Document.document_element(); }
};

// Parses the file when it exists. A missing file gives false quietly; one that cannot be read or
// is not well-formed XML gives false and a problem in the list.
bool ParseXmlFile(const std::filesystem::path& path, XmlFile& into, LoadProblemList& problems);

// The same for a file of the game's data: nothing when the reference names no existing file.
bool ParseGameFile(const GameFile& file, XmlFile& into, LoadProblemList& problems);

// Whether the node has any child node (elements and text alike).
inline bool HasChildren(pugi::xml_node node) { return static_cast<bool>(node.first_child()); }

// The text of the element; empty for a missing element.
inline std::string_view ElementText(pugi::xml_node node) { return node.text().get(); }

// The text of the first child element with the name; empty when there is none.
inline std::string_view ChildText(pugi::xml_node node, const char* name) { return node.child(name).text().get(); }

// The value of the attribute, or nothing when the element does not have it.
inline std::optional<std::string_view> Attribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return std::string_view(attribute.value());
}

// A text reference of the element's "href" attribute into the text, placed below the language
// folders; nothing for a missing element or attribute.
void ReadTextRef(pugi::xml_node element, TTextItem& text);

// The common shape of the game's databases: below the document element, its first child element
// named `listName` ("objects", or "links" for the persons), and there every child named "Item",
// in document order. A missing file or list reads nothing.
void ForEachDatabaseItem(const GameFile& file, const char* listName, LoadProblemList& problems,
                         const std::function<void(pugi::xml_node item)>& read);

}  // namespace tarvisk
