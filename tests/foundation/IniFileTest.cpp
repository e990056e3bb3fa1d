// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/foundation/Errors.h"
#include "core/foundation/IniFile.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(IniFile, NamesCompareWithoutCaseAndMalformedLinesAreSkipped) {
    TempDir dir;
    auto file =
        dir.Write("a.ini", "[General]\r\nGameDay=12\r\nthis line has no equals\r\n=orphan\r\n[Hero0]\r\nNick=Una\r\n");
    IniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("general", "GAMEDAY", -1), 12);
    EXPECT_EQ(ini.ReadString("HERO0", "nick", ""), "Una");
    EXPECT_FALSE(ini.KeyExists("General", "this line has no equals"));
    EXPECT_EQ(ini.ReadInteger("General", "Missing", -1), -1);
    EXPECT_EQ(ini.ReadInteger("Hero0", "Nick", 5), 5);  // not a number
}

TEST(IniFile, WritesEraseAndDeleteLeaveTheRestAsItWas) {
    TempDir dir;
    auto file = dir.Write("a.ini", "; kept comment\n[Other]\nx=1\n[Hero0]\nNick=A\nOld=1\n[Hero1]\nNick=B\n");
    IniFile ini(file);
    ini.EraseSection("Hero1");
    ini.DeleteKey("Hero0", "Old");
    ini.WriteString("Hero0", "Nick", "C");
    ini.WriteInteger("General", "GameDay", 3);
    ini.Save();

    IniFile back(file);
    EXPECT_EQ(back.ReadString("Other", "x", ""), "1");
    EXPECT_EQ(back.ReadString("Hero0", "Nick", ""), "C");
    EXPECT_FALSE(back.KeyExists("Hero0", "Old"));
    EXPECT_FALSE(back.SectionExists("Hero1"));
    EXPECT_EQ(back.ReadInteger("General", "GameDay", -1), 3);
    EXPECT_NE(ReadFile(file).find("; kept comment"), std::string::npos);
    EXPECT_EQ(back.Keys("Hero0"), (std::vector<std::string>{"Nick"}));
}

TEST(IniFile, KeepsTheFileLineByLineAndChangesOnlyWhatItWrites) {
    TempDir dir;
    auto file = dir.Write("a.ini", "\xEF\xBB\xBF; head\r\n[A]\r\nx = 1\r\nX=2\r\n\r\n[B]\nfree text\ny=3");
    IniFile ini(file);
    EXPECT_EQ(ini.ReadString("a", "X", ""), "1");  // the first of two keys of one name
    EXPECT_EQ(ini.Keys("A"), std::vector<std::string>{"x"});
    ini.WriteString("a", "x", "9");  // the line is replaced where it stands, with its line end
    ini.DeleteKey("B", "y");
    ini.WriteString("B", "z", "4");  // after the section's last key, here its header
    ini.WriteString("C", "k", "v");  // a new section at the end, after an empty line
    ini.Save();
    EXPECT_EQ(ReadFile(file),
              "\xEF\xBB\xBF; head\r\n[A]\r\nx=9\r\nX=2\r\n\r\n[B]\nz=4\r\nfree text\n\r\n[C]\r\nk=v\r\n");

    IniFile fresh(dir / "new.ini");  // a new file is written with CR LF, as the profile functions do
    fresh.WriteInteger("S", "n", 1);
    fresh.Save();
    EXPECT_EQ(ReadFile(dir / "new.ini"), "[S]\r\nn=1\r\n");
}

TEST(IniFile, SaveIsAtomicAndAFailedSaveKeepsTheOldFile) {
    TempDir dir;
    auto file = dir.Write("sub/a.ini", "[S]\nk=old\n");
    IniFile ini(file);
    ini.WriteString("S", "k", "new");
    ini.Save();
    EXPECT_EQ(IniFile(file).ReadString("S", "k", ""), "new");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "sub")) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind

    // Saves that cannot complete, whoever runs them: the target's name is a folder's, which no
    // rename replaces, and a parent that is a file.
    dir.Write("sub/taken/inside.txt", "kept");
    IniFile blocked(dir / "sub" / "taken");
    blocked.WriteString("S", "k", "lost");
    EXPECT_THROW(blocked.Save(), InputError);
    EXPECT_EQ(ReadFile(dir / "sub" / "taken" / "inside.txt"), "kept");
    IniFile below(file / "b.ini");
    below.WriteString("S", "k", "lost");
    EXPECT_THROW(below.Save(), InputError);
    EXPECT_EQ(IniFile(file).ReadString("S", "k", ""), "new");
    entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "sub")) ++entries;
    EXPECT_EQ(entries, 2);  // the file and the folder: no temporary file left behind
}

TEST(IniFile, SaveIntoAMissingFolderReportsTheFile) {
    TempDir dir;
    IniFile ini(dir / "no/such/folder/a.ini");
    ini.WriteString("S", "k", "v");
    try {
        ini.Save();
        FAIL() << "expected an error";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("a.ini"), std::string::npos);
    }
}

}  // namespace
}  // namespace tarvisk
