// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demoworld {

namespace {

// Rows of five bits, top row first, most significant bit on the left.
using Glyph = std::array<uint8_t, 7>;

constexpr std::array<Glyph, 26> kLetters = {{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
}};

constexpr std::array<Glyph, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

constexpr Glyph kUnknownGlyph = {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04};

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

const Glyph& GlyphOf(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    return kUnknownGlyph;
}

double Luminance(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

}  // namespace

Rgb Shade(Rgb colour, double factor) {
    auto scale = [factor](uint8_t v) {
        double x = factor <= 1.0 ? v * factor : v + (255 - v) * (factor - 1.0);
        return static_cast<uint8_t>(std::clamp(x, 0.0, 255.0));
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b)};
}

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Canvas::Put(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, colour);
}

void Canvas::Frame(int thickness, Rgb colour) {
    FillRect(0, 0, width_, thickness, colour);
    FillRect(0, height_ - thickness, width_, thickness, colour);
    FillRect(0, 0, thickness, height_, colour);
    FillRect(width_ - thickness, 0, thickness, height_, colour);
}

bool Canvas::Inside(Shape shape, int margin, int x, int y) const {
    const double cx = (width_ - 1) / 2.0, cy = (height_ - 1) / 2.0;
    const double rx = width_ / 2.0 - margin, ry = height_ / 2.0 - margin;
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    switch (shape) {
        case Shape::Square: return std::abs(dx) <= 1.0 && std::abs(dy) <= 1.0;
        case Shape::Circle: return dx * dx + dy * dy <= 1.0;
        case Shape::Diamond: return std::abs(dx) + std::abs(dy) <= 1.0;
        case Shape::Hexagon: return std::abs(dy) <= 0.9 && std::abs(dx) + 0.5 * std::abs(dy) <= 1.0;
        case Shape::Shield:
            if (dy < 0) return std::abs(dx) <= 1.0 && dy >= -1.0;
            return dx * dx + dy * dy <= 1.0;
    }
    return false;
}

void Canvas::FillShape(Shape shape, int margin, Rgb colour) {
    const Rgb edge = Shade(colour, 0.55);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (!Inside(shape, margin, x, y)) continue;
            const bool border = !Inside(shape, margin, x - 1, y) || !Inside(shape, margin, x + 1, y) ||
                                !Inside(shape, margin, x, y - 1) || !Inside(shape, margin, x, y + 1);
            Put(x, y, border ? edge : colour);
        }
}

void Canvas::Label(std::string_view text, Rgb colour) {
    if (text.empty()) return;
    const int n = static_cast<int>(std::min<size_t>(text.size(), 3));
    const int unitWidth = n * kGlyphWidth + (n - 1);  // one blank column between glyphs
    const int scale = std::max(1, std::min((width_ * 3 / 4) / unitWidth, (height_ * 3 / 5) / kGlyphHeight));
    const int x0 = (width_ - unitWidth * scale) / 2;
    const int y0 = (height_ - kGlyphHeight * scale) / 2;
    for (int k = 0; k < n; ++k) {
        const Glyph& g = GlyphOf(text[static_cast<size_t>(k)]);
        const int gx = x0 + k * (kGlyphWidth + 1) * scale;
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (g[static_cast<size_t>(row)] & (0x10 >> col))
                    FillRect(gx + col * scale, y0 + row * scale, scale, scale, colour);
    }
}

void Canvas::Pips(int count, Rgb colour) {
    const int size = std::max(2, width_ / 12);
    const int y = height_ - size - std::max(1, width_ / 32);
    const int total = count * size + (count - 1) * size;
    for (int k = 0; k < count; ++k) FillRect((width_ - total) / 2 + k * 2 * size, y, size, size, colour);
}

tarvisk::RgbaImage Canvas::Image() const {
    tarvisk::RgbaImage image(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        uint8_t* p = &image.Pixels[i * 4];
        p[0] = pixels_[i].r;
        p[1] = pixels_[i].g;
        p[2] = pixels_[i].b;
        p[3] = 255;
    }
    return image;
}

Canvas MakeIcon(int size, Shape shape, Rgb colour, std::string_view label) {
    Canvas canvas(size, size, Shade(colour, 0.25));
    canvas.FillShape(shape, std::max(1, size / 16), colour);
    const Rgb ink = Luminance(colour) > 140 ? Rgb{20, 20, 30} : Rgb{250, 250, 240};
    canvas.Label(label, ink);
    return canvas;
}

}  // namespace demoworld
