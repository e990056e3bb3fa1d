// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small generated pictures: a canvas, a few shapes and a built-in 5x7 pixel font. Enough to make
// every icon of the demo world recognisable at 32x32 without any image library.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/import/Bitmap.h"

namespace demoworld {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// A colour darker (factor < 1) or lighter (factor > 1) than the given one.
Rgb Shade(Rgb colour, double factor);

enum class Shape { Square, Circle, Diamond, Shield, Hexagon };

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Put(int x, int y, Rgb colour);
    void FillRect(int x, int y, int w, int h, Rgb colour);
    void Frame(int thickness, Rgb colour);
    // The shape filled over the whole canvas with a margin, outlined in a darker shade.
    void FillShape(Shape shape, int margin, Rgb colour);
    // Up to three characters (A-Z, 0-9; others print as "?") centred, at the largest scale that fits.
    void Label(std::string_view text, Rgb colour);
    // Small dots along the bottom edge: the mastery of a skill picture.
    void Pips(int count, Rgb colour);

    // The pixels, opaque, for the bitmap and DDS writers.
    tarvisk::RgbaImage Image() const;

private:
    bool Inside(Shape shape, int margin, int x, int y) const;
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// The usual icon: a shape in the colour, a one-to-three letter label in a contrasting colour.
Canvas MakeIcon(int size, Shape shape, Rgb colour, std::string_view label);

}  // namespace demoworld
