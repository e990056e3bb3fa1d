// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small world both core fuzzers stand on: a MiniWorld written once per process into a
// temporary program folder (removed at exit), with a few skills, perks, Learning and an ultimate
// ability, so that trees and searches have something to draw.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tarvisk {
class THeroItem;
class TRefArray;
}  // namespace tarvisk

namespace tarvisk::fuzz {

// The program folder, its folders set for the whole process; its data folder holds the world.
const std::filesystem::path& ProgramFolder();
// Writes the world's data files again (a fuzz case may have replaced one).
void WriteWorldData();
// The bytes as a file in the program folder.
std::filesystem::path WriteInput(std::string_view name, const uint8_t* data, size_t size);
// A code of a perk of the world, a target a search must walk for.
int32_t TargetPerk();

// Draws the hero's offers and grows its tree two levels deep, then searches two levels beyond it
// for the target perk. Errors the core raises on purpose end the growth; anything else is a fault.
void GrowAndSearch(THeroItem& hero, const TRefArray& db);

}  // namespace tarvisk::fuzz
