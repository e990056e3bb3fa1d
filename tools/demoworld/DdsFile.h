// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// DirectDraw surface files (DDS) as the game stores its images: uncompressed 32-bit or
// compressed with DXT1, DXT3 or DXT5 (libsquish), optionally followed by the smaller mipmap levels.

#include <string>

#include "core/import/Bitmap.h"

namespace demoworld {

enum class DdsKind { Rgba32, Dxt1, Dxt3, Dxt5 };
constexpr int kDdsKindCount = 4;

// The FourCC text written in a texture description's format element ("TF_DXT3", ...).
const char* DdsKindName(DdsKind kind);

// A DDS file of the picture. With mipmaps the levels follow down to 1x1, each half the size of
// the one before (averaged over 2x2 pixels).
std::string EncodeDds(const tarvisk::RgbaImage& image, DdsKind kind, bool mipmaps = false);

}  // namespace demoworld
