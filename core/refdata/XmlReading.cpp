// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/XmlReading.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/foundation/Platform.h"

namespace tarvisk {

namespace {

void LocateOffset(const std::string& content, int64_t offset, LoadProblem& problem) {
    problem.Offset = offset;
    if (offset < 0 || static_cast<size_t>(offset) > content.size()) return;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < static_cast<size_t>(offset); ++i) {
        if (content[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    problem.Line = line;
    problem.Column = static_cast<int>(offset - lineStart) + 1;
}

}  // namespace

std::string LoadProblem::Text() const {
    std::string text = File;
    if (Line > 0) {
        text += ", line " + std::to_string(Line) + ", column " + std::to_string(Column) + " (offset " +
                std::to_string(Offset) + ")";
    } else if (Offset >= 0) {
        text += ", offset " + std::to_string(Offset);
    }
    return text + ": " + Message;
}

bool ParseXmlFile(const std::filesystem::path& path, XmlFile& into, LoadProblemList& problems) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxDatabaseFileSize) {
        problems.push_back({Utf8FromPath(path), -1, 0, 0,
                            ec ? ec.message()
                               : "the file is larger than any database of the game (the limit is " +
                                     std::to_string(kMaxDatabaseFileSize >> 20) + " MiB) and is not read"});
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        problems.push_back({Utf8FromPath(path), -1, 0, 0, "the file cannot be read"});
        return false;
    }
    pugi::xml_parse_result result = into.Document.load_buffer(content.data(), content.size());
    if (!result) {
        LoadProblem problem{Utf8FromPath(path), -1, 0, 0, result.description()};
        LocateOffset(content, result.offset, problem);
        problems.push_back(std::move(problem));
        into.Document.reset();
        return false;
    }
    return true;
}

bool ParseGameFile(const GameFile& file, XmlFile& into, LoadProblemList& problems) {
    auto path = GamePaths().Resolve(file);
    return path && ParseXmlFile(*path, into, problems);
}

void ForEachDatabaseItem(const GameFile& database, const char* listName, LoadProblemList& problems,
                         const std::function<void(pugi::xml_node item)>& read) {
    XmlFile file;
    if (!ParseGameFile(database, file, problems)) return;
    pugi::xml_node root = file.Root();
    if (!HasChildren(root)) return;
    pugi::xml_node list = root.child(listName);
    if (!list) return;
    for (pugi::xml_node item : list.children("Item")) read(item);
}

void ReadTextRef(pugi::xml_node element, TTextItem& text) {
    if (auto href = Attribute(element, "href")) {
        text.SetReference(*href);
        text.PrepareReferences();
    }
}

}  // namespace tarvisk
