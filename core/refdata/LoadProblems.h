// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What went wrong while the reference data loaded, short of a fatal inconsistency: files that
// exist but cannot be read or are not well-formed XML. Loading goes on with the next file; the
// window and the command-line tool show the list.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvisk {

struct LoadProblem {
    std::string File;     // full name of the file
    int64_t Offset = -1;  // byte offset of the fault, -1 when the file could not be read at all
    int Line = 0;         // 1-based line and column of the offset, 0 when unknown
    int Column = 0;
    std::string Message;  // the parser's or the system's words

    // "<file>, line L, column C (offset O): <message>" or "<file>: <message>".
    std::string Text() const;
};

using LoadProblemList = std::vector<LoadProblem>;

}  // namespace tarvisk
