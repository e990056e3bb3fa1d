// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data folder built per test: a small type catalogue, databases and text files written into a
// temporary program folder, with the process-wide folders, language and codes pointed at it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/foundation/Progress.h"
#include "core/refdata/RefArray.h"
#include "tests/support/TempDir.h"

namespace tarvisk::test {

// One catalogue table: its type name and the identifiers, whose codes are their positions.
struct TypeList {
    std::string Type;
    std::vector<std::string> Names;
};

// The catalogue text for the tables (codes = positions).
std::string TypesXml(const std::vector<TypeList>& tables);

// A database in the common shape: the items inside <objects> (or another list element).
std::string Database(const std::string& items, const std::string& list = "objects");

// A text file as the game writes it: UTF-16 little-endian with a byte-order mark.
std::string Utf16File(const std::string& utf8);

class RecordingBar : public ProgressBar {
public:
    void SetRange(int64_t minimum, int64_t maximum) override {
        Minimum = minimum;
        Maximum = maximum;
    }
    void SetPosition(int64_t position) override {
        Position = position;
        if (position > Highest) Highest = position;
    }
    int64_t Minimum = -1, Maximum = -1, Position = -1, Highest = 0;
};

class RefFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path WriteData(const std::string& relative, const std::string& content) const {
        return dir.Write("Common/" + relative, content);
    }
    // A text below the folder of language 1 ("English").
    void WriteText(const std::string& relative, const std::string& utf8,
                   const std::string& language = "English") const {
        dir.Write("Local/" + language + "/" + relative, Utf16File(utf8));
    }
    void WriteTypes(const std::vector<TypeList>& tables) const { WriteData("types.xml", TypesXml(tables)); }

    TempDir dir;
    TRefArray refs;
};

}  // namespace tarvisk::test
