// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/refdata/LoadProgress.h"

namespace tarvisk {

namespace {
constexpr int64_t kUncalibratedMaximum = 10000;
}

void LoadProgress::BeginProgress(int64_t maxProgress) {
    maximum_ = maxProgress > 0 ? maxProgress : kUncalibratedMaximum;
    position_ = 0;
    steps_ = 0;
    if (bar_) {
        bar_->SetRange(0, maximum_);
        bar_->SetPosition(0);
    }
}

void LoadProgress::StepProgress() {
    ++steps_;
    if (position_ >= maximum_) return;
    ++position_;
    if (bar_) bar_->SetPosition(position_);
}

int64_t LoadProgress::EndProgress() {
    position_ = 0;
    if (bar_) bar_->SetPosition(0);
    return steps_;
}

}  // namespace tarvisk
