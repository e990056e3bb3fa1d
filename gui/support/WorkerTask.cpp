// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/support/WorkerTask.h"

#include <QProgressBar>
#include <QTimer>
#include <algorithm>

namespace tarvisk::gui {

void ProgressRelay::ShowIn(QProgressBar& bar) const {
    const int64_t minimum = Minimum();
    const int64_t maximum = std::max(Maximum(), minimum);
    const int64_t position = std::clamp(Position(), minimum, maximum);
    // QProgressBar counts in int: large ranges are shown in proportion.
    constexpr int64_t kSteps = 10000;
    const int64_t span = maximum - minimum;
    if (span <= kSteps) {
        bar.setRange(static_cast<int>(minimum), static_cast<int>(maximum));
        bar.setValue(static_cast<int>(position));
    } else {
        bar.setRange(0, static_cast<int>(kSteps));
        bar.setValue(static_cast<int>((position - minimum) * kSteps / span));
    }
}

ProgressWatch::ProgressWatch(QProgressBar& bar, std::shared_ptr<ProgressRelay> relay, int intervalMs)
    : timer_(new QTimer(&bar)) {
    QObject::connect(timer_, &QTimer::timeout, &bar, [&bar, relay] { relay->ShowIn(bar); });
    timer_->start(intervalMs);
}

ProgressWatch::~ProgressWatch() { delete timer_; }

}  // namespace tarvisk::gui
