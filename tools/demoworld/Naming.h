// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the demo world names its files and labels its icons.

#include <string>
#include <string_view>

namespace demoworld {

// "FLAME_LORE" becomes "FlameLore": file names follow the catalogue identifiers.
std::string CamelCase(std::string_view ident);

// Up to two capital letters drawn on an icon: the capital initials of the English name, or the
// first two letters of a one-word name.
std::string IconLabel(std::string_view english);

}  // namespace demoworld
