// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/DemoWorld.h"

#include <memory>

#include "core/import/OutputFolder.h"
#include "tools/demoworld/GameInstall.h"
#include "tools/demoworld/Writers.h"

namespace demoworld {

namespace {

// What only the game installation holds: a stale copy of the hero-class table in the patch
// archive (an empty table: if it won, no class would have a weight), a decoy skill table outside
// the table folder, the mod's one text and the files nobody refers to.
void AddInstallationExtras(GameInstall& game, int fillerFiles) {
    const std::string emptyTable = "<Table_HeroClassDesc_HeroClass><objects/></Table_HeroClassDesc_HeroClass>\n";
    game.StaleCopy(GameInstall::DatabasePath("HeroClass.xdb"), emptyTable);
    game.DataFile("Editor/Backup/Skills.xdb", "<Table_HeroSkill_SkillID><objects/></Table_HeroSkill_SkillID>\n");
    game.ModFile(kModdedText, TextFileBytes(kModdedWording));
    game.Filler(fillerFiles);
}

// The data and language folders carry the import's marker, as the folders an import makes do:
// they are the program's own, and an import into the program's folder replaces them.
void MarkAsImported(WorldWriter& world) {
    world.File(std::string("Common/") + tarvisk::kImportMarkerFileName, tarvisk::kImportMarkerText);
    for (std::string_view language : kLanguageFolders)
        world.File("Local/" + std::string(language) + "/" + tarvisk::kImportMarkerFileName, tarvisk::kImportMarkerText);
}

}  // namespace

DemoWorldWritten WriteDemoWorld(const DemoWorldOptions& options) {
    std::unique_ptr<GameInstall> game;
    if (options.GameFolder) game = std::make_unique<GameInstall>();
    const SkillGraph graph;
    WorldWriter world(options.ProgramFolder, game.get());
    Catalogue catalogue;
    WriteSkills(graph, world, catalogue);
    WriteHeroClasses(graph, world);
    WritePersons(graph, world);
    WriteSpells(world, catalogue);
    WriteArtifacts(world, catalogue, options.Relics);
    WriteCreatures(graph, world, catalogue);
    WriteWarMachines(world, catalogue);
    WriteTownTypes(graph, world, catalogue);
    WriteWeeks(world, catalogue);
    WriteMiscTables(catalogue);
    WriteFixedPictures(world);
    WriteHeroLists(graph, catalogue, world);
    catalogue.Write(world);
    MarkAsImported(world);

    DemoWorldWritten written{world.FilesWritten(), 0};
    if (game) {
        AddInstallationExtras(*game, options.FillerFiles);
        game->WriteTo(*options.GameFolder);
        written.Pictures = game->PictureCount();
    }
    return written;
}

}  // namespace demoworld
