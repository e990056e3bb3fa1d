// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/search/SearchRun.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tarvisk::gui {

SearchRun::SearchRun(const TRefArray& db, QObject* parent)
    : QObject(parent), search_(std::make_unique<THeroSearch>(db, static_cast<SearchObserver*>(this))) {
    // One walk at a time, never queued behind other work of the program.
    worker_.setMaxThreadCount(1);
    connect(&watcher_, &QFutureWatcherBase::finished, this, &SearchRun::OnWalkEnded);
}

SearchRun::~SearchRun() { StopAndWait(); }

void SearchRun::Start() {
    if (running_) return;
    running_ = true;
    search_->ClearStop();
    THeroSearch* search = search_.get();
    watcher_.setFuture(QtConcurrent::run(&worker_, [search] {
        Outcome outcome;
        try {
            outcome.Result = search->Run();
        } catch (...) {
            outcome.Error = std::current_exception();
        }
        return outcome;
    }));
}

void SearchRun::StopAndWait() {
    if (!running_) return;
    search_->RequestStop();
    watcher_.disconnect(this);
    watcher_.waitForFinished();
    running_ = false;
    connect(&watcher_, &QFutureWatcherBase::finished, this, &SearchRun::OnWalkEnded);
}

// On the worker: the numbers travel to the window's thread, where they are worded and shown.
void SearchRun::SearchProgressed(const SearchProgress& progress) {
    QMetaObject::invokeMethod(
        this,
        [this, progress] {
            if (running_) emit progressed(progress);
        },
        Qt::QueuedConnection);
}

void SearchRun::OnWalkEnded() {
    if (!running_) return;
    running_ = false;
    const Outcome outcome = watcher_.result();
    if (outcome.Error) emit failed(outcome.Error);
    else emit finished(outcome.Result);
}

}  // namespace tarvisk::gui
