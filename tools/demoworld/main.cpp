// tarvisk-demoworld <program folder>: writes the demo world, a complete game data set of our own
// (type catalogue, databases, texts in three languages, pictures) and demo hero lists, into the
// program-folder layout below the given folder. Deterministic: the same build writes the same files.

#include <chrono>
#include <exception>
#include <iostream>

#include "Writers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarvisk-demoworld <program folder>\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        using namespace demoworld;
        const SkillGraph graph;
        WorldWriter world(argv[1]);
        Catalogue catalogue;
        WriteSkills(graph, world, catalogue);
        WriteHeroClasses(graph, world);
        WritePersons(graph, world);
        WriteSpells(world, catalogue);
        WriteArtifacts(world, catalogue);
        WriteCreatures(graph, world, catalogue);
        WriteWarMachines(world, catalogue);
        WriteTownTypes(graph, world, catalogue);
        WriteWeeks(world, catalogue);
        WriteMiscTables(catalogue);
        WriteFixedPictures(world);
        WriteHeroLists(graph, catalogue, world);
        catalogue.Write(world);
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::cout << "demo world: " << world.FilesWritten() << " files in " << world.ProgramFolder().string() << " ("
                  << elapsed.count() << " ms)\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tarvisk-demoworld: " << e.what() << "\n";
        return 1;
    }
}
