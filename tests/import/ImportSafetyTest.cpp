// SPDX-License-Identifier: GPL-3.0-or-later
// Bad installations: each fault is reported by name, nothing is written outside the output
// folder, and the old data is either replaced whole by a finished import or left exactly as it
// was. A cancelled import leaves it as it was too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include <sys/stat.h>  // mkfifo

#include "core/foundation/Platform.h"
#include "core/import/OutputFolder.h"
#include "tests/import/ImportSupport.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/TempDir.h"
#include "tools/demoworld/DdsFile.h"
#include "tools/demoworld/ZipWriter.h"

namespace tarvisk::test {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kTime = 1209600000;

std::string Utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
}

// A small installation: the catalogue, three databases, two pictures and two texts, in two
// archives as the game has them.
struct MiniInstall {
    std::map<std::string, std::string> Data = {
        {"types.xml",
         "<Base><SharedClasses>"
         "<Item><TypeName>HeroClass</TypeName><Entries><Item><Name>HERO_CLASS_NONE</Name><Value>0</Value></Item>"
         "<Item><Name>HERO_CLASS_KNIGHT</Name><Value>1</Value></Item></Entries></Item>"
         "<Item><TypeName>SkillType</TypeName><Entries><Item><Name>SKILLTYPE_NONE</Name><Value>0</Value></Item>"
         "<Item><Name>SKILLTYPE_SKILL</Name><Value>1</Value></Item></Entries></Item>"
         "<Item><TypeName>SkillID</TypeName><Entries><Item><Name>HERO_SKILL_NONE</Name><Value>0</Value></Item>"
         "<Item><Name>HERO_SKILL_MIGHT</Name><Value>1</Value></Item></Entries></Item>"
         "<Item><TypeName>ArtifactEffect</TypeName><Entries><Item><Name>ARTIFACT_RING</Name><Value>1</Value></Item></Entries></Item>"
         "</SharedClasses></Base>"},
        {"GameMechanics/RefTables/Skills.xdb",
         "<Table><objects><Item><ID>HERO_SKILL_NONE</ID><obj><SkillType>SKILLTYPE_NONE</SkillType></obj></Item>"
         "<Item><ID>HERO_SKILL_MIGHT</ID><obj><SkillType>SKILLTYPE_SKILL</SkillType>"
         "<Texture><Item href=\"/Textures/Might.(Texture).xdb#xpointer(/Texture)\"/></Texture>"
         "<NameFileRef><Item href=\"/Text/Might.txt\"/></NameFileRef></obj></Item></objects></Table>"},
        {"GameMechanics/RefTables/HeroClass.xdb",
         "<Table><objects><Item><ID>HERO_CLASS_KNIGHT</ID><obj><AttributeProbs><OffenceProb>10</OffenceProb></AttributeProbs>"
         "<SkillsProbs><Item><SkillID>HERO_SKILL_MIGHT</SkillID><Prob>5</Prob></Item></SkillsProbs></obj></Item></objects></Table>"},
        {"GameMechanics/RefTables/Artifacts.xdb",
         "<Table><objects><Item><ID>ARTIFACT_RING</ID><obj><Icon href=\"/Textures/Ring.(Texture).xdb#xpointer(/Texture)\"/>"
         "<NameFileRef href=\"/Text/Ring.txt\"/></obj></Item></objects></Table>"},
        {"Textures/Might.(Texture).xdb", "<Texture><DestName href=\"Might.dds\"/></Texture>"},
        {"Textures/Might.dds", demoworld::EncodeDds(RgbaImage(8, 8), demoworld::DdsKind::Dxt5)},
        {"Textures/Ring.(Texture).xdb", "<Texture><DestName href=\"Ring.dds\"/></Texture>"},
        {"Textures/Ring.dds", demoworld::EncodeDds(RgbaImage(8, 8), demoworld::DdsKind::Rgba32)},
    };
    std::map<std::string, std::string> Texts = {
        {"Text/Might.txt", Utf16("The might of the arm and the will of the hero")},
        {"Text/Ring.txt", Utf16("The ring of the old kings")},
    };

    void WriteTo(const fs::path& game) const {
        demoworld::ZipWriter data, texts;
        for (const auto& [name, bytes] : Data) data.Add(name, bytes, kTime);
        // Stored, so a test can find a text's bytes in the archive and damage them.
        for (const auto& [name, bytes] : Texts) texts.Add(name, bytes, kTime, true);
        data.WriteTo(game / "data" / "data.pak");
        texts.WriteTo(game / "data" / "texts.pak");
    }
};

void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

struct BadCase {
    const char* Name;
    std::function<void(MiniInstall&)> Change;          // before the archives are written
    std::function<void(const fs::path& game)> Damage;  // after
    ImportOutcome Outcome;
    SkipKind Kind;
    const char* Subject;  // the start of the skip's subject
};

std::vector<BadCase> BadCases() {
    auto none = [](MiniInstall&) {};
    auto intact = [](const fs::path&) {};
    auto climbing = [](const fs::path& game) {
        demoworld::ZipWriter evil;
        for (const char* name : {"../escaped1.txt", "../../escaped2.txt", "../../../escaped3.txt",
                                 "Text/../../../../escaped4.txt", "/tmp/escaped5.txt", "C:/escaped6.txt"})
            evil.Add(name, "escaped", kTime + 1);
        evil.WriteTo(game / "data" / "zz-evil.pak");
    };
    return {
        {"a path-climbing entry", none, climbing, ImportOutcome::Completed, SkipKind::UnsafePath,
         "zz-evil.pak: ../escaped1.txt"},
        {"a path-climbing reference",
         [](MiniInstall& m) {
             m.Data["GameMechanics/RefTables/Artifacts.xdb"] =
                 "<Table><objects><Item><ID>ARTIFACT_RING</ID><obj><Icon href=\"/../../../escaped.(Texture).xdb#x\"/>"
                 "<NameFileRef href=\"/Text/../../escaped.txt\"/></obj></Item></objects></Table>";
         },
         intact, ImportOutcome::Completed, SkipKind::UnsafePath, "Artifacts.xdb: /../../../escaped.(Texture).xdb#x"},
        {"a truncated archive", none,
         [](const fs::path& game) {
             MiniInstall().WriteTo(game / "copy");
             fs::rename(game / "copy" / "data" / "data.pak", game / "data" / "extra.pak");
             Truncate(game / "data" / "extra.pak");
         },
         ImportOutcome::Completed, SkipKind::DamagedArchive, "extra.pak"},
        {"a folder named like an archive", none,
         [](const fs::path& game) { fs::create_directories(game / "data" / "folder.pak" / "inside"); },
         ImportOutcome::Completed, SkipKind::DamagedArchive, "folder.pak"},
        {"a pipe named like an archive", none,
         [](const fs::path& game) { ASSERT_EQ(mkfifo((game / "data" / "pipe.pak").c_str(), 0600), 0); },
         ImportOutcome::Completed, SkipKind::DamagedArchive, "pipe.pak"},
        {"the truncated main archive", none, [](const fs::path& game) { Truncate(game / "data" / "data.pak"); },
         ImportOutcome::Failed, SkipKind::DamagedArchive, "data.pak"},
        {"a damaged entry", none,
         [](const fs::path& game) {
             std::string bytes = ReadFile(game / "data" / "texts.pak");
             size_t at = bytes.find(Utf16("The ring"));
             ASSERT_NE(at, std::string::npos);
             bytes[at + 2] = 'X';
             std::ofstream(game / "data" / "texts.pak", std::ios::binary) << bytes;
         },
         ImportOutcome::Completed, SkipKind::UnreadableFile, "texts.pak: Text/Ring.txt"},
        {"a DDS with a wrong size",
         [](MiniInstall& m) {
             m.Data["Textures/Might.dds"] =
                 demoworld::EncodeDds(RgbaImage(8, 8), demoworld::DdsKind::Dxt5).replace(12, 1, "\x40");
         },
         intact, ImportOutcome::Completed, SkipKind::BadPicture, "Skills.xdb: /Textures/Might.(Texture).xdb"},
        {"a texture description without an image",
         [](MiniInstall& m) { m.Data["Textures/Ring.(Texture).xdb"] = "<Texture><Format>TF_DXT1</Format></Texture>"; },
         intact, ImportOutcome::Completed, SkipKind::BadPicture, "Artifacts.xdb: /Textures/Ring.(Texture).xdb"},
        {"a text whose name is longer than the file system takes",
         [](MiniInstall& m) {
             const std::string name = "Text/" + std::string(300, 'n') + ".txt";
             m.Data["GameMechanics/RefTables/Artifacts.xdb"] =
                 "<Table><objects><Item><ID>ARTIFACT_RING</ID><obj><NameFileRef href=\"/" + name +
                 "\"/></obj></Item></objects></Table>";
             m.Texts[name] = Utf16("a name");
         },
         intact, ImportOutcome::Completed, SkipKind::NameTooLong, "Artifacts.xdb: /Text/nnn"},
        {"a picture whose path is longer than the system takes",
         [](MiniInstall& m) {
             std::string folder = "Textures";
             for (int i = 0; i < 24; ++i) folder += "/" + std::string(200, 'f');
             m.Data["GameMechanics/RefTables/Artifacts.xdb"] =
                 "<Table><objects><Item><ID>ARTIFACT_RING</ID><obj><Icon href=\"/" + folder +
                 "/Ring.dds\"/></obj></Item></objects></Table>";
             m.Data[folder + "/Ring.dds"] = demoworld::EncodeDds(RgbaImage(8, 8), demoworld::DdsKind::Dxt1);
         },
         intact, ImportOutcome::Completed, SkipKind::NameTooLong, "Artifacts.xdb: /Textures/fff"},
        {"a database larger than any of the game's",
         [](MiniInstall& m) {
             m.Data["GameMechanics/RefTables/Artifacts.xdb"] = "<Table>" + std::string(33u << 20, ' ') + "</Table>";
         },
         intact, ImportOutcome::Completed, SkipKind::OverLimit, "data.pak: GameMechanics/RefTables/Artifacts.xdb"},
        {"a picture larger than the game's interface shows",
         [](MiniInstall& m) {
             m.Data["Textures/Ring.dds"] = demoworld::EncodeDds(RgbaImage(4096, 4), demoworld::DdsKind::Dxt1);
         },
         intact, ImportOutcome::Completed, SkipKind::BadPicture, "Artifacts.xdb: /Textures/Ring.(Texture).xdb"},
        {"a missing database", [](MiniInstall& m) { m.Data.erase("GameMechanics/RefTables/Artifacts.xdb"); }, intact,
         ImportOutcome::Completed, SkipKind::MissingDatabase, "Artifacts.xdb"},
        {"a missing hero-class table", [](MiniInstall& m) { m.Data.erase("GameMechanics/RefTables/HeroClass.xdb"); },
         intact, ImportOutcome::Failed, SkipKind::MissingDatabase, "HeroClass.xdb"},
        {"a skill table that is not XML",
         [](MiniInstall& m) { m.Data["GameMechanics/RefTables/Skills.xdb"] = "<Table><objects>"; }, intact,
         ImportOutcome::Failed, SkipKind::BadXml, "data.pak: GameMechanics/RefTables/Skills.xdb"},
    };
}

// A place holding the game, the output folder with old data, and a file beside them.
class ImportPlace {
public:
    ImportPlace() {
        dir_.Write("beside.txt", "not the import's");
        dir_.Write("out/Common/types.xml", "old catalogue");
        dir_.Write("out/Common/Misc/SkillPlace.bmp", "old picture");
        dir_.Write("out/Local/English/Text/Old.txt", "old text");
        dir_.Write("out/Local/Russian/Text/Other.txt", "another language's text");
        for (const char* folder : {"out/Common/", "out/Local/English/"})
            dir_.Write(std::string(folder) + kImportMarkerFileName, kImportMarkerText);
        oldData_ = FolderFiles(Out());
        others_ = Others();
    }

    fs::path Game() const { return dir_ / "game"; }
    fs::path Out() const { return dir_ / "out"; }
    const std::map<std::string, std::string>& OldData() const { return oldData_; }

    // Every file outside the output folder but the game's.
    std::map<std::string, std::string> Others() const {
        std::map<std::string, std::string> others;
        for (auto& [path, bytes] : FolderFiles(dir_.Path()))
            if (!path.starts_with("out/") && !path.starts_with("game/")) others.emplace(path, bytes);
        return others;
    }

    // Nothing outside, no staging left, the other language untouched; the old data either
    // whole or replaced whole.
    void CheckAfter(const ImportReport& report) const {
        EXPECT_EQ(Others(), others_);
        std::set<std::string> top;
        for (const auto& entry : fs::directory_iterator(Out())) top.insert(Utf8FromPath(entry.path().filename()));
        EXPECT_EQ(top, (std::set<std::string>{"Common", "Local"}));
        EXPECT_EQ(ReadFile(Out() / "Local" / "Russian" / "Text" / "Other.txt"), "another language's text");
        const auto now = FolderFiles(Out());
        for (const auto& [path, bytes] : now) EXPECT_EQ(path.find("escaped"), std::string::npos) << path;
        if (report.Outcome == ImportOutcome::Completed) {
            EXPECT_EQ(now.count("Common/types.xml") ? now.at("Common/types.xml").rfind("<Base>", 0) : 1u, 0u);
            EXPECT_FALSE(now.count("Local/English/Text/Old.txt"));
            EXPECT_NE(now.at("Common/Misc/SkillPlace.bmp"), "old picture");
        } else {
            EXPECT_EQ(now, oldData_);
        }
    }

private:
    TempDir dir_;
    std::map<std::string, std::string> oldData_, others_;
};

bool HasSkip(const ImportReport& report, SkipKind kind, std::string_view subject) {
    return std::any_of(report.Skips.begin(), report.Skips.end(),
                       [&](const ImportSkip& s) { return s.Kind == kind && s.Subject.rfind(subject, 0) == 0; });
}

std::string SkipList(const ImportReport& report) {
    std::string text;
    for (const std::string& line : report.Lines()) text += line + "\n";
    return text;
}

TEST(ImportSafety, EachBadInputIsReportedAndNeitherEscapesNorMixesWithTheOldData) {
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.Name);
        ImportPlace place;
        MiniInstall install;
        c.Change(install);
        install.WriteTo(place.Game());
        c.Damage(place.Game());

        const ImportReport report = ImportGameData(ImportOptionsFor(place.Game(), place.Out()));
        EXPECT_EQ(report.Outcome, c.Outcome) << SkipList(report);
        EXPECT_TRUE(HasSkip(report, c.Kind, c.Subject)) << SkipList(report);
        place.CheckAfter(report);
    }
}

TEST(ImportSafety, TheRestIsImportedBesideABadPicture) {
    ImportPlace place;
    MiniInstall install;
    install.Data["Textures/Might.dds"] = "DDS but nothing more";
    install.WriteTo(place.Game());
    const ImportReport report = ImportGameData(ImportOptionsFor(place.Game(), place.Out()));
    ASSERT_EQ(report.Outcome, ImportOutcome::Completed) << SkipList(report);
    EXPECT_EQ(report.Pictures, 1);
    EXPECT_TRUE(fs::exists(place.Out() / "Common" / "Textures" / "Ring.(Texture).bmp"));
    EXPECT_FALSE(fs::exists(place.Out() / "Common" / "Textures" / "Might.(Texture).bmp"));
    EXPECT_EQ(report.Texts, 2);
}

// Cancels as soon as the import reaches the stage.
class CancelAt : public ImportObserver {
public:
    explicit CancelAt(ImportStage stage) : stage_(stage) {}
    void Progress(ImportStage stage, int64_t, int64_t) override { reached_ |= stage == stage_; }
    bool CancelRequested() override { return reached_; }

private:
    ImportStage stage_;
    bool reached_ = false;
};

TEST(ImportSafety, ACancelledImportLeavesTheOldDataAsItWas) {
    for (ImportStage stage :
         {ImportStage::Archives, ImportStage::Texts, ImportStage::Pictures, ImportStage::Finishing}) {
        SCOPED_TRACE(ImportStageName(stage));
        ImportPlace place;
        MiniInstall().WriteTo(place.Game());
        CancelAt cancel(stage);
        const ImportReport report = ImportGameData(ImportOptionsFor(place.Game(), place.Out()), &cancel);
        EXPECT_EQ(report.Outcome, ImportOutcome::Cancelled);
        place.CheckAfter(report);
    }
}

TEST(ImportSafety, AFolderThatIsNoGameIsRefusedWithTheReason) {
    ImportPlace place;
    fs::create_directories(place.Game() / "data");
    ImportReport report = ImportGameData(ImportOptionsFor(place.Game(), place.Out()));
    EXPECT_EQ(report.Outcome, ImportOutcome::Failed);
    EXPECT_NE(report.Failure.find("holds no game archives"), std::string::npos) << report.Failure;
    place.CheckAfter(report);

    report = ImportGameData(ImportOptionsFor(place.Game() / "nowhere", place.Out()));
    EXPECT_NE(report.Failure.find("has no \"data\" folder"), std::string::npos) << report.Failure;
}

TEST(ImportSafety, ALanguageFolderNameThatLeavesTheOutputFolderIsRefused) {
    ImportPlace place;
    MiniInstall().WriteTo(place.Game());
    ImportOptions options = ImportOptionsFor(place.Game(), place.Out());
    options.Languages[1].Path = "../../Outside";
    const ImportReport report = ImportGameData(options);
    EXPECT_EQ(report.Outcome, ImportOutcome::Failed);
    EXPECT_NE(report.Failure.find("not a plain folder name"), std::string::npos) << report.Failure;
    place.CheckAfter(report);
}

// A system short of address space starts fewer decoding threads than asked: the import goes on
// with those it got, completes and leaves no staging folder, instead of ending the program.
TEST(ImportSafety, ThreadsTheSystemRefusesLeaveTheWorkToThoseItStarted) {
    if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "the sanitizers need all the address space";
    ImportPlace place;
    MiniInstall().WriteTo(place.Game());
    ImportOptions options = ImportOptionsFor(place.Game(), place.Out());
    options.Threads = 8;
    EXPECT_EXIT(
        {
            if (!LimitAddressSpace(12u << 20)) std::_Exit(2);
            const ImportReport report = ImportGameData(options);
            const bool fewer = report.DecoderThreads < report.DecoderThreadsAsked;
            std::_Exit(report.Outcome == ImportOutcome::Completed && report.Pictures == 2 && fewer ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ImportReport completed;
    completed.Outcome = ImportOutcome::Completed;
    place.CheckAfter(completed);
}

// An output folder whose "Common" or "Local/<language>" no import made: the import stops and
// names it, and replaces it only when told to.
struct ForeignFolderCase {
    const char* Name;
    std::function<void(const fs::path& out)> Prepare;
    const char* Refused;  // the folder the import stops at, below the output folder
};

TEST(ImportSafety, AFolderNoImportMadeIsReplacedOnlyWhenAsked) {
    auto marked = [](const fs::path& out) {
        for (const char* folder : {"Common", "Local/English"}) {
            fs::create_directories(out / folder);
            std::ofstream(out / folder / kImportMarkerFileName) << kImportMarkerText;
        }
    };
    const std::vector<ForeignFolderCase> cases = {
        {"the player's files where the data folder goes",
         [](const fs::path& out) { std::ofstream(out / "Common" / "Letters.txt") << "mine"; }, "Common"},
        {"the player's files where the language folder goes",
         [](const fs::path& out) { std::ofstream(out / "Local" / "English" / "Notes.txt") << "mine"; },
         "Local/English"},
        {"a file where the data folder goes",
         [](const fs::path& out) {
             fs::remove_all(out / "Common");
             std::ofstream(out / "Common") << "a file";
         },
         "Common"},
    };
    for (const ForeignFolderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        MiniInstall().WriteTo(dir / "game");
        marked(dir / "out");
        fs::remove(dir / "out" / c.Refused / kImportMarkerFileName);
        c.Prepare(dir / "out");
        const auto before = FolderFiles(dir / "out");

        ImportOptions options = ImportOptionsFor(dir / "game", dir / "out");
        ImportReport report = ImportGameData(options);
        EXPECT_EQ(report.Outcome, ImportOutcome::Failed);
        EXPECT_EQ(report.NotOurs, dir / "out" / c.Refused);
        EXPECT_NE(report.Failure.find("this program"), std::string::npos) << report.Failure;
        EXPECT_EQ(FolderFiles(dir / "out"), before);

        options.ReplaceAnyFolder = true;
        report = ImportGameData(options);
        EXPECT_EQ(report.Outcome, ImportOutcome::Completed) << SkipList(report);
        for (const char* folder : {"Common", "Local/English"})
            EXPECT_TRUE(fs::is_regular_file(dir / "out" / folder / kImportMarkerFileName)) << folder;
        EXPECT_FALSE(fs::exists(dir / "out" / "Common" / "Letters.txt"));
    }
}

// The marker proves itself: only the file this program writes lets an import replace the folder
// that holds it (with the player's files beside it). A file of that name with anything else in
// it, even a huge one that begins as the marker does, makes the folder the player's.
struct MarkerCase {
    const char* Name;
    std::function<void(const fs::path& marker)> Make;
    bool Replaced;
};

TEST(ImportSafety, OnlyTheProgramsOwnMarkerLetsTheImportReplaceAFolder) {
    auto text = [](std::string bytes) { return [bytes](const fs::path& marker) { std::ofstream(marker) << bytes; }; };
    const MarkerCase cases[] = {
        {"the program's marker", text(kImportMarkerText), true},
        {"an earlier version's marker (its note alone)",
         text("This folder was made by Tarvisk. The next import of the game's data replaces it as a whole.\r\n"), true},
        {"a later version's marker", text("Tarvisk import marker\nVersion: 3\nanother note\n"), true},
        {"an empty file", text(""), false},
        {"a note", text("Remember: these are my own pictures.\r\n"), false},
        {"the marker's first line alone", text("Tarvisk import marker\r\n"), false},
        {"the earlier note with more after it",
         text(
             "This folder was made by Tarvisk. The next import of the game's data replaces it as a whole.\r\nMine.\r\n"),
         false},
        {"a file too large for a marker (20 GiB, sparse)",
         [](const fs::path& marker) {
             std::ofstream(marker) << kImportMarkerText;
             fs::resize_file(marker, 20ull << 30);
         },
         false},
        {"a folder of that name", [](const fs::path& marker) { fs::create_directory(marker); }, false},
        {"a link to the program's marker",
         [](const fs::path& marker) {
             std::ofstream(marker.parent_path().parent_path() / "elsewhere.txt") << kImportMarkerText;
             fs::create_symlink(marker.parent_path().parent_path() / "elsewhere.txt", marker);
         },
         false},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        MiniInstall().WriteTo(dir / "game");
        dir.Write("out/Common/Letters.txt", "mine");
        dir.Write("out/Local/English/" + std::string(kImportMarkerFileName), kImportMarkerText);
        c.Make(dir / "out" / "Common" / kImportMarkerFileName);

        const ImportReport report = ImportGameData(ImportOptionsFor(dir / "game", dir / "out"));
        EXPECT_EQ(report.Outcome, c.Replaced ? ImportOutcome::Completed : ImportOutcome::Failed) << SkipList(report);
        EXPECT_EQ(fs::exists(dir / "out" / "Common" / "Letters.txt"), !c.Replaced);
        EXPECT_EQ(report.NotOurs, c.Replaced ? fs::path() : dir / "out" / "Common");
    }
}

TEST(ImportSafety, TheGameFolderIsNoOutputFolder) {
    for (const char* below : {"", "tools/out"}) {
        SCOPED_TRACE(below);
        TempDir dir;
        MiniInstall().WriteTo(dir / "game");
        const auto before = FolderFiles(dir / "game");
        const ImportReport report = ImportGameData(ImportOptionsFor(dir / "game", dir / "game" / below));
        EXPECT_EQ(report.Outcome, ImportOutcome::Failed);
        EXPECT_NE(report.Failure.find("is the game's folder or inside it"), std::string::npos) << report.Failure;
        EXPECT_EQ(FolderFiles(dir / "game"), before);
        EXPECT_FALSE(fs::exists(dir / "game" / "Common"));
    }
}

TEST(ImportSafety, NothingIsWrittenThroughALink) {
    TempDir dir;
    MiniInstall().WriteTo(dir / "game");
    // A language list that is a link to nowhere: the import would create the file it names.
    fs::create_directories(dir / "out" / "Local");
    fs::create_symlink(dir / "elsewhere.ini", dir / "out" / "Local" / "Lang.ini");
    ImportReport report = ImportGameData(ImportOptionsFor(dir / "game", dir / "out"));
    EXPECT_EQ(report.Outcome, ImportOutcome::Completed) << SkipList(report);
    EXPECT_FALSE(fs::exists(dir / "elsewhere.ini"));
    EXPECT_TRUE(fs::is_symlink(dir / "out" / "Local" / "Lang.ini"));

    // "Local" itself a link to another folder: the language folder would land there.
    fs::create_directories(dir / "other");
    fs::create_directories(dir / "out2");
    fs::create_directory_symlink(dir / "other", dir / "out2" / "Local");
    report = ImportGameData(ImportOptionsFor(dir / "game", dir / "out2"));
    EXPECT_EQ(report.Outcome, ImportOutcome::Failed);
    EXPECT_NE(report.Failure.find("link to another place"), std::string::npos) << report.Failure;
    EXPECT_TRUE(fs::is_empty(dir / "other"));
}

}  // namespace
}  // namespace tarvisk::test
