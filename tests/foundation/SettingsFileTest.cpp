// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/foundation/IniFile.h"
#include "core/foundation/Settings.h"
#include "core/foundation/UserIniFile.h"
#include "tests/support/TempDir.h"

namespace tarvisk {
namespace {

using namespace std::string_literals;
using test::ReadFile;
using test::TempDir;

struct DamagedFile {
    const char* Name;
    std::string Bytes;
};

// Each would have been read as text and rewritten as garbage with its NUL bytes kept.
std::vector<DamagedFile> DamagedFiles() {
    return {
        {"binary", "[Common]\nMaxFind=5\n\0\x01\x02"s},
        {"UTF-16", "\xFF\xFE[\0C\0o\0m\0m\0o\0n\0]\0"s},
        {"larger than a settings file can be", "[Common]\nMaxFind=5\n" + std::string(kMaxUserIniFileSize, ';')},
    };
}

TEST(SettingsFile, ADamagedFileGivesTheDefaultsAndIsLeftAsItIs) {
    for (const DamagedFile& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged.Name);
        TempDir dir;
        const auto path = dir.Write("Tarvisk.ini", damaged.Bytes);
        ErrorNote refusal;
        EXPECT_EQ(ReadSettings(path, &refusal), Settings{});
        EXPECT_NE(refusal.Text.find("Tarvisk.ini\" is not a settings file"), std::string::npos) << refusal.Text;
        EXPECT_EQ(ReadFile(path), damaged.Bytes);
    }
}

TEST(SettingsFile, ADamagedFileIsKeptUnderAnotherNameBeforeANewOneIsWritten) {
    for (const DamagedFile& damaged : DamagedFiles()) {
        SCOPED_TRACE(damaged.Name);
        TempDir dir;
        const auto path = dir.Write("Tarvisk.ini", damaged.Bytes);
        Settings changed;
        changed.MaxFind = 7;
        WriteSettings(path, changed);
        EXPECT_EQ(ReadFile(DamagedCopyOf(path)), damaged.Bytes);
        ErrorNote refusal;
        EXPECT_EQ(ReadSettings(path, &refusal).MaxFind, 7);
        EXPECT_EQ(refusal.Text, "");
    }
}

TEST(SettingsFile, ValuesOutsideTheirRangesAreReadAsTheNearestEnd) {
    struct Case {
        const char* Line;
        int Settings::*Value;
        int Read;
    };
    const Case cases[] = {
        {"MaxFind=-1000", &Settings::MaxFind, 1},      {"HintPause=-5", &Settings::HintPause, 0},
        {"HintWidth=-300", &Settings::HintWidth, 1},   {"HintWidth=2000000000", &Settings::HintWidth, 10000},
        {"MaxProgress=-1", &Settings::MaxProgress, 0}, {"SearchThreads=-4", &Settings::SearchThreads, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        TempDir dir;
        EXPECT_EQ(ReadSettings(dir.Write("Tarvisk.ini", std::string("[Common]\n") + c.Line + "\n")).*c.Value, c.Read);
    }
}

}  // namespace
}  // namespace tarvisk
