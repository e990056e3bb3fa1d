// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long work (loading data, searching) tells a view how far it has come.

#include <cstdint>

namespace tarvisk {

// A progress bar as the core sees it; the window and the command-line tool implement it.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void SetRange(int64_t minimum, int64_t maximum) = 0;
    virtual void SetPosition(int64_t position) = 0;
};

}  // namespace tarvisk
