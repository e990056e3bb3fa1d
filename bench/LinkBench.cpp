// SPDX-License-Identifier: GPL-3.0-or-later
// From the request for heroes to the heroes decoded on the window's side, for 100 heroes, under
// Wine: the test game holding 100 heroes of a realistic size, the plugin scanning and publishing
// them, the link process, and the core's scan link client reading the link's output. Each iteration refreshes
// and times the span from the link's REQ_HERO (as its Requested frame reaches the window side)
// to the client's hero take-over. Run it with Wine set up:
//
//   scripts/wine-run.sh build/release/bin/bench_scan_link

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/winelink/WineHarness.h"

namespace {

using namespace tarvisk;
using namespace tarvisk::wine;
using Clock = std::chrono::steady_clock;

constexpr int HeroCount = 100;

// The moment the last REQ_HERO at or after frame `from` reached the window side.
std::optional<Clock::time_point> HeroRequestSeen(const LinkUnderTest& link, std::size_t from) {
    std::optional<Clock::time_point> at;
    for (std::size_t i = from; i < link.Seen().size(); ++i) {
        const auto& seen = link.Seen()[i];
        if (seen.Frame.Type == scan::LinkFrameType::Requested &&
            scan::FrameCode(seen.Frame) == scan::ScanCode::REQ_HERO)
            at = seen.At;
    }
    return at;
}

void BM_RequestToHeroesDecoded(benchmark::State& state) {
    std::string why;
    const auto setup = WineSetup::FromEnvironment(why);
    if (!setup) {
        state.SkipWithError(why.c_str());
        return;
    }
    const auto folder = std::filesystem::temp_directory_path() / ("tarvisk-link-bench-" + std::to_string(getpid()));
    {
        TestGame game(*setup, {}, {{"TARVISK_TEST_GAME_HEROES", std::to_string(HeroCount)}});
        LinkUnderTest link(*setup, folder, LinkUnderTest::Plugin::InPlugins);
        RecordingWindow& window = link.Window();
        link.Client().GoTimer();
        if (!link.WaitFor([&] { return !window.WeekTakeOvers.empty(); })) {
            state.SkipWithError("the first scan did not arrive");
            return;
        }
        double fromRefresh = 0;
        for (auto _ : state) {
            const std::size_t heroes = window.HeroTakeOvers.size();
            const std::size_t weeks = window.WeekTakeOvers.size();
            const std::size_t frames = link.FrameCount();
            const auto refreshed = Clock::now();
            link.Client().Refresh();
            if (!link.WaitFor([&] { return window.HeroTakeOvers.size() > heroes; })) {
                state.SkipWithError("no heroes after a refresh");
                break;
            }
            const auto taken = window.HeroTakeOverTimes.back();
            const auto requested = HeroRequestSeen(link, frames).value_or(refreshed);
            state.SetIterationTime(std::chrono::duration<double>(taken - requested).count());
            fromRefresh += std::chrono::duration<double, std::milli>(taken - refreshed).count();
            // The rest of the refresh arrives before the next one starts.
            link.WaitFor([&] { return window.WeekTakeOvers.size() > weeks; });
        }
        if (window.HeroTakeOvers.back().size() != HeroCount)
            state.SkipWithError("the plugin did not publish the heroes asked for");
        state.counters["heroes"] = HeroCount;
        state.counters["from_refresh_ms"] = fromRefresh / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_RequestToHeroesDecoded)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
