// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

using test::ReadFile;
using test::TempDir;

// An installation below a prefix (bin/ and share/tarvisk/) and the user's own folders.
struct Installation {
    TempDir prefix, home;
    std::filesystem::path Bin() const { return prefix / "bin"; }
    std::filesystem::path Shared() const { return prefix / "share" / "tarvisk"; }
    UserFolders User() const { return {home / "config", home / "data"}; }
    Installation() {
        prefix.Write("bin/tarvisk-cli", "");
        prefix.Write("share/tarvisk/Common/Misc/SkillPlace.bmp", "BM");
        prefix.Write("share/tarvisk/Local/Lang.ini", "");
    }
};

TEST(FoldersTest, aBuildFolderKeepsEverythingBesideTheExecutable) {
    TempDir program, home;
    const ProgramFolders folders = FoldersOfExecutable(program.Path(), {home / "config", home / "data"});
    EXPECT_EQ(folders.Program, program.Path());
    EXPECT_EQ(folders.Data, program / "Common");
    EXPECT_EQ(folders.LangRoot, program / "Local");
    EXPECT_EQ(folders.Config, program.Path());
    EXPECT_EQ(folders.UserData, program.Path());
    EXPECT_FALSE(std::filesystem::exists(home / "config"));
}

TEST(FoldersTest, aProgramFolderThatCannotBeWrittenSendsTheUsersFilesToTheUsersFolders) {
    TempDir home;
    const ProgramFolders folders = FoldersOfExecutable("/proc", {home / "config", home / "data"});
    EXPECT_EQ(folders.Data, std::filesystem::path("/proc/Common"));
    EXPECT_EQ(folders.Config, home / "config");
    EXPECT_EQ(folders.UserData, home / "data");
}

// Installed, the program reads its own files from share/tarvisk and keeps the user's files in the
// user's folders; game data the user imported replaces the demo world only when both of its
// folders are there.
TEST(FoldersTest, anInstalledProgramFindsItsFilesFromItsExecutableAndTheUsersFilesInTheUsersFolders) {
    struct Case {
        const char* name;
        std::vector<const char*> imported;  // below the user's data folder
        bool usesImport;
    };
    const Case cases[] = {
        {"nothing imported", {}, false},
        {"data and texts imported", {"Common/types.xml", "Local/Lang.ini"}, true},
        {"only a data folder", {"Common/types.xml"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installed;
        for (const char* file : c.imported) installed.home.Write(std::string("data/") + file, "");
        const ProgramFolders folders = FoldersOfExecutable(installed.Bin(), installed.User());
        EXPECT_EQ(folders.Program, installed.Shared());
        EXPECT_EQ(folders.Config, installed.home / "config");
        EXPECT_EQ(folders.UserData, installed.home / "data");
        const std::filesystem::path base = c.usesImport ? installed.home / "data" : installed.Shared();
        EXPECT_EQ(folders.Data, base / "Common");
        EXPECT_EQ(folders.LangRoot, base / "Local");
    }
}

TEST(FoldersTest, anInstalledProgramLogsAmongTheUsersDataNotUnderThePrefix) {
    Installation installed;
    const ProgramFolders saved = Folders();
    SetFolders(FoldersOfExecutable(installed.Bin(), installed.User()));
    EXPECT_THROW(Fatal("Need File: x"), FatalError);
    SetFolders(saved);
    EXPECT_EQ(ReadFile(installed.home / "data" / "Logs" / "Alert.log"), "Need File: x\r\n");
    EXPECT_FALSE(std::filesystem::exists(installed.Shared() / "Logs"));
}

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FoldersTest, theUsersFoldersFollowTheXdgVariablesAndFallBackBelowHome) {
    ScopedVariable home("HOME", "/home/player");
    {
        ScopedVariable config("XDG_CONFIG_HOME", "/cfg");
        ScopedVariable data("XDG_DATA_HOME", "/dat");
        EXPECT_EQ(UserConfigFolder(), std::filesystem::path("/cfg/tarvisk"));
        EXPECT_EQ(UserDataFolder(), std::filesystem::path("/dat/tarvisk"));
    }
    // Unset or relative values do not count.
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    ScopedVariable data("XDG_DATA_HOME", "relative");
    EXPECT_EQ(UserConfigFolder(), std::filesystem::path("/home/player/.config/tarvisk"));
    EXPECT_EQ(UserDataFolder(), std::filesystem::path("/home/player/.local/share/tarvisk"));
}

}  // namespace
}  // namespace tarvisk
