// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/import/ImportSupport.h"

#include <gtest/gtest.h>

#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "tests/support/TempDir.h"

namespace tarvisk::test {

namespace {

uint32_t Le(std::string_view bytes, size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes.at(offset + static_cast<size_t>(i)));
    return value;
}

}  // namespace

RgbaImage ReadBmp(std::string_view bytes) {
    if (bytes.size() < 54 || bytes.substr(0, 2) != "BM") {
        ADD_FAILURE() << "not a bitmap";
        return {};
    }
    const uint32_t offset = Le(bytes, 10, 4);
    const uint32_t header = Le(bytes, 14, 4);
    const int width = static_cast<int>(Le(bytes, 18, 4));
    const int rawHeight = static_cast<int>(Le(bytes, 22, 4));
    const uint32_t bits = Le(bytes, 28, 2);
    const uint32_t compression = Le(bytes, 30, 4);
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    if (bits == 32) {
        // The masks follow the first 40 bytes of the header; the alpha mask only in newer headers.
        const bool standardMasks = compression == 3 && Le(bytes, 54, 4) == 0x00FF0000 &&
                                   Le(bytes, 58, 4) == 0x0000FF00 && Le(bytes, 62, 4) == 0x000000FF &&
                                   (header < 56 || Le(bytes, 66, 4) == 0xFF000000);
        if (!standardMasks) {
            ADD_FAILURE() << "unexpected 32-bit layout";
            return {};
        }
    } else if (bits != 24 || compression != 0) {
        ADD_FAILURE() << "unexpected bitmap format: " << bits << " bits, compression " << compression;
        return {};
    }
    const size_t bytesPerPixel = bits / 8;
    const size_t rowBytes = (static_cast<size_t>(width) * bytesPerPixel + 3) & ~size_t{3};
    if (offset + rowBytes * static_cast<size_t>(height) > bytes.size()) {
        ADD_FAILURE() << "bitmap data cut short";
        return {};
    }
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + rowBytes * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * bytesPerPixel;
            uint8_t* p = image.At(x, y);
            p[0] = static_cast<uint8_t>(bytes[at + 2]);
            p[1] = static_cast<uint8_t>(bytes[at + 1]);
            p[2] = static_cast<uint8_t>(bytes[at]);
            p[3] = bits == 32 ? static_cast<uint8_t>(bytes[at + 3]) : 255;
        }
    }
    return image;
}

std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file())
            files[GenericUtf8FromPath(it->path().lexically_relative(folder))] = ReadFile(it->path());
    }
    return files;
}

ImportOptions ImportOptionsFor(const std::filesystem::path& game, const std::filesystem::path& out) {
    ImportOptions options;
    options.GameFolder = game;
    options.OutputFolder = out;
    LanguageSet languages;
    ReadLangIni(languages, TARVISK_LANG_DIR);
    options.Languages = languages.Params;
    options.ProgramDataFolder = std::filesystem::path(TARVISK_DEMO_WORLD_DIR) / "Common";
    options.ProgramLangRoot = TARVISK_LANG_DIR;
    return options;
}

std::string FirstDifference(const RgbaImage& expected, const RgbaImage& actual) {
    if (expected.Width != actual.Width || expected.Height != actual.Height)
        return "size " + std::to_string(actual.Width) + "x" + std::to_string(actual.Height) + ", expected " +
               std::to_string(expected.Width) + "x" + std::to_string(expected.Height);
    for (int y = 0; y < expected.Height; ++y) {
        for (int x = 0; x < expected.Width; ++x) {
            const uint8_t* e = expected.At(x, y);
            const uint8_t* a = actual.At(x, y);
            if (std::equal(e, e + 4, a)) continue;
            auto text = [](const uint8_t* p) {
                return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
                       std::to_string(p[3]);
            };
            return std::to_string(x) + "," + std::to_string(y) + ": " + text(a) + ", expected " + text(e);
        }
    }
    return {};
}

}  // namespace tarvisk::test
