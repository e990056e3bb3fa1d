// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A condition of a search as the test tables write it: an id at a mastery index, wanted or not.

#include <cstdint>

namespace tarvisk::test {

struct SearchCondition {
    int32_t Id;
    int32_t LevelIndex;
    uint8_t State;  // MustHave or MustNotHave
};

}  // namespace tarvisk::test
