// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long work off the window's thread: a function runs on a worker, and its result (or the error it
// raised) is handed to the window's thread, where the views may use it. The window stays
// responsive meanwhile. A function that runs there must not touch widgets; it reports how far it
// has come through a ProgressRelay that the window shows, and stops early when its own stop flag
// (the core's, for the search) is set.
//
//     RunOnWorker(this, [] { return LoadSomething(); },
//                 [this](auto result) { Show(std::move(result)); },
//                 [this](std::exception_ptr error) { Report(error); });
//
// When the receiver is gone before the work ends, the result is dropped. The application must
// exist while work runs.

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/foundation/Progress.h"

class QProgressBar;
class QTimer;

namespace tarvisk::gui {

template <typename Work, typename Done, typename Failed>
void RunOnWorker(QObject* receiver, Work work, Done done, Failed failed) {
    using Result = std::invoke_result_t<Work>;
    QThreadPool::globalInstance()->start([receiver = QPointer<QObject>(receiver), work = std::move(work),
                                          done = std::move(done), failed = std::move(failed)]() mutable {
        // Move-only results travel in a shared pointer: queued calls copy their functions.
        std::shared_ptr<Result> result;
        std::exception_ptr error;
        try {
            result = std::make_shared<Result>(work());
        } catch (...) {
            error = std::current_exception();
        }
        // The application outlives every window; whether the receiver still exists is asked on
        // the window's thread, where it could be deleted.
        QMetaObject::invokeMethod(
            qApp,
            [receiver, result, error, done = std::move(done), failed = std::move(failed)]() mutable {
                if (!receiver) return;
                if (error) failed(error);
                else done(std::move(*result));
            },
            Qt::QueuedConnection);
    });
}

// A progress bar for work on a worker: the worker sets the numbers, the window's thread shows
// them in a QProgressBar a few dozen times a second while the work runs.
class ProgressRelay : public ProgressBar {
public:
    void SetRange(int64_t minimum, int64_t maximum) override {
        minimum_.store(minimum, std::memory_order_relaxed);
        maximum_.store(maximum, std::memory_order_relaxed);
    }
    void SetPosition(int64_t position) override { position_.store(position, std::memory_order_relaxed); }

    int64_t Minimum() const { return minimum_.load(std::memory_order_relaxed); }
    int64_t Maximum() const { return maximum_.load(std::memory_order_relaxed); }
    int64_t Position() const { return position_.load(std::memory_order_relaxed); }

    // Copies the numbers into the bar (scaled to its int range).
    void ShowIn(QProgressBar& bar) const;

private:
    std::atomic<int64_t> minimum_{0};
    std::atomic<int64_t> maximum_{0};
    std::atomic<int64_t> position_{0};
};

// Shows a relay in a bar until stopped: a timer on the window's thread.
class ProgressWatch {
public:
    ProgressWatch(QProgressBar& bar, std::shared_ptr<ProgressRelay> relay, int intervalMs = 30);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

private:
    QPointer<QTimer> timer_;  // a child of the bar, which may go first
};

}  // namespace tarvisk::gui
