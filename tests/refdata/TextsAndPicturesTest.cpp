// SPDX-License-Identifier: GPL-3.0-or-later
// Texts and pictures of entries, and how references become files: normalising, folders,
// letter case and references that would leave their folder.
#include <gmock/gmock.h>

#include <fstream>

#include "core/foundation/Folders.h"
#include "core/foundation/GamePath.h"
#include "core/foundation/Languages.h"
#include "core/foundation/Platform.h"
#include "core/refdata/PictItem.h"
#include "core/refdata/TextItem.h"
#include "tests/refdata/RefFixture.h"

namespace tarvisk::test {
namespace {

using ::testing::ElementsAre;

// Records what the window's image list would be asked to add.
class RecordingSink : public ImageSink {
public:
    int32_t AddImage(const std::filesystem::path& file, int width, int height) override {
        Added.push_back(Utf8FromPath(file.filename()) + "@" + std::to_string(width) + "x" + std::to_string(height));
        return Refuse ? -1 : static_cast<int32_t>(Added.size() - 1);
    }
    std::vector<std::string> Added;
    bool Refuse = false;
};

class TextsAndPicturesTest : public RefFixture {};

TEST_F(TextsAndPicturesTest, PictureReferencesBecomeBitmapFiles) {
    struct Case {
        const char* reference;
        const char* normalized;
    };
    for (const Case& c : {
             Case{"/Textures/Icons/Skills/X.(Texture).xdb#xpointer(/Texture)",
                  "\\Textures\\Icons\\Skills\\X.(Texture).bmp"},
             Case{"\\Misc\\Towns\\Heaven#", "\\Misc\\Towns\\Heaven.bmp"},
             Case{"/T/X.BMP#p", "\\T\\X.bmp"},  // the case differs, so the extension is replaced
             Case{"/T/X.bmp#p", "\\T\\X.bmp"},
             Case{"/Textures/X.dds", "/Textures/X.dds"},  // without "#" nothing changes
             Case{"/T.d/X#p", "\\T.bmp"},                 // slashes do not end an extension: the game's rule
             Case{"", ""},
         }) {
        TPictItem picture{c.reference};
        picture.NormalizeReference();
        EXPECT_EQ(picture.File().Reference, c.normalized) << c.reference;
    }
}

TEST_F(TextsAndPicturesTest, RelativeReferencesTakeTheFolderOnlyWithoutAFolderPart) {
    TPictItem bare{"Face.bmp"}, withFolder{"\\Heroes\\Face.bmp"};
    bare.ResolveRelative("\\Heroes\\Knight");
    withFolder.ResolveRelative("\\Other");
    EXPECT_EQ(bare.File().Reference, "\\Heroes\\Knight\\Face.bmp");
    EXPECT_EQ(withFolder.File().Reference, "\\Heroes\\Face.bmp");
    EXPECT_EQ(FolderPart("\\Heroes\\Knight\\K.xdb"), "\\Heroes\\Knight");
    EXPECT_EQ(FolderPart("K.xdb"), "");
}

TEST_F(TextsAndPicturesTest, FilesAreFoundWhateverTheirLetterCaseButNeverOutsideTheirFolder) {
    WriteData("Textures/Icons/Knight.bmp", "BM");
    dir.Write("outside.bmp", "BM");
    auto resolve = [](const char* reference) {
        TPictItem picture{reference};
        picture.AddDataFolder();
        return picture.Exists();
    };
    EXPECT_TRUE(resolve("\\TEXTURES\\icons\\knight.BMP"));
    EXPECT_TRUE(resolve("/Textures/Icons/Knight.bmp"));
    EXPECT_TRUE(resolve("Textures\\.\\Icons\\\\Knight.bmp"));
    EXPECT_FALSE(resolve("\\Textures\\Icons"));  // a folder is not a picture
    EXPECT_FALSE(resolve("\\Textures\\Icons\\Knight.bmp\\x"));
    EXPECT_FALSE(resolve("\\..\\outside.bmp"));
    EXPECT_FALSE(resolve("\\Textures\\..\\..\\outside.bmp"));
    EXPECT_FALSE(resolve("C:\\Textures\\Icons\\Knight.bmp"));
    EXPECT_FALSE(resolve(""));
    TPictItem unplaced{"\\Textures\\Icons\\Knight.bmp"};
    EXPECT_FALSE(unplaced.Exists());  // not yet below a folder
}

TEST_F(TextsAndPicturesTest, APictureGoesIntoOneListOnce) {
    WriteData("Misc/NoSkill.bmp", "BM");
    RecordingSink first, second;
    TPictItem picture{"\\Misc\\NoSkill#"};
    picture.PrepareReference();
    EXPECT_FALSE(picture.InImageList());
    EXPECT_EQ(picture.AddToImageList(&first, 32, 32), 0);
    EXPECT_EQ(picture.AddToImageList(&second, 60, 60), 0);
    EXPECT_THAT(first.Added, ElementsAre("NoSkill.bmp@32x32"));
    EXPECT_TRUE(second.Added.empty());

    RecordingSink refusing;
    refusing.Refuse = true;  // not a readable bitmap: treated as missing, and not tried again
    TPictItem unreadable{"\\Misc\\NoSkill#"};
    unreadable.PrepareReference();
    EXPECT_EQ(unreadable.AddToImageList(&refusing, 0, 0), -1);
    EXPECT_EQ(unreadable.AddToImageList(&refusing, 0, 0), -1);
    EXPECT_EQ(refusing.Added.size(), 1u);

    TPictItem missing{"\\Misc\\Missing#"};
    missing.PrepareReference();
    EXPECT_EQ(missing.AddToImageList(&first, 32, 32), -1);
    EXPECT_EQ(missing.AddToImageList(nullptr, 32, 32), -1);
}

TEST_F(TextsAndPicturesTest, FixedPicturesGoToTheirListsAtTheirSizes) {
    WriteData("Misc/NoSkill.bmp", "BM");
    WriteData("Misc/Towns/Academy.bmp", "BM");
    WriteData("Misc/Towns/STRONGHOLD.bmp", "BM");
    RecordingSink pictures, towns;
    refs.SetImageLists({&pictures, &towns, nullptr, nullptr});
    EXPECT_EQ(refs.NoSkillImage(), 0);
    EXPECT_EQ(refs.UnknownHeroImage(), -1);
    EXPECT_EQ(refs.TownImage(5), 0);
    EXPECT_EQ(refs.TownImage(10), 1);
    EXPECT_EQ(refs.TownImage(3), -1);
    EXPECT_THAT(pictures.Added, ElementsAre("NoSkill.bmp@0x0"));
    EXPECT_THAT(towns.Added, ElementsAre("Academy.bmp@48x48", "STRONGHOLD.bmp@48x48"));
}

TEST_F(TextsAndPicturesTest, TextsAreReadWholeInEveryLanguageOnFirstUse) {
    std::string longText(1500, 'x');
    WriteText("Text/Game/Skills/Name.txt", longText);
    WriteText("Text/Game/Skills/Name.txt", "Имя", "Russian");
    dir.Write("Local/German/Text/Game/Skills/Name.txt", "\xFF\xFE");  // only the byte-order mark
    TTextItem text;
    text.SetReference("/Text/Game/Skills/Name.txt#xpointer(/Text)");
    text.PrepareReferences();
    EXPECT_EQ(text.File(1).Reference, "\\Text\\Game\\Skills\\Name.txt");
    EXPECT_EQ(text.File(1).Display(),
              Utf8FromPath(dir.Path() / "Local" / "English") + "\\Text\\Game\\Skills\\Name.txt");

    EXPECT_EQ(text.Text(), longText);  // not cut at 499 characters
    EXPECT_EQ(text.TextOf(2), "Имя");
    EXPECT_EQ(text.TextOf(3), "");
    Languages().LangId = 2;
    EXPECT_EQ(text.Text(), "Имя");
}

TEST_F(TextsAndPicturesTest, TextFilesOfNoOrOneByteAndDamagedOnes) {
    TTextItem empty;
    dir.Write("Local/English/Empty.txt", "");
    WriteText("Empty.txt", "never read", "Russian");
    empty.SetReference("\\Empty.txt");
    empty.PrepareReferences();
    EXPECT_EQ(empty.TextOf(2), "");  // a file of 0 bytes ends the reading for the other languages

    TTextItem odd;
    dir.Write("Local/English/Odd.txt", "\xFF");
    WriteText("Odd.txt", "Second", "Russian");
    odd.SetReference("\\Odd.txt");
    odd.PrepareReferences();
    EXPECT_EQ(odd.TextOf(1), "");  // one byte counts as missing
    EXPECT_EQ(odd.TextOf(2), "Second");

    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE"
                                         "A\0\0\xD8"
                                         "B\0",
                                         8)),
              "A\xEF\xBF\xBD"
              "B");  // a lone surrogate
    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE"
                                         "A\0\0\0B\0",
                                         8)),
              "A");                                             // the terminator
    EXPECT_EQ(DecodeTextFile(std::string("A\0B\0", 4)), "AB");  // no byte-order mark: nothing is lost
    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE"
                                         "A\0B",
                                         5)),
              "A");  // an odd last byte
}

TEST_F(TextsAndPicturesTest, AMissingTextIsTriedAgainLater) {
    TTextItem text;
    text.SetReference("\\Late.txt");
    text.PrepareReferences();
    EXPECT_EQ(text.Text(), "");
    WriteText("Late.txt", "Here now");
    GamePaths().Forget();
    EXPECT_EQ(text.Text(), "Here now");
}

}  // namespace
}  // namespace tarvisk::test
