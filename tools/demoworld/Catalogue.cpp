// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/Catalogue.h"

#include <stdexcept>

namespace demoworld {

void Catalogue::Add(std::string_view table, std::string_view name, int code) {
    tables_[std::string(table)].emplace_back(std::string(name), code);
}

int Catalogue::Code(std::string_view table, std::string_view name) const {
    for (const auto& [entryName, code] : Table(table))
        if (entryName == name) return code;
    throw std::logic_error("catalogue table " + std::string(table) + " has no " + std::string(name));
}

const std::vector<std::pair<std::string, int>>& Catalogue::Table(std::string_view table) const {
    static const std::vector<std::pair<std::string, int>> empty;
    const auto it = tables_.find(table);
    return it == tables_.end() ? empty : it->second;
}

void Catalogue::Write(WorldWriter& world) const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Base");
    pugi::xml_node shared = root.append_child("SharedClasses");
    for (std::string_view table : kCatalogueTables) {
        pugi::xml_node item = shared.append_child("Item");
        item.append_child("TypeName").text().set(std::string(table).c_str());
        pugi::xml_node entries = item.append_child("Entries");
        for (const auto& [name, code] : Table(table)) {
            pugi::xml_node entry = entries.append_child("Item");
            entry.append_child("Name").text().set(name.c_str());
            entry.append_child("Value").text().set(code);
        }
    }
    world.Database("types.xml", doc);
}

}  // namespace demoworld
