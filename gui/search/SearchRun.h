// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The skill-path search of the window, walking on a worker thread of its own. The window sets the
// search up on its own thread (Setup copies the start node, so the walk never touches the nodes
// the window shows), then Start runs one walk ("start" or "next") on the worker. Progress and the
// result come back on the window's thread as signals; Stop is a flag the walk reads between
// steps. Destroying a SearchRun stops a walk and waits for the worker to let go.

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "core/search/HeroSearch.h"

namespace tarvisk::gui {

class SearchRun : public QObject, private SearchObserver {
    Q_OBJECT
public:
    explicit SearchRun(const TRefArray& db, QObject* parent = nullptr);
    ~SearchRun() override;

    // The search, for Setup, conditions and results; only while no walk runs.
    THeroSearch& Search() { return *search_; }
    const THeroSearch& Search() const { return *search_; }
    bool Running() const { return running_; }

    // Clears the stop request and walks to the next match on the worker. Nothing while a walk runs.
    void Start();
    // The walk ends within a step; finished follows.
    void RequestStop() { search_->RequestStop(); }
    // Stops a walk and waits until the worker has ended it (no signal follows).
    void StopAndWait();

signals:
    // At most once a second while a walk runs.
    void progressed(const tarvisk::SearchProgress& progress);
    // The walk ended with this result.
    void finished(const tarvisk::SearchResult& result);
    // The walk ended with an error of the level-up rules.
    void failed(std::exception_ptr error);

private:
    struct Outcome {
        SearchResult Result;
        std::exception_ptr Error;
    };

    void SearchProgressed(const SearchProgress& progress) override;
    void OnWalkEnded();

    std::unique_ptr<THeroSearch> search_;
    QThreadPool worker_;
    QFutureWatcher<Outcome> watcher_;
    bool running_ = false;
};

}  // namespace tarvisk::gui
