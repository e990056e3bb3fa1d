// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own pictures in the data folder: not the game's, drawn for the program and
// shipped with it (the demo world and a game-data import put them there alike).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

// Picture references as the loader takes them ("#" ends the name, which then gets ".bmp").
inline constexpr std::string_view kNoSkillPicture = "\\Misc\\NoSkill#";
inline constexpr std::string_view kUnknownHeroPicture = "\\Misc\\Unknown_hero_small#";
inline constexpr std::string_view kTownPictureFolder = "\\Misc\\Towns\\";
// The town pictures of the town types 3..10, in this order.
inline constexpr std::array<std::string_view, 8> kTownPictureNames = {
    "Heaven", "Preserve", "Academy", "Dungeon", "Necromancy", "Inferno", "Fortress", "Stronghold"};
// Every one of them, and the skill panel's background (kSkillPlacePicture), as its bitmap file
// below the data folder ("\Misc\NoSkill.bmp", ...).
std::vector<std::string> ProgramPictureFiles();

}  // namespace tarvisk
