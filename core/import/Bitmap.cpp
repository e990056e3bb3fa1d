// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/Bitmap.h"

namespace tarvisk {

namespace {

void PutLe16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void PutLe32(std::string& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kV4HeaderBytes = 108;
constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dpi
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kSrgbSpace = 0x73524742;  // "sRGB"

}  // namespace

bool RgbaImage::Opaque() const {
    for (size_t i = 3; i < Pixels.size(); i += 4)
        if (Pixels[i] != 255) return false;
    return true;
}

std::string EncodeBmp(const RgbaImage& image) {
    const bool alpha = !image.Opaque();
    const uint32_t bytesPerPixel = alpha ? 4 : 3;
    const uint32_t width = static_cast<uint32_t>(image.Width);
    const uint32_t height = static_cast<uint32_t>(image.Height);
    const uint32_t rowBytes = (width * bytesPerPixel + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * height;
    const uint32_t headerBytes = kFileHeaderBytes + (alpha ? kV4HeaderBytes : kInfoHeaderBytes);

    std::string out;
    out.reserve(headerBytes + imageBytes);
    out += "BM";
    PutLe32(out, headerBytes + imageBytes);
    PutLe32(out, 0);
    PutLe32(out, headerBytes);
    // A positive height means the rows are stored bottom-up.
    PutLe32(out, alpha ? kV4HeaderBytes : kInfoHeaderBytes);
    PutLe32(out, width);
    PutLe32(out, height);
    PutLe16(out, 1);
    PutLe16(out, bytesPerPixel * 8);
    PutLe32(out, alpha ? kBitFields : 0);
    PutLe32(out, imageBytes);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, kPixelsPerMetre);
    PutLe32(out, 0);
    PutLe32(out, 0);
    if (alpha) {
        PutLe32(out, 0x00FF0000);  // red, green, blue and alpha masks of a little-endian BGRA pixel
        PutLe32(out, 0x0000FF00);
        PutLe32(out, 0x000000FF);
        PutLe32(out, 0xFF000000);
        PutLe32(out, kSrgbSpace);
        out.append(36 + 12, '\0');  // colour space end points and gamma: unused for sRGB
    }
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const uint8_t* p = image.At(x, y);
            out.push_back(static_cast<char>(p[2]));
            out.push_back(static_cast<char>(p[1]));
            out.push_back(static_cast<char>(p[0]));
            if (alpha) out.push_back(static_cast<char>(p[3]));
        }
        out.append(rowBytes - width * bytesPerPixel, '\0');
    }
    return out;
}

}  // namespace tarvisk
