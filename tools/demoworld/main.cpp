// SPDX-License-Identifier: GPL-3.0-or-later
// tarvisk-demoworld <program folder> [--game DIR] [--relics N] [--filler N]: writes the demo
// world into the program-folder layout below the given folder; with --game also as a game
// installation (zip archives) in DIR, which the game-data import reads.

#include <chrono>
#include <exception>
#include <iostream>
#include <string>

#include "core/foundation/Platform.h"
#include "tools/demoworld/DemoWorld.h"

int main(int argc, char** argv) {
    using namespace demoworld;
    DemoWorldOptions options;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hasValue = i + 1 < argc;
            if (arg == "--game" && hasValue) options.GameFolder = tarvisk::PathFromUtf8(argv[++i]);
            else if (arg == "--relics" && hasValue) options.Relics = std::stoi(argv[++i]);
            else if (arg == "--filler" && hasValue) options.FillerFiles = std::stoi(argv[++i]);
            else if (options.ProgramFolder.empty() && arg.rfind("--", 0) != 0)
                options.ProgramFolder = tarvisk::PathFromUtf8(arg);
            else throw std::invalid_argument(arg);
        }
    } catch (const std::exception&) {
        options.ProgramFolder.clear();
    }
    if (options.ProgramFolder.empty()) {
        std::cerr << "usage: tarvisk-demoworld <program folder> [--game DIR] [--relics N] [--filler N]\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const DemoWorldWritten written = WriteDemoWorld(options);
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "demo world: " << written.Files << " files in " << tarvisk::Utf8FromPath(options.ProgramFolder);
        if (options.GameFolder)
            std::cout << "; game installation with " << written.Pictures << " pictures in "
                      << tarvisk::Utf8FromPath(*options.GameFolder);
        std::cout << " (" << elapsed.count() << " ms)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tarvisk-demoworld: " << e.what() << "\n";
        return 1;
    }
}
