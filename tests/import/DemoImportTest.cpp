// SPDX-License-Identifier: GPL-3.0-or-later
// The demo world's game installation imported: the imported folder loads, with the program's own
// loader, to the same reference data as the demo world (codes, the skill graph, the class tables,
// every entry's texts and the size of every picture), the stale copy and the decoy lose, the mod
// counts only when asked for, and every picture holds the pixels its DDS image decodes to.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <squish.h>

#include "core/foundation/Constants.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Languages.h"
#include "core/import/ArchiveIndex.h"
#include "core/refdata/RefArray.h"
#include "core/refdata/XmlReading.h"
#include "tests/import/ImportSupport.h"
#include "tests/support/TempDir.h"
#include "tools/demoworld/GameInstall.h"

namespace tarvisk::test {
namespace {

namespace fs = std::filesystem;

const fs::path kDemoWorld = TARVISK_DEMO_WORLD_DIR;
const fs::path kDemoGame = TARVISK_DEMO_GAME_DIR;

// The program's folders and language 1 pointed at a program folder while the loader reads it;
// put back afterwards.
class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const fs::path& programFolder) : folders_(Folders()), languages_(Languages()) {
        SetFolders(FoldersBeside(programFolder));
        ReadLangIni(Languages(), LangRoot());
        Languages().LangId = 1;
    }
    ~ProgramFolderScope() {
        SetFolders(folders_);
        Languages() = languages_;
    }

private:
    ProgramFolders folders_;
    LanguageSet languages_;
};

std::string PictureLine(const TPictItem& picture) {
    std::string line = picture.File().Reference;
    auto file = picture.ResolvedFile();
    if (!file) return line + " (missing)";
    RgbaImage image = ReadBmp(ReadFile(*file));
    return line + " " + std::to_string(image.Width) + "x" + std::to_string(image.Height);
}

std::string Texts(const std::vector<TTextItem>& texts) {
    std::string line;
    for (const TTextItem& text : texts) line += "[" + text.TextOf(1) + "]";
    return line;
}

template <class Number>
std::string Numbers(const std::vector<Number>& values) {
    std::string line;
    for (Number value : values) line += std::to_string(value) + ",";
    return line;
}

// Everything the loader makes of the program folder's data, in the first language, as lines.
std::vector<std::string> LoadedLines(const fs::path& programFolder) {
    ProgramFolderScope scope(programFolder);
    TRefArray refs;
    refs.Load();
    std::vector<std::string> lines;
    for (const LoadProblem& problem : refs.LoadProblems()) lines.push_back("problem " + problem.Text());
    for (int t = 0; t < kTypeTableCount; ++t) {
        for (const TRefItem& item : refs.Catalogue().Entries(static_cast<TypeTable>(t)))
            lines.push_back("code " + std::string(TypeTableName(static_cast<TypeTable>(t))) + " " + item.Name + "=" +
                            std::to_string(item.Value));
    }
    for (const auto& e : refs.SkillEntries()) {
        std::string requirements;
        for (const TRequItem& r : e->Requirements) {
            requirements += std::to_string(r.HeroClass) + ":";
            for (const TDepeItem& d : r.Skills) requirements += std::to_string(d.Skill) + ",";
            requirements += ";";
        }
        lines.push_back("skill " + std::to_string(e->ID) + " type " + std::to_string(e->SkillType) + " class " +
                        std::to_string(e->HeroClass) + " basic " + std::to_string(e->BasicSkillID) + " requires " +
                        requirements + " probs " + Numbers(e->Probs) + " classes " + Numbers(e->Classes) + " names " +
                        Texts(e->Names) + " descriptions " + Texts(e->Descriptions));
        for (const TPictItem& picture : e->Pictures) lines.push_back("  picture " + PictureLine(picture));
    }
    for (int c = kFirstHeroClass; c <= kLastHeroClass; ++c) {
        std::string line = "class " + std::to_string(c) + " weights";
        for (int slot = 0; slot < kAttributeCount; ++slot) line += " " + std::to_string(refs.AttrProb(c, slot));
        line += " ultimate " + std::to_string(refs.ClassUltimate(c)) + " needs";
        for (const TLinkItem* entry : refs.UltimateRequirements(c)) line += " " + std::to_string(entry->ID);
        lines.push_back(line);
    }
    for (const auto& p : refs.Persons())
        lines.push_back("person " + p->InternalName + " [" + p->NameText.TextOf(1) + "] " + PictureLine(p->Face));
    for (const auto& s : refs.Spells())
        lines.push_back("spell " + std::to_string(s->ID) + " level " + std::to_string(s->Level) +
                        (s->IsAdventure ? " adventure" : "") + " [" + s->NameText.TextOf(1) + "] [" +
                        s->DescriptionText.TextOf(1) + "] " + PictureLine(s->BigPicture));
    for (const auto& a : refs.Artifacts())
        lines.push_back("artifact " + std::to_string(a->ID) + " [" + a->NameText.TextOf(1) + "] [" +
                        a->DescriptionText.TextOf(1) + "] " + PictureLine(a->Icon));
    auto visual = [&](const char* kind, const TVisualEntry& v) {
        lines.push_back(std::string(kind) + " " + std::to_string(v.ID) + " [" + v.NameText.TextOf(1) + "] [" +
                        v.DescriptionText.TextOf(1) + "] " + PictureLine(v.Icon));
    };
    for (const auto& c : refs.Creatures()) visual("creature", *c);
    for (const auto& m : refs.WarMachines()) visual("machine", *m);
    for (const auto& t : refs.TownTypes())
        lines.push_back("town " + std::to_string(t->ID) + " [" + t->NameText.TextOf(1) + "]");
    for (const auto& w : refs.WeekTypes())
        lines.push_back("week " + std::to_string(w->ID) + " [" + w->NameText.TextOf(1) + "] [" +
                        w->DescriptionText.TextOf(1) + "]");
    return lines;
}

// The lines of the one side that the other does not have, each marked with its side.
std::vector<std::string> Differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    std::vector<std::string> sortedExpected = expected, sortedActual = actual, difference;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    std::sort(sortedActual.begin(), sortedActual.end());
    std::set_difference(sortedExpected.begin(), sortedExpected.end(), sortedActual.begin(), sortedActual.end(),
                        std::back_inserter(difference));
    for (std::string& line : difference) line = "only expected: " + line;
    std::vector<std::string> extra;
    std::set_difference(sortedActual.begin(), sortedActual.end(), sortedExpected.begin(), sortedExpected.end(),
                        std::back_inserter(extra));
    for (const std::string& line : extra) difference.push_back("only imported: " + line);
    return difference;
}

// Each test runs in a process of its own, so each makes only what it needs, once.
class DemoImport : public ::testing::Test {
protected:
    static const TempDir& Place() {
        static const TempDir dir;
        return dir;
    }
    static fs::path Imported(const char* which = "plain") { return Place().Path() / which; }

    static const ImportReport& PlainImport() {
        static const ImportReport report = ImportGameData(ImportOptionsFor(kDemoGame, Imported()));
        return report;
    }
    // With the mods, decoding on the importing thread alone.
    static const ImportReport& ModsImport() {
        static const ImportReport report = [] {
            ImportOptions options = ImportOptionsFor(kDemoGame, Imported("mods"));
            options.WithMods = true;
            options.Threads = 1;
            return ImportGameData(options);
        }();
        return report;
    }
    static const std::vector<std::string>& DemoLines() {
        static const std::vector<std::string> lines = LoadedLines(kDemoWorld);
        return lines;
    }
};

TEST_F(DemoImport, CompletesWithNothingSkippedAndTheTablesFromTheRightArchives) {
    const ImportReport& report = PlainImport();
    ASSERT_EQ(report.Outcome, ImportOutcome::Completed) << report.Failure;
    for (const ImportSkip& skip : report.Skips)
        ADD_FAILURE() << SkipKindName(skip.Kind) << ": " << skip.Subject << ": " << skip.Reason;
    EXPECT_EQ(report.Archives, 3);  // the mod only when asked for
    EXPECT_EQ(report.Databases, 10);
    EXPECT_EQ(report.TextLanguage, 1);
    EXPECT_TRUE(report.TextLanguageRecognised);
    EXPECT_EQ(report.LanguageFolder, Imported() / "Local" / "English");
    for (int f = 0; f <= static_cast<int>(ImageFormat::Dxt5); ++f)
        EXPECT_GT(report.PicturesByFormat[static_cast<size_t>(f)], 0) << ImageFormatName(static_cast<ImageFormat>(f));
    auto source = [&](std::string_view name) {
        for (const DatabaseSource& s : report.Sources)
            if (s.Name == name) return s.Origin;
        return std::string("none");
    };
    EXPECT_EQ(source("Skills.xdb"), "data.pak: GameMechanics/RefTables/Skills.xdb");  // not the decoy
    EXPECT_EQ(source("HeroClass.xdb").rfind("data.pak: ", 0), 0u);                    // not the stale patch
    EXPECT_EQ(FoldedAscii(source("MoonWeeks.xdb")), "data.pak: gamemechanics/calendar/moonweeks.xdb");
}

TEST_F(DemoImport, LoadsToTheSameReferenceDataAsTheDemoWorld) {
    ASSERT_EQ(PlainImport().Outcome, ImportOutcome::Completed);
    const std::vector<std::string> imported = LoadedLines(Imported());
    for (const std::string& line : Differences(DemoLines(), imported)) ADD_FAILURE() << line;
    EXPECT_GT(imported.size(), 500u);  // both sides loaded a whole world
}

TEST_F(DemoImport, TheModChangesOnlyTheTextItOverrides) {
    ASSERT_EQ(ModsImport().Outcome, ImportOutcome::Completed) << ModsImport().Failure;
    EXPECT_EQ(ModsImport().Archives, 4);
    const std::vector<std::string> difference = Differences(DemoLines(), LoadedLines(Imported("mods")));
    ASSERT_EQ(difference.size(), 2u);
    EXPECT_NE(difference[0].find("[Iron Helm]"), std::string::npos) << difference[0];
    EXPECT_NE(difference[1].find("[" + std::string(demoworld::kModdedWording) + "]"), std::string::npos)
        << difference[1];
}

TEST_F(DemoImport, TheProgramsOwnFilesComeFromTheProgram) {
    ASSERT_EQ(PlainImport().Outcome, ImportOutcome::Completed);
    const auto data = FolderFiles(Imported() / "Common" / "Misc");
    const auto program = FolderFiles(kDemoWorld / "Common" / "Misc");
    EXPECT_EQ(data, program);
    const fs::path english = Imported() / "Local" / "English";
    EXPECT_EQ(ReadFile(english / "Interface.ini"), ReadFile(fs::path(TARVISK_LANG_DIR) / "English" / "Interface.ini"));
    EXPECT_EQ(ReadFile(english / "Flag.bmp"), ReadFile(fs::path(TARVISK_LANG_DIR) / "English" / "Flag.bmp"));
    EXPECT_EQ(ReadFile(Imported() / "Local" / "Lang.ini"), ReadFile(fs::path(TARVISK_LANG_DIR) / "Lang.ini"));
}

// The top-level picture of a DDS file decoded here on its own: the header's size and FourCC
// read by offset, the blocks handed to libsquish, uncompressed pixels read as blue, green, red,
// alpha.
RgbaImage DecodeHere(const std::string& dds) {
    auto le = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(dds[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(dds[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(dds[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(dds[at + 3])) << 24;
    };
    RgbaImage image(static_cast<int>(le(16)), static_cast<int>(le(12)));
    const std::string fourCc = dds.substr(84, 4);
    const char* data = dds.data() + 128;
    if (fourCc == "DXT1" || fourCc == "DXT3" || fourCc == "DXT5") {
        const int flags = fourCc == "DXT1" ? squish::kDxt1 : fourCc == "DXT3" ? squish::kDxt3 : squish::kDxt5;
        squish::DecompressImage(image.Pixels.data(), image.Width, image.Height, data, flags);
    } else {
        for (size_t i = 0; i < image.Pixels.size(); i += 4) {
            image.Pixels[i] = static_cast<uint8_t>(data[i + 2]);
            image.Pixels[i + 1] = static_cast<uint8_t>(data[i + 1]);
            image.Pixels[i + 2] = static_cast<uint8_t>(data[i]);
            image.Pixels[i + 3] = static_cast<uint8_t>(data[i + 3]);
        }
    }
    return image;
}

TEST_F(DemoImport, EveryPictureHoldsThePixelsOfItsImage) {
    const ImportReport& report = PlainImport();
    ASSERT_EQ(report.Outcome, ImportOutcome::Completed);
    ArchiveIndex index;
    std::vector<ImportSkip> skips;
    ASSERT_TRUE(index.Add(kDemoGame / demoworld::kDataArchive, skips));
    std::map<std::string, std::string> demo;
    for (const auto& [path, bytes] : FolderFiles(kDemoWorld / "Common")) demo[FoldedAscii(path)] = bytes;

    // Each imported bitmap lies where its texture description lies in the game's tree, ".xdb"
    // made ".bmp"; the description names the image, which decodes to the bitmap's pixels. The
    // uncompressed ones are the demo world's own pixels.
    int checked = 0, uncompressed = 0;
    for (const auto& [path, bytes] : FolderFiles(Imported() / "Common")) {
        if (!path.ends_with(".bmp") || path.starts_with("Misc/")) continue;
        SCOPED_TRACE(path);
        const SafePath descriptionPath = EntryPath(path.substr(0, path.size() - 4) + ".xdb");
        const ArchiveEntry* description = index.Find(descriptionPath);
        ASSERT_NE(description, nullptr);
        std::string problem;
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(index.Read(*description, problem).value().c_str()));
        std::string href = xml.child("Texture").child("DestName").attribute("href").value();
        const ArchiveEntry* image = index.Find(ResolveAgainst(descriptionPath.Folder(), href));
        ASSERT_NE(image, nullptr) << href;
        const std::string dds = index.Read(*image, problem).value();
        const RgbaImage actual = ReadBmp(bytes);
        EXPECT_EQ(FirstDifference(DecodeHere(dds), actual), "");
        if (dds.substr(84, 4) == std::string(4, '\0')) {
            ++uncompressed;
            EXPECT_EQ(FirstDifference(ReadBmp(demo.at(FoldedAscii(path))), actual), "");
        }
        ++checked;
    }
    EXPECT_EQ(checked, report.Pictures);
    EXPECT_EQ(uncompressed, report.PicturesByFormat[static_cast<size_t>(ImageFormat::Rgb)]);
}

}  // namespace
}  // namespace tarvisk::test
