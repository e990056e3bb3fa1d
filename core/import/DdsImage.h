// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's images: DirectDraw surface files (DDS), uncompressed or compressed with DXT1, DXT3
// or DXT5. Only the full-size picture is decoded; smaller mipmap levels that follow are ignored.

#include <string>
#include <string_view>

#include "import/Bitmap.h"
#include "import/ImportReport.h"

namespace tarvisk {

// Pictures larger than this are not icons; they are refused rather than decoded.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = 4096 * 4096;
// A file of such a picture with all its mipmaps, and then some.
constexpr uint64_t kMaxImageBytes = 128u * 1024 * 1024;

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
