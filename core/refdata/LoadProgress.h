// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting the steps of a reference load against the settings' calibration, so the progress bar
// of the next run ends exactly full.

#include <cstdint>

#include "core/foundation/Progress.h"

namespace tarvisk {

class LoadProgress {
public:
    // The bar may be null (tests, a tool that shows nothing); the steps are counted all the same.
    explicit LoadProgress(ProgressBar* bar) : bar_(bar) {}

    // Range 0..maxProgress, or 0..10000 while no load has been counted (maxProgress <= 0).
    void BeginProgress(int64_t maxProgress);
    // One step: the bar moves unless it is full; the count always grows.
    void StepProgress();
    // The bar back at 0; the number of steps counted, the calibration for the next load.
    int64_t EndProgress();

    int64_t StepCount() const noexcept { return steps_; }
    int64_t Position() const noexcept { return position_; }
    int64_t Maximum() const noexcept { return maximum_; }

private:
    ProgressBar* bar_;
    int64_t maximum_ = 0;
    int64_t position_ = 0;
    int64_t steps_ = 0;
};

}  // namespace tarvisk
