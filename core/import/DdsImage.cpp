// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/DdsImage.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <squish.h>

namespace tarvisk {

namespace {

constexpr size_t kMagicBytes = 4;
constexpr uint32_t kHeaderBytes = 124;
constexpr uint32_t kPixelFormatBytes = 32;
constexpr size_t kDataOffset = kMagicBytes + kHeaderBytes;

// Pixel format flags.
constexpr uint32_t kAlphaPixels = 0x1;
constexpr uint32_t kFourCc = 0x4;
constexpr uint32_t kRgb = 0x40;

constexpr uint32_t FourCc(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

uint32_t Le32(std::string_view bytes, size_t offset) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset])) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + 3])) << 24;
}

// The header fields this decoder uses, at their offsets after the magic.
struct DdsHeader {
    uint32_t Size, Height, Width;
    uint32_t FormatSize, FormatFlags, FourCC, BitCount, RedMask, GreenMask, BlueMask, AlphaMask;

    explicit DdsHeader(std::string_view bytes)
        : Size(Le32(bytes, 4)), Height(Le32(bytes, 12)), Width(Le32(bytes, 16)), FormatSize(Le32(bytes, 76)),
          FormatFlags(Le32(bytes, 80)), FourCC(Le32(bytes, 84)), BitCount(Le32(bytes, 88)), RedMask(Le32(bytes, 92)),
          GreenMask(Le32(bytes, 96)), BlueMask(Le32(bytes, 100)), AlphaMask(Le32(bytes, 104)) {}
};

std::string FourCcText(uint32_t code) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        char c = static_cast<char>((code >> (8 * i)) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

// One channel of an uncompressed pixel, spread to eight bits.
struct Channel {
    uint32_t Mask = 0;
    int Shift = 0;
    uint32_t Max = 0;

    explicit Channel(uint32_t mask) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Max = mask >> Shift;
    }
    uint8_t Of(uint32_t pixel, uint8_t none) const {
        if (Mask == 0) return none;
        return static_cast<uint8_t>(static_cast<uint64_t>((pixel & Mask) >> Shift) * 255u / Max);
    }
};

std::string TooShort(size_t needed, size_t have) {
    return "the image data is too short: " + std::to_string(needed) + " bytes needed, " + std::to_string(have) +
           " present";
}

DecodedImage DecodeUncompressed(const DdsHeader& header, std::string_view data) {
    DecodedImage result;
    if (header.BitCount != 32 && header.BitCount != 24) {
        result.Problem = "uncompressed with " + std::to_string(header.BitCount) + " bits per pixel is not supported";
        return result;
    }
    const size_t bytesPerPixel = header.BitCount / 8;
    const size_t needed = bytesPerPixel * header.Width * header.Height;
    if (data.size() < needed) {
        result.Problem = TooShort(needed, data.size());
        return result;
    }
    const Channel red(header.RedMask), green(header.GreenMask), blue(header.BlueMask);
    const Channel alpha((header.FormatFlags & kAlphaPixels) ? header.AlphaMask : 0);
    result.Image = RgbaImage(static_cast<int>(header.Width), static_cast<int>(header.Height));
    uint8_t* out = result.Image.Pixels.data();
    for (size_t i = 0; i < needed; i += bytesPerPixel, out += 4) {
        uint32_t pixel = static_cast<uint8_t>(data[i]) | static_cast<uint32_t>(static_cast<uint8_t>(data[i + 1])) << 8 |
                         static_cast<uint32_t>(static_cast<uint8_t>(data[i + 2])) << 16;
        if (bytesPerPixel == 4) pixel |= static_cast<uint32_t>(static_cast<uint8_t>(data[i + 3])) << 24;
        out[0] = red.Of(pixel, 0);
        out[1] = green.Of(pixel, 0);
        out[2] = blue.Of(pixel, 0);
        out[3] = alpha.Of(pixel, 255);
    }
    result.Format = ImageFormat::Rgb;
    return result;
}

DecodedImage DecodeCompressed(const DdsHeader& header, std::string_view data) {
    DecodedImage result;
    int flags = 0;
    if (header.FourCC == FourCc("DXT1")) {
        flags = squish::kDxt1;
        result.Format = ImageFormat::Dxt1;
    } else if (header.FourCC == FourCc("DXT3")) {
        flags = squish::kDxt3;
        result.Format = ImageFormat::Dxt3;
    } else if (header.FourCC == FourCc("DXT5")) {
        flags = squish::kDxt5;
        result.Format = ImageFormat::Dxt5;
    } else {
        result.Problem = "the compression \"" + FourCcText(header.FourCC) + "\" is not supported";
        return result;
    }
    const int width = static_cast<int>(header.Width), height = static_cast<int>(header.Height);
    const size_t needed = static_cast<size_t>(squish::GetStorageRequirements(width, height, flags));
    if (data.size() < needed) {
        result.Problem = TooShort(needed, data.size());
        return result;
    }
    result.Image = RgbaImage(width, height);
    // Block by block: the library's whole-image call starts OpenMP threads for every image, which
    // costs more than small icons take to decode and competes with the import's own threads.
    const size_t blockBytes = (flags & squish::kDxt1) ? 8 : 16;
    const char* block = data.data();
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, block += blockBytes) {
            uint8_t pixels[16 * 4];
            squish::Decompress(pixels, block, flags);
            for (int y = by; y < std::min(by + 4, height); ++y)
                std::copy_n(&pixels[((y - by) * 4) * 4], std::min(4, width - bx) * 4, result.Image.At(bx, y));
        }
    }
    return result;
}

}  // namespace

bool IsDdsFile(std::string_view bytes) noexcept { return bytes.substr(0, kMagicBytes) == "DDS "; }

DecodedImage DecodeDds(std::string_view bytes) {
    DecodedImage result;
    if (!IsDdsFile(bytes)) {
        result.Problem = "not a DDS file";
        return result;
    }
    if (bytes.size() < kDataOffset) {
        result.Problem = "the DDS header is cut short";
        return result;
    }
    const DdsHeader header(bytes);
    if (header.Size != kHeaderBytes || header.FormatSize != kPixelFormatBytes) {
        result.Problem = "the DDS header is damaged";
        return result;
    }
    if (header.Width == 0 || header.Height == 0 || header.Width > kMaxImageSide || header.Height > kMaxImageSide ||
        static_cast<int64_t>(header.Width) * header.Height > kMaxImagePixels) {
        result.Problem = "unusable size " + std::to_string(header.Width) + "x" + std::to_string(header.Height);
        return result;
    }
    const std::string_view data = bytes.substr(kDataOffset);
    if (header.FormatFlags & kFourCc) return DecodeCompressed(header, data);
    if (header.FormatFlags & kRgb) return DecodeUncompressed(header, data);
    result.Problem = "the pixel format is not supported";
    return result;
}

}  // namespace tarvisk
