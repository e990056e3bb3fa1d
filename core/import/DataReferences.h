// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game's databases refer to, found the way the loader follows it: the further files it
// reads (person, spell, creature and visual files), the text files and the pictures, each with
// the place the loader will look for it.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/import/ImportReport.h"
#include "core/import/SafePath.h"

namespace tarvisk {

// The ten files the loader reads by name from the data folder. In the game's archives each is
// found by its file name, preferably in its usual folder, then nearest the root.
struct DataFileName {
    const char* Name;
    const char* Folder;  // the usual folder in the game's tree, letter case ignored ("" for the root)
    bool Essential;      // without it nothing can be predicted: an import that lacks it is refused
};
inline constexpr const char* kTableFolder = "GameMechanics/RefTables/";
inline constexpr std::array<DataFileName, 10> kDataFiles = {{
    {"types.xml", "", true},
    {"Skills.xdb", kTableFolder, true},
    {"HeroClass.xdb", kTableFolder, true},
    {"Persons.xdb", kTableFolder, false},
    {"UndividedSpells.xdb", kTableFolder, false},
    {"Artifacts.xdb", kTableFolder, false},
    {"Creatures.xdb", kTableFolder, false},
    {"WarMachines.xdb", kTableFolder, false},
    {"TownTypesInfo.xdb", kTableFolder, false},
    {"MoonWeeks.xdb", kTableFolder, false},
}};

// A text file: the same path below a language folder as in the game's tree.
struct TextReference {
    std::string Reference;  // "Skills.xdb: /Text/X.txt": the file that names it and the reference as written
    SafePath Path;
};

// A picture: the file the game's data names (a texture description, or an image itself) and the
// bitmap the loader derives from the reference, below the data folder.
struct PictureReference {
    std::string Reference;  // as for texts
    SafePath Source;
    SafePath Bitmap;
};

struct DataReferences {
    std::vector<TextReference> Texts;
    std::vector<PictureReference> Pictures;
    std::vector<ImportSkip> Refused;  // references that would leave their folder
};

// Opens a file a database links to, by the reference the loader resolves below the data folder;
// its document element, or an empty node when the file is missing or cannot be parsed (the
// opener reports that). The opener keeps the documents alive.
using LinkOpener = std::function<pugi::xml_node(std::string_view database, const std::string& reference)>;

// Collects what the database of that name refers to, following its links. Every reference the
// loader may read is listed, possibly some it will not (a perk's spare pictures); references
// are listed as often as they occur.
void CollectReferences(std::string_view database, pugi::xml_node root, const LinkOpener& open, DataReferences& into);

}  // namespace tarvisk
