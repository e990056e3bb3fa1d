// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demoworld/DdsFile.h"

#include <algorithm>
#include <vector>

#include <squish.h>

namespace demoworld {

namespace {

void PutLe32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t FourCc(const char* code) {
    return static_cast<uint32_t>(code[0]) | static_cast<uint32_t>(code[1]) << 8 | static_cast<uint32_t>(code[2]) << 16 |
           static_cast<uint32_t>(code[3]) << 24;
}

int SquishFlags(DdsKind kind) {
    // Range fit is fast and good enough for generated icons; blocks of one colour come out exact.
    switch (kind) {
        case DdsKind::Dxt1: return squish::kDxt1 | squish::kColourRangeFit;
        case DdsKind::Dxt3: return squish::kDxt3 | squish::kColourRangeFit;
        case DdsKind::Dxt5: return squish::kDxt5 | squish::kColourRangeFit;
        case DdsKind::Rgba32: break;
    }
    return 0;
}

tarvisk::RgbaImage HalfSize(const tarvisk::RgbaImage& image) {
    tarvisk::RgbaImage half(std::max(1, image.Width / 2), std::max(1, image.Height / 2));
    for (int y = 0; y < half.Height; ++y) {
        for (int x = 0; x < half.Width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum +=
                            image.At(std::min(2 * x + dx, image.Width - 1), std::min(2 * y + dy, image.Height - 1))[c];
                half.At(x, y)[c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

void AppendLevel(std::string& out, const tarvisk::RgbaImage& image, DdsKind kind) {
    if (kind == DdsKind::Rgba32) {
        // Blue, green, red, alpha in memory: the masks of the header below.
        for (size_t i = 0; i < image.Pixels.size(); i += 4) {
            out.push_back(static_cast<char>(image.Pixels[i + 2]));
            out.push_back(static_cast<char>(image.Pixels[i + 1]));
            out.push_back(static_cast<char>(image.Pixels[i]));
            out.push_back(static_cast<char>(image.Pixels[i + 3]));
        }
        return;
    }
    // Block by block: the library's whole-image call starts OpenMP threads for every image.
    const int flags = SquishFlags(kind);
    const size_t blockBytes = kind == DdsKind::Dxt1 ? 8 : 16;
    for (int by = 0; by < image.Height; by += 4) {
        for (int bx = 0; bx < image.Width; bx += 4) {
            uint8_t pixels[16 * 4] = {};
            int mask = 0;  // the pixels of a block at the edge that lie inside the image
            for (int y = by; y < std::min(by + 4, image.Height); ++y) {
                for (int x = bx; x < std::min(bx + 4, image.Width); ++x) {
                    const int at = (y - by) * 4 + (x - bx);
                    std::copy_n(image.At(x, y), 4, &pixels[at * 4]);
                    mask |= 1 << at;
                }
            }
            char block[16];
            squish::CompressMasked(pixels, mask, block, flags);
            out.append(block, blockBytes);
        }
    }
}

}  // namespace

const char* DdsKindName(DdsKind kind) {
    switch (kind) {
        case DdsKind::Rgba32: return "TF_8888";
        case DdsKind::Dxt1: return "TF_DXT1";
        case DdsKind::Dxt3: return "TF_DXT3";
        case DdsKind::Dxt5: return "TF_DXT5";
    }
    return "";
}

std::string EncodeDds(const tarvisk::RgbaImage& image, DdsKind kind, bool mipmaps) {
    const bool compressed = kind != DdsKind::Rgba32;
    std::vector<tarvisk::RgbaImage> levels{image};
    while (mipmaps && (levels.back().Width > 1 || levels.back().Height > 1)) levels.push_back(HalfSize(levels.back()));

    constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000,
                       kMipMapCount = 0x20000, kLinearSize = 0x80000;
    constexpr uint32_t kFourCcFlag = 0x4, kRgbFlag = 0x40, kAlphaPixels = 0x1;
    constexpr uint32_t kTexture = 0x1000, kComplex = 0x8, kMipMap = 0x400000;

    std::string out = "DDS ";
    PutLe32(out, 124);
    PutLe32(out, kCaps | kHeight | kWidth | kPixelFormat | (compressed ? kLinearSize : kPitch) |
                     (mipmaps ? kMipMapCount : 0));
    PutLe32(out, static_cast<uint32_t>(image.Height));
    PutLe32(out, static_cast<uint32_t>(image.Width));
    PutLe32(out, compressed ? static_cast<uint32_t>(
                                  squish::GetStorageRequirements(image.Width, image.Height, SquishFlags(kind)))
                            : static_cast<uint32_t>(image.Width) * 4);
    PutLe32(out, 0);  // depth
    PutLe32(out, static_cast<uint32_t>(levels.size()));
    for (int i = 0; i < 11; ++i) PutLe32(out, 0);
    // The pixel format.
    PutLe32(out, 32);
    PutLe32(out, compressed ? kFourCcFlag : kRgbFlag | kAlphaPixels);
    PutLe32(out, kind == DdsKind::Dxt1   ? FourCc("DXT1")
                 : kind == DdsKind::Dxt3 ? FourCc("DXT3")
                 : kind == DdsKind::Dxt5 ? FourCc("DXT5")
                                         : 0);
    PutLe32(out, compressed ? 0 : 32);
    PutLe32(out, compressed ? 0 : 0x00FF0000);
    PutLe32(out, compressed ? 0 : 0x0000FF00);
    PutLe32(out, compressed ? 0 : 0x000000FF);
    PutLe32(out, compressed ? 0 : 0xFF000000);
    PutLe32(out, kTexture | (mipmaps ? kComplex | kMipMap : 0));
    for (int i = 0; i < 4; ++i) PutLe32(out, 0);
    for (const tarvisk::RgbaImage& level : levels) AppendLevel(out, level, kind);
    return out;
}

}  // namespace demoworld
