// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the pictures of the reference data end up. The core only resolves picture files; the
// window decodes the bitmaps, scales them and keeps them in its image lists, behind this seam.

#include <cstdint>
#include <filesystem>

namespace tarvisk {

class ImageSink {
public:
    virtual ~ImageSink() = default;
    // Decodes the bitmap file, stretched to width × height (its own size when either is below 1),
    // adds it to the list and returns its index; -1 when the file is not a readable bitmap.
    virtual int32_t AddImage(const std::filesystem::path& file, int width, int height) = 0;
};

// The four image lists of the window.
struct ImageLists {
    ImageSink* Picture = nullptr;    // skill and perk pictures, hero faces, the fixed 32×32 pictures
    ImageSink* Town = nullptr;       // the eight town pictures at 48×48
    ImageSink* Spell = nullptr;      // large spell pictures at 60×60
    ImageSink* Inventory = nullptr;  // small spells, artifacts, creatures and war machines at 32×32
};

}  // namespace tarvisk
