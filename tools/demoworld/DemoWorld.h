// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole demo world: a complete game data set of our own (type catalogue, databases, texts in
// three languages, pictures) and demo hero lists in the program-folder layout, and on request
// the same world as a game installation. Deterministic: the same build writes the same files.

#include <filesystem>
#include <optional>

namespace demoworld {

struct DemoWorldOptions {
    std::filesystem::path ProgramFolder;              // receives Common/, Local/<language>/, Demo/
    std::optional<std::filesystem::path> GameFolder;  // also write the game installation here
    int Relics = 0;                                   // numbered artifacts added (each with a picture and two texts)
    int FillerFiles = 200;                            // files in the game's archives that nothing refers to
};

struct DemoWorldWritten {
    int Files = 0;     // files of the program-folder layout
    int Pictures = 0;  // pictures of the game installation
};

DemoWorldWritten WriteDemoWorld(const DemoWorldOptions& options);

}  // namespace demoworld
