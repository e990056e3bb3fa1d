// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own costs on the demo world: opening one node of the development tree (drawing
// the offers of its four children and adding their rows to the view), selecting a hero and
// showing its tree, and the memory of a tree with 100,000 rows. Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <fstream>
#include <unistd.h>

#include "core/hero/HeroArray.h"
#include "gui/app/WindowStart.h"
#include "gui/herotab/DevelopmentTreeModel.h"
#include "gui/herotab/DevelopmentTreeView.h"
#include "gui/herotab/HeroTab.h"
#include "gui/search/SearchPanel.h"
#include "gui/support/QtText.h"
#include "gui/support/UserPrompts.h"
#include "gui/window/FileCommands.h"
#include "gui/window/MainWindow.h"

namespace {

using namespace tarvisk;
using namespace tarvisk::gui;

// The platform's dialogs, but messages go nowhere: a search that finds nothing says so in a box.
class QuietPrompts : public DialogPrompts {
public:
    void Info(QWidget*, const QString&, const QString&) override {}
};

// The window on the demo world with the demo hero list open, made once.
MainWindow& Window() {
    static QTemporaryDir config;
    static MainWindow* window = [] {
        const ProgramFolders folders = FixedStateFolders(TARVISK_DEMO_WORLD_DIR, PathFromQ(config.path()), 1);
        auto* made = new MainWindow(folders, 0, std::make_unique<QuietPrompts>());
        QEventLoop loading;
        QObject::connect(&made->Model(), &WindowModel::referenceDataLoaded, &loading, &QEventLoop::quit);
        made->resize(1000, 760);
        made->show();
        loading.exec();
        made->Files().OpenHeroList(PathToQ(std::filesystem::path(TARVISK_DEMO_WORLD_DIR) / "Demo" / "Demo.h5z"));
        return made;
    }();
    return *window;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// From creating the window to its first paint, and on to the end of the reference data's load
// behind it: the window must paint long before the data is there.
void BM_StartToFirstPaint(benchmark::State& state) {
    // Counts the paints of the window and of everything in it.
    struct PaintWatch : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    double paintMs = 0, loadedMs = 0;
    for (auto _ : state) {
        QTemporaryDir config;
        const ProgramFolders folders = FixedStateFolders(TARVISK_DEMO_WORLD_DIR, PathFromQ(config.path()), 1);
        QElapsedTimer clock;
        clock.start();
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        MainWindow window(folders, 0, std::make_unique<DialogPrompts>());
        bool loaded = false;
        QObject::connect(&window.Model(), &WindowModel::referenceDataLoaded, [&] { loaded = true; });
        window.show();
        while (watch.paints == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        paintMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        while (!loaded) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        loadedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        qApp->removeEventFilter(&watch);
    }
    state.counters["first paint ms"] = benchmark::Counter(paintMs, benchmark::Counter::kAvgIterations);
    state.counters["data loaded ms"] = benchmark::Counter(loadedMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening one hero-state row that has not been opened before: its four offers get their own
// offers drawn and their rows. Rows are taken breadth first from the hero of each class.
void BM_ExpandNode(benchmark::State& state) {
    HeroTab& tab = Window().HeroPage();
    DevelopmentTreeView& tree = tab.Tree();
    DevelopmentTreeModel& model = tab.TreeModel();
    std::deque<QPersistentModelIndex> pending;
    int hero = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (pending.empty()) {
            tab.SelectHero(hero++ % 10);
            QModelIndex top = model.index(0, 0);
            for (int row = 0; row < model.rowCount(top); ++row) pending.emplace_back(model.index(row, 0, top));
        }
        QModelIndex next = pending.front();
        pending.pop_front();
        state.ResumeTiming();
        tree.expand(next);
        state.PauseTiming();
        for (int row = 0; row < model.rowCount(next); ++row)
            if (model.StateAt(model.index(row, 0, next))) pending.emplace_back(model.index(row, 0, next));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandNode)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Selecting a hero in the list: the panels are filled and its tree is built and shown, painted.
void BM_SelectHero(benchmark::State& state) {
    HeroTab& tab = Window().HeroPage();
    int hero = 0;
    for (auto _ : state) {
        tab.SelectHero(hero++ % 10);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelectHero)->Unit(benchmark::kMillisecond);

// A tree opened breadth first until it has 100,000 rows, every row shown in the view.
void BM_TreeMemory100k(benchmark::State& state) {
    constexpr int64_t kRows = 100000;
    HeroTab& tab = Window().HeroPage();
    DevelopmentTreeView& tree = tab.Tree();
    DevelopmentTreeModel& model = tab.TreeModel();
    for (auto _ : state) {
        tab.SelectHero(1);
        QApplication::processEvents();
        const double before = ResidentMiB();
        std::deque<QModelIndex> pending = {model.index(0, 0)};
        while (model.TotalRows() < kRows && !pending.empty()) {
            QModelIndex next = pending.front();
            pending.pop_front();
            tree.expand(next);
            for (int row = 0; row < model.rowCount(next); ++row)
                if (model.StateAt(model.index(row, 0, next))) pending.push_back(model.index(row, 0, next));
        }
        QApplication::processEvents();
        state.counters["rows"] = static_cast<double>(model.TotalRows());
        state.counters["MiB"] = ResidentMiB() - before;
        state.counters["total MiB"] = ResidentMiB();
    }
}
BENCHMARK(BM_TreeMemory100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// Switching a caption option on that tree: every row is captioned anew and the view repainted.
void BM_RecaptionTree100k(benchmark::State& state) {
    DevelopmentTreeModel& model = Window().HeroPage().TreeModel();
    bool levelSuffix = false;
    for (auto _ : state) {
        model.SetCaptionOptions(true, levelSuffix);
        QApplication::processEvents();
        levelSuffix = !levelSuffix;
    }
    state.counters["rows"] = static_cast<double>(model.TotalRows());
}
BENCHMARK(BM_RecaptionTree100k)->Unit(benchmark::kMillisecond)->Iterations(4);

// The search of the search panel, on its worker while the window's thread runs its event loop:
// the same searches as bench_search's BM_FullSearchWithoutMatch (the level-1 demo hero of a
// class, an id no choice has, 8 levels deep), for the nodes tested per second through the window,
// and the longest time the window's thread went without handling its events (a 10 ms timer).
void BM_SearchFromWindow(benchmark::State& state) {
    MainWindow& window = Window();
    static const bool opened =
        window.Files().OpenHeroList(PathToQ(std::filesystem::path(TARVISK_DEMO_WORLD_DIR) / "Demo" / "Level1.h5z"));
    if (!opened) {
        state.SkipWithError("the level-1 demo heroes did not open");
        return;
    }
    const int heroClass = static_cast<int>(state.range(0));
    HeroTab& tab = window.HeroPage();
    SearchPanel& panel = *window.findChild<SearchPanel*>();
    THeroItem* hero = nullptr;
    for (int i = 0; i < window.Data().Heroes()->Count() && !hero; ++i) {
        if ((*window.Data().Heroes())[i].HeroClass != heroClass) continue;
        tab.SelectHero(i);
        hero = tab.SelectedState();
    }
    if (!hero) {
        state.SkipWithError("no level-1 demo hero of this class");
        return;
    }
    SearchCount tested = 0;
    qint64 longestGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel.Search()->Setup(*hero, 0, window.Data().Db->SkillCount() + 1, hero->HeroLevel, 8);
        bool ended = false;
        QObject::connect(
            &panel, &SearchPanel::searchFinished, &panel, [&] { ended = true; }, Qt::SingleShotConnection);
        QElapsedTimer sinceTick;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
        state.ResumeTiming();
        panel.NextSearch();
        sinceTick.start();
        tick.start(10);
        while (!ended) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.PauseTiming();
        tested += panel.Search()->TotalTested();
        state.ResumeTiming();
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(tested), benchmark::Counter::kIsRate);
    state.counters["longest gap ms"] = static_cast<double>(longestGap);
}
BENCHMARK(BM_SearchFromWindow)->DenseRange(1, 8, 1)->ArgName("class")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
