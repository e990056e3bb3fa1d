// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program writes: a replaced file keeps what it is (a link stays a link, its rights stay
// its rights), and what is not a regular file is never replaced; the alert log stays small.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/foundation/Errors.h"
#include "core/foundation/Folders.h"
#include "core/foundation/Log.h"
#include "core/foundation/Platform.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using ::testing::HasSubstr;

TEST(WriteFileAtomically, ASymbolicLinkIsFollowedAndStaysALink) {
    TempDir dir;
    const fs::path target = dir.Write("real/report.txt", "old");
    const fs::path link = dir / "report.txt";
    fs::create_symlink("real/report.txt", link);
    const fs::path chain = dir / "chain.txt";
    fs::create_symlink(link, chain);  // a link to a link

    WriteFileAtomically(chain, "new");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(chain)));
    EXPECT_EQ(ReadFile(target), "new");

    // A link to a file not there yet creates the file it names.
    const fs::path dangling = dir / "dangling.txt";
    fs::create_symlink("real/later.txt", dangling);
    WriteFileAtomically(dangling, "made");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dangling)));
    EXPECT_EQ(ReadFile(dir / "real" / "later.txt"), "made");
}

TEST(WriteFileAtomically, AReplacedFileKeepsItsRights) {
    TempDir dir;
    const fs::path readOnly = dir.Write("kept.txt", "old");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    WriteFileAtomically(readOnly, "new");
    EXPECT_EQ(ReadFile(readOnly), "new");
    EXPECT_EQ(fs::status(readOnly).permissions(), fs::perms::owner_read | fs::perms::group_read);

    const fs::path fresh = dir / "fresh.txt";
    WriteFileAtomically(fresh, "made");
    EXPECT_EQ(fs::status(fresh).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(WriteFileAtomically, WhatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    TempDir dir;
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    const fs::path linkToFifo = dir / "link";
    fs::create_symlink(fifo, linkToFifo);
    for (const fs::path& target : {fifo, folder, linkToFifo}) {
        try {
            WriteFileAtomically(target, "text");
            FAIL() << target << " must be refused";
        } catch (const InputError& e) {
            EXPECT_THAT(e.what(), HasSubstr(QuotedPath(target) + ": it is not a regular file"));
        }
    }
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(linkToFifo)));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 3);  // no leftovers
}

TEST(AppendLogLine, AFullLogBecomesThePreviousOne) {
    TempDir dir;
    const ProgramFolders saved = Folders();
    SetFolders(FoldersBeside(dir.Path()));
    const fs::path log = dir / "Logs" / "Alert.log";
    AppendLogLine("Alert.log", "first");
    fs::resize_file(log, kMaxLogFileSize);
    AppendLogLine("Alert.log", "second");
    EXPECT_EQ(ReadFile(log), "second\r\n");
    fs::path previous = log;
    previous += kPreviousLogSuffix;
    EXPECT_EQ(fs::file_size(previous), kMaxLogFileSize);
    fs::resize_file(log, kMaxLogFileSize);
    AppendLogLine("Alert.log", "third");
    EXPECT_EQ(ReadFile(log), "third\r\n");
    EXPECT_EQ(ReadFile(previous).substr(0, 8), "second\r\n");  // the older previous one is gone
    SetFolders(saved);
}

// Threads logging at once, with lines long enough to be written past the file's buffer and many
// enough to fill the log past its limit once: every line stays whole, and none is lost when the
// full log becomes the previous one.
TEST(AppendLogLine, LinesFromSeveralThreadsNeitherMixNorGetLost) {
    TempDir dir;
    const ProgramFolders saved = Folders();
    SetFolders(FoldersBeside(dir.Path()));
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 50;
    constexpr size_t kLineLength = 10000;  // the two files hold all 200 lines of 10 kB
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            const std::string line(kLineLength, static_cast<char>('a' + t));
            for (int n = 0; n < kLinesEach; ++n) AppendLogLine("Busy.log", line);
        });
    for (std::thread& thread : threads) thread.join();

    const fs::path log = dir / "Logs" / "Busy.log";
    fs::path previous = log;
    previous += kPreviousLogSuffix;
    int lines = 0;
    for (const fs::path& file : {previous, log}) {
        SCOPED_TRACE(Utf8FromPath(file));
        const std::string text = ReadFile(file);
        for (size_t start = 0; start < text.size(); ++lines) {
            const size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "a line without its end at " << start;
            const std::string_view line(text.data() + start, end - start);
            ASSERT_EQ(line.size(), kLineLength) << "a torn line at " << start;
            ASSERT_EQ(line.find_first_not_of(line.front()), std::string_view::npos) << "mixed lines at " << start;
            start = end + 2;
        }
    }
    EXPECT_EQ(lines, kThreads * kLinesEach);
    SetFolders(saved);
}

}  // namespace
}  // namespace tarvisk
