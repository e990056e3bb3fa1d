// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures in memory and the Windows bitmap files the program's data folder holds them in.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvisk {

// Red, green, blue, alpha per pixel, one byte each; the top row first.
struct RgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;

    RgbaImage() = default;
    RgbaImage(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4) {}

    uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
    bool Opaque() const;
};

// A Windows bitmap file: 24 bits per pixel for an opaque picture; 32 bits with an alpha mask
// (a version 4 header, which the window's image reader honours) when any pixel is transparent.
// Rows bottom-up, as bitmaps are usually stored.
std::string EncodeBmp(const RgbaImage& image);

}  // namespace tarvisk
