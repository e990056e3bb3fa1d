// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a core fuzzer's committed corpus (seeds and the inputs it once failed on) through the
// same entry function, so every build, the sanitizer build among them, checks them without clang
// or libFuzzer.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzCorpus, EveryCommittedInputRunsToItsEnd) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARVISK_FUZZ_CORPUS)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().filename());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus folder is empty or missing";
}
