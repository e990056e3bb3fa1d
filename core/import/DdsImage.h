// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's images: DirectDraw surface files (DDS), uncompressed or compressed with DXT1, DXT3
// or DXT5. Only the full-size picture is decoded; smaller mipmap levels that follow are ignored.

#include <string>
#include <string_view>

#include "core/import/Bitmap.h"
#include "core/import/ImportReport.h"

namespace tarvisk {

// The game's interface shows nothing larger than a screen's background (its textures are at
// most 2048 pixels a side); a larger picture is not one the program shows, and is refused rather
// than decoded into a bitmap many times the size of its compressed file.
constexpr int kMaxImageSide = 2048;
constexpr int64_t kMaxImagePixels = int64_t{kMaxImageSide} * kMaxImageSide;
// A file of such a picture, uncompressed with all its mipmaps, and then some.
constexpr uint64_t kMaxImageBytes = 32u * 1024 * 1024;

struct DecodedImage {
    RgbaImage Image;
    ImageFormat Format = ImageFormat::Rgb;
    std::string Problem;  // why the file cannot be decoded; empty when it was

    bool Ok() const noexcept { return Problem.empty(); }
};

// True when the bytes begin as a DDS file does ("DDS ").
bool IsDdsFile(std::string_view bytes) noexcept;

// Decodes the full-size picture: uncompressed with 24 or 32 bits per pixel (channels by their
// masks; opaque without an alpha mask), or DXT1, DXT3, DXT5. Anything else, a header that
// contradicts itself or data shorter than the header promises gives a Problem.
DecodedImage DecodeDds(std::string_view bytes);

}  // namespace tarvisk
