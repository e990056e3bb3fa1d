// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the game-data import on their own: safe paths, the archive tree, DDS decoding,
// the bitmap writer and the recognition of the texts' language.
#include <gtest/gtest.h>

#include <squish.h>

#include "core/import/ArchiveIndex.h"
#include "core/import/DdsImage.h"
#include "core/import/SafePath.h"
#include "core/import/StagedFolder.h"
#include "core/import/TextLanguage.h"
#include "tests/import/ImportSupport.h"
#include "tests/import/ShortFolderNames.h"
#include "tests/support/TempDir.h"
#include "tools/demoworld/DdsFile.h"
#include "tools/demoworld/ZipWriter.h"

namespace tarvisk::test {
namespace {

using demoworld::DdsKind;
using demoworld::EncodeDds;

// ---- Safe paths ---------------------------------------------------------------------------------

struct PathCase {
    const char* Name;
    SafePath (*Check)(std::string_view);
    const char* Input;
    const char* Expected;  // the steps joined by "/", or the start of the problem
};

TEST(SafePath, SplitsUsableNamesAndRefusesWhatWouldLeaveItsFolder) {
    const PathCase cases[] = {
        {"entry", EntryPath, "Text/Game/A.txt", "Text/Game/A.txt"},
        {"entry with . and //", EntryPath, "./Text//A.txt", "Text/A.txt"},
        {"entry with backslashes", EntryPath, "Text\\A.txt", "Text/A.txt"},
        {"absolute entry", EntryPath, "/etc/passwd", "is an absolute path"},
        {"absolute entry, backslash", EntryPath, "\\Windows\\x.dll", "is an absolute path"},
        {"climbing entry", EntryPath, "../x.txt", "\"..\" climbs out"},
        {"climbing inside", EntryPath, "Text/../../x.txt", "\"..\" climbs out"},
        {"drive", EntryPath, "C:/x.txt", "\"C:\" names a drive"},
        {"stream", EntryPath, "a.txt:hidden", "\"a.txt:hidden\" names a drive"},
        {"device", EntryPath, "Text/CON", "\"CON\" is a device name"},
        {"device with extension", EntryPath, "Text/com1.txt", "\"com1.txt\" is a device name"},
        {"trailing dot", EntryPath, "Text/a.", "\"a.\" ends in a dot"},
        {"control character", EntryPath, "Text/a\x01.txt", "\"a\x01.txt\" holds a control"},
        {"nothing", EntryPath, "", "names no file"},
        {"reference", ReferencePath, "\\Text\\Game\\A.txt", "Text/Game/A.txt"},
        {"reference, slashes", ReferencePath, "/Text/A.txt", "Text/A.txt"},
        {"climbing reference", ReferencePath, "/Text/../../x.txt", "\"..\" climbs out"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SafePath path = c.Check(c.Input);
        if (path.Usable()) EXPECT_EQ(path.Joined(), c.Expected);
        else EXPECT_EQ(path.Problem.rfind(c.Expected, 0), 0u) << path.Problem;
    }
}

TEST(SafePath, ResolvesAnImageAgainstItsDescriptionsFolderWithinTheTree) {
    const SafePath folder = EntryPath("Textures/Icons");
    EXPECT_EQ(ResolveAgainst(folder, "X.dds").Joined(), "Textures/Icons/X.dds");
    EXPECT_EQ(ResolveAgainst(folder, "../Shared/X.dds").Joined(), "Textures/Shared/X.dds");
    EXPECT_EQ(ResolveAgainst(folder, "/Other/X.dds").Joined(), "Other/X.dds");
    EXPECT_FALSE(ResolveAgainst(folder, "../../../X.dds").Usable());
    EXPECT_EQ(EntryPath("TEXTURES/Icons/x.DDS").Key(), "textures/icons/x.dds");
}

// ---- The archive tree ----------------------------------------------------------------------------

TEST(ArchiveIndex, TheNewestEntryOfAPathWinsWhateverItsArchiveAndLetterCase) {
    TempDir dir;
    constexpr std::time_t kTime = 1209600000;
    demoworld::ZipWriter first, second;
    first.Add("Dir/File.txt", "newer, first archive", kTime);
    first.Add("Same/Tie.txt", "first", kTime);
    first.Add("../escape.txt", "never", kTime);
    second.Add("dir/FILE.TXT", "older, later archive", kTime - 3600);
    second.Add("same/tie.txt", "second", kTime);
    first.WriteTo(dir / "a.pak");
    second.WriteTo(dir / "b.pak");

    ArchiveIndex index;
    std::vector<ImportSkip> skips;
    ASSERT_TRUE(index.Add(dir / "a.pak", skips));
    ASSERT_TRUE(index.Add(dir / "b.pak", skips));
    auto read = [&](std::string_view path) {
        const ArchiveEntry* entry = index.Find(EntryPath(path));
        std::string problem;
        return entry ? index.Read(*entry, problem).value_or("unreadable: " + problem) : "missing";
    };
    EXPECT_EQ(read("DIR/file.txt"), "newer, first archive");
    EXPECT_EQ(read("SAME/TIE.txt"), "second");  // equal times: the later archive
    EXPECT_EQ(index.EntryCount(), 2u);
    EXPECT_EQ(index.ReplacedCount(), 2);
    ASSERT_EQ(index.WithFileName("FILE.txt").size(), 1u);
    EXPECT_EQ(index.Describe(*index.WithFileName("FILE.txt")[0]), "a.pak: Dir/File.txt");
    ASSERT_EQ(skips.size(), 1u);
    EXPECT_EQ(skips[0].Kind, SkipKind::UnsafePath);
    EXPECT_EQ(skips[0].Subject, "a.pak: ../escape.txt");

    // A zip archive cut short is told as such; anything else as libzip words it.
    dir.Write("broken.pak", "PK\x03\x04 not really");
    EXPECT_FALSE(index.Add(dir / "broken.pak", skips));
    EXPECT_EQ(skips.back().Kind, SkipKind::DamagedArchive);
    EXPECT_EQ(skips.back().Subject, "broken.pak");
    EXPECT_NE(skips.back().Reason.find("truncated"), std::string::npos) << skips.back().Reason;
    dir.Write("text.pak", "a text file named like an archive");
    EXPECT_FALSE(index.Add(dir / "text.pak", skips));
    EXPECT_EQ(skips.back().Reason.find("truncated"), std::string::npos) << skips.back().Reason;
}

// ---- DDS images and bitmaps -----------------------------------------------------------------------

// 8x8 pixels in 4x4 blocks of one colour each: colours and alphas each format keeps exactly
// (components 0 or 255 survive the 5:6:5 colours; DXT3 keeps alpha in steps of 17; DXT1 makes a
// transparent pixel black).
RgbaImage BlockImage(const std::array<std::array<uint8_t, 4>, 4>& blocks) {
    RgbaImage image(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            std::copy_n(blocks[static_cast<size_t>((y / 4) * 2 + x / 4)].begin(), 4, image.At(x, y));
    return image;
}

struct FormatCase {
    const char* Name;
    DdsKind Kind;
    ImageFormat Format;
    bool Mipmaps;
    RgbaImage Image;
};

std::vector<FormatCase> FormatCases() {
    return {
        {"uncompressed", DdsKind::Rgba32, ImageFormat::Rgb, false,
         BlockImage({{{12, 34, 56, 255}, {200, 100, 50, 128}, {1, 2, 3, 0}, {90, 80, 70, 255}}})},
        {"DXT1", DdsKind::Dxt1, ImageFormat::Dxt1, true,
         BlockImage({{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}}})},
        {"DXT3", DdsKind::Dxt3, ImageFormat::Dxt3, false,
         BlockImage({{{255, 255, 0, 255}, {0, 255, 255, 136}, {255, 0, 255, 0}, {255, 255, 255, 17}}})},
        {"DXT5", DdsKind::Dxt5, ImageFormat::Dxt5, true,
         BlockImage({{{255, 255, 255, 255}, {0, 0, 0, 200}, {255, 0, 0, 0}, {0, 255, 0, 33}}})},
    };
}

TEST(DdsImage, EachFormatDecodesToTheExactPixelsAndTheBitmapKeepsThem) {
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.Name);
        DecodedImage decoded = DecodeDds(EncodeDds(c.Image, c.Kind, c.Mipmaps));
        ASSERT_TRUE(decoded.Ok()) << decoded.Problem;
        EXPECT_EQ(decoded.Format, c.Format);
        EXPECT_EQ(FirstDifference(c.Image, decoded.Image), "");
        EXPECT_EQ(FirstDifference(c.Image, ReadBmp(EncodeBmp(decoded.Image))), "");
    }
}

TEST(DdsImage, ATwentyFourBitImageAndAnOddSizeDecode) {
    // 3x2 pixels, 24 bits, masks for blue-green-red bytes: channels come from the masks.
    std::string dds = EncodeDds(RgbaImage(3, 2), DdsKind::Rgba32).substr(0, 128);
    auto put = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) dds[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    put(12, 2), put(16, 3), put(80, 0x40), put(88, 24), put(104, 0);
    for (int i = 0; i < 6; ++i)
        dds += std::string{static_cast<char>(10 * i), static_cast<char>(100), static_cast<char>(200)};
    DecodedImage decoded = DecodeDds(dds);
    ASSERT_TRUE(decoded.Ok()) << decoded.Problem;
    EXPECT_EQ(decoded.Image.Width, 3);
    const uint8_t* last = decoded.Image.At(2, 1);
    EXPECT_EQ((std::array<int, 4>{last[0], last[1], last[2], last[3]}), (std::array<int, 4>{200, 100, 50, 255}));

    RgbaImage odd(5, 3);
    for (size_t i = 0; i < odd.Pixels.size(); ++i) odd.Pixels[i] = i % 4 == 3 ? 255 : 0;
    DecodedImage oddDecoded = DecodeDds(EncodeDds(odd, DdsKind::Dxt1));
    ASSERT_TRUE(oddDecoded.Ok()) << oddDecoded.Problem;
    EXPECT_EQ(FirstDifference(odd, oddDecoded.Image), "");
}

TEST(DdsImage, DamagedAndUnsupportedFilesAreRefusedWithTheirReason) {
    const std::string good = EncodeDds(BlockImage({}), DdsKind::Dxt5);
    auto with = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Problem;
    } cases[] = {
        {"not a DDS file", "BM....", "not a DDS file"},
        {"header cut short", good.substr(0, 100), "the DDS header is cut short"},
        {"header size wrong", with(4, 100), "the DDS header is damaged"},
        {"no width", with(16, 0), "unusable size 0x8"},
        {"too large", with(12, 20000), "unusable size 8x20000"},
        {"wider than the game's interface shows", with(16, 4096), "unusable size 4096x8"},
        {"data too short for the size", with(12, 64), "the image data is too short: 512 bytes needed, 64 present"},
        {"unknown compression", with(84, 0x32495441), "the compression \"ATI2\" is not supported"},
        {"16 bits uncompressed", with(80, 0x40), "uncompressed with 0 bits per pixel is not supported"},
        {"no pixel format", with(80, 0), "the pixel format is not supported"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeDds(c.Bytes).Problem, c.Problem);
    }
}

// ---- The staged folders ------------------------------------------------------------------------

TEST(StagedFolder, SharesOneOutputBudgetAndRefusesNamesNoFileSystemTakes) {
    TempDir dir;
    OutputBudget budget(10, "the limit");
    StagedFolder data(dir / "data", budget), texts(dir / "texts", budget);
    using Result = StagedFolder::WriteResult;
    EXPECT_EQ(data.Write(EntryPath("a.bmp"), "123456"), Result::Written);
    EXPECT_EQ(texts.Write(EntryPath("b.txt"), "12345"), Result::OverBudget);
    EXPECT_FALSE(std::filesystem::exists(dir / "texts" / "b.txt"));
    EXPECT_EQ(texts.Write(EntryPath("b.txt"), "1234"), Result::Written);  // what fits still goes in

    std::string deep;
    for (int i = 0; i < 30; ++i) deep += std::string(200, 'd') + "/";
    EXPECT_EQ(data.Write(EntryPath(std::string(256, 'n') + ".txt"), ""), Result::NameTooLong);
    EXPECT_EQ(data.Write(EntryPath(deep + "x.txt"), ""), Result::NameTooLong);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / std::string(200, 'd')));
}

// A file system that takes shorter names than the system does (an encrypted home folder takes 143
// bytes where Linux takes 255): the staged folder learns of it only when the system refuses to
// create a folder, after the file's bytes were taken from the budget. They must come back, or
// every name refused so makes the import skip good files later as over its limit.
TEST(StagedFolder, AFolderNameTheFileSystemRefusesGivesItsBytesBack) {
    TempDir dir;
    OutputBudget budget(10, "the limit");
    StagedFolder data(dir / "data", budget);
    using Result = StagedFolder::WriteResult;
    const SafePath tooLong = EntryPath(std::string(200, 'd') + "/x.txt");
    {
        ShortFolderNames fileSystem(143);
        EXPECT_EQ(data.Write(tooLong, "1234567890"), Result::NameTooLong);
    }
    EXPECT_EQ(data.Write(EntryPath("y.txt"), "1234567890"), Result::Written);
    EXPECT_EQ(ReadFile(dir / "data" / "y.txt"), "1234567890");
}

// ---- The texts' language ---------------------------------------------------------------------------

TEST(TextLanguage, IsRecognisedFromTheCommonWordsOrTheScript) {
    const struct {
        const char* Name;
        std::vector<std::string> Texts;
        int Language;
    } cases[] = {
        {"English", {"The might of the arm and the will of the hero.", "Spells of the school of fire"}, 0x09},
        {"German",
         {"Die Macht des Arms und der Wille des Helden.", "Zauber der Schule des Feuers, nicht mit Wasser"},
         0x07},
        {"French", {"La force du bras et la volonté du héros.", "Les sorts de la école du feu"}, 0x0C},
        {"Russian", {"Сила руки и воля героя.", "Заклинания школы огня"}, 0x19},
        {"no common words", {"Zorblax quimp frobnitz"}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RecognizeTextLanguage(c.Texts), c.Language);
    }
}

}  // namespace
}  // namespace tarvisk::test
