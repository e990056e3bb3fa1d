// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/HeroSearch.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "core/foundation/Constants.h"
#include "core/foundation/InterfaceTexts.h"
#include "core/foundation/Threads.h"
#include "core/hero/HeroItem.h"
#include "core/refdata/RefArray.h"
#include "core/search/ParallelPass.h"

namespace tarvisk {

namespace {

// Where a threaded pass is cut: from 4^3 = 64 subtrees (fewer only for the shallow passes of
// tests) to 4^6 = 4096, each of up to 4^7 nodes as long as the pass allows, so that no thread
// waits long for work and an earlier match is read soon. The cut lies above the level the pass
// tests.
int SplitDepth(int passDepth) { return std::clamp(passDepth - 7, std::min(3, passDepth - 1), 6); }

constexpr int64_t kSecond = 1000;

// Rounds a / b to the nearest whole number, halves to even (as the original's rounding did).
SearchCount RoundedQuotient(SearchCount a, SearchCount b) {
    SearchCount q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && (q & 1) != 0)) ++q;
    return q;
}

// A count as a player reads it: "0" rather than the empty text DecimalDigits gives it.
std::string CountText(SearchCount count) { return count == 0 ? std::string("0") : DecimalDigits(count); }


}  // namespace

// ---------------------------------------------------------------------------------------------
// Progress in words

SearchCount RemainingSeconds(SearchCount expected, SearchCount tested, int64_t speed) {
    // A pass that tests more than estimated has nothing left to wait for.
    const SearchCount left = expected > tested ? expected - tested : 0;
    return RoundedQuotient(left, static_cast<SearchCount>(speed));
}

SearchCount RunNodesLeft(SearchCount passExpected, SearchCount passTested, int passesAfter) {
    const SearchCount ceiling = PowerOfFour(60);
    SearchCount left = passExpected > passTested ? passExpected - passTested : 0;
    SearchCount pass = std::max(passExpected, passTested);
    for (int k = 0; k < passesAfter; ++k) {
        if (pass > ceiling / 4) return ceiling;
        pass *= 4;
        left += pass;
        if (left > ceiling) return ceiling;
    }
    return std::min(left, ceiling);
}

std::string RemainingTimeText(SearchCount seconds, const TLangTime& words) {
    if (seconds >= static_cast<SearchCount>(std::numeric_limits<int64_t>::max())) return "***";
    int64_t rest = static_cast<int64_t>(seconds);
    std::string text;
    auto part = [&](int64_t unit, const std::string& word) {
        const int64_t count = rest / unit;
        rest %= unit;
        if (count > 0) text += std::to_string(count) + word + " ";
    };
    part(86400, words.Day);
    part(3600, words.Hour);
    part(60, words.Minute);
    return text + std::to_string(rest) + words.Second;
}

std::string SearchStatusText(const SearchProgress& p, const LanguageTexts& language) {
    if (p.LevelTested == 0) return std::to_string(p.PathLength) + " ==> " + std::to_string(p.LastLevel);
    std::string status = language.Text(itext::SearchProgress) + " (" + DecimalDigits(p.TotalTested) +
                         "): " + DecimalDigits(p.LevelTested) + "/~" + DecimalDigits(p.LevelExpected) + "; ";
    if (p.TotalCut > 0) status += language.Text(itext::SearchSkipped) + ": " + DecimalDigits(p.TotalCut) + "; ";
    status += language.Text(itext::LevelWord) + ": " + std::to_string(p.CurrentLevel) + "/" +
              std::to_string(p.LastLevel) + "; ";
    if (p.Speed > 0)
        status +=
            language.Text(itext::SearchSpeed) + ": " + std::to_string(p.Speed) + "/" + language.Time.Second + "; ";
    if (p.RemainingSeconds)
        status +=
            language.Text(itext::SearchRemaining) + ": " + RemainingTimeText(*p.RemainingSeconds, language.Time) + "; ";
    return status;
}

std::string SearchFoundText(const std::string& choice, int level, int choices, const LanguageTexts& language) {
    return WithFields(
        language.Text(itext::SearchFound),
        {{"<Target>", choice}, {"<Level>", std::to_string(level)}, {"<Choices>", std::to_string(choices)}});
}

std::string SearchNothingText(const SearchProgress& p, const LanguageTexts& language) {
    return WithFields(language.Text(itext::SearchNothingIn),
                      {{"<From>", std::to_string(p.FirstLevel)}, {"<To>", std::to_string(p.LastLevel)}});
}

std::string SearchStoppedText(const SearchProgress& p, const LanguageTexts& language) {
    return WithFields(language.Text(itext::SearchStopped),
                      {{"<Level>", std::to_string(p.CurrentLevel)}, {"<Nodes>", CountText(p.TotalTested)}});
}

// ---------------------------------------------------------------------------------------------
// Set-up

THeroSearch::THeroSearch(const TRefArray& db, SearchObserver* observer, const Clock* clock)
    : db_(&db), observer_(observer), clock_(clock ? clock : &SystemClock()), threads_(DefaultThreads()) {
    ResetSearch();
}

THeroSearch::~THeroSearch() = default;

int THeroSearch::DefaultThreads() noexcept { return static_cast<int>(ProcessorCount()); }

void THeroSearch::SetThreads(int count) noexcept {
    threads_ = static_cast<int>(UsableThreadCount(count > 0 ? static_cast<unsigned>(count) : 0));
}

void THeroSearch::ResetSearch() {
    threaded_.reset();
    tree_.reset();
    start_.reset();
    treeCounted_ = WalkCounts{};
    passThreaded_ = false;
    firstLevel_ = 0;
    currentLevel_ = 0;
    lastLevel_ = -1;
    totalTested_ = 0;
    totalCut_ = 0;
    totalMade_ = 0;
    levelTested_ = 1;
    levelExpected_ = 0;
    previousLevelTested_ = 1;
    estimateExceeded_ = false;
    passShown_ = false;
    inFlight_ = 0;
    pathLength_ = 0;
    speed_ = 0;
    speedTime_ = reportTime_ = 0;
    totalAtSpeedTime_ = 0;
    tests_ = SearchTests{};
    bound_.reset();
    table_.reset();
    boundStale_ = true;
    result_ = SearchResult{};
    running_.store(false, std::memory_order_relaxed);
}

void THeroSearch::Setup(const THeroItem& startNode, int targetMasteryIndex, int32_t targetId, int startLevel,
                        int depth) {
    ResetSearch();
    tests_.TargetId = targetId;
    tests_.TargetMasteryIndex = targetMasteryIndex;

    start_ = startNode.DetachedCopy();
    tree_ = std::make_unique<SubtreeWalk>(*start_, tests_);
    // The children the start node has or would have once shown: its drawn offers taken.
    if (tree_->BeginTree()) {
        pathLength_ = 1;
        // No hero is below level 0: an earlier start would only repeat the first pass. Wide sums:
        // the levels may come from a caller that did not bound them.
        currentLevel_ = std::max(startLevel, 0);
        lastLevel_ = static_cast<int>(std::clamp<int64_t>(int64_t{startLevel} + depth, -1, kMaxHeroLevel));
        // A pass at the start node's own level tests the level below it, as the next pass does.
        firstLevel_ = std::max(currentLevel_, startNode.HeroLevel + 1);
    }
    const int64_t levelsAhead = int64_t{startLevel} - startNode.HeroLevel;
    levelTested_ = levelsAhead > 0 ? PowerOfFour(static_cast<int>(std::min<int64_t>(levelsAhead, kMaxHeroLevel))) : 1;
    NextPass();
}

void THeroSearch::AddCondition(int32_t id, int32_t levelIndex, uint8_t state) {
    if (IsNone(id)) return;
    for (const TFilterRow& c : tests_.Conditions)
        if (c.Entry && c.Entry->ID == id && c.LevelIndex == levelIndex) return;
    const TLinkItem* entry = db_->Skill(id);
    if (!entry) return;  // an id the database does not know cannot be tested
    tests_.Conditions.push_back({levelIndex, entry, state, state});
    boundStale_ = true;
}

void THeroSearch::AddConditions(const TMemArray& rows) {
    for (const TFilterRow& row : rows)
        if (row.State != NoCondition && row.Entry) AddCondition(row.Entry->ID, row.LevelIndex, row.State);
}

void THeroSearch::RefreshBound() {
    if (!boundStale_) return;
    boundStale_ = false;
    bound_.reset();
    tests_.Bound = nullptr;
    table_.reset();
    tests_.Table = nullptr;
    if (start_ && start_->Rules()) {
        table_ = std::make_unique<NodeTestTable>(*start_->Rules(), tests_.TargetId, tests_.TargetMasteryIndex,
                                                 tests_.Conditions);
        if (table_->Pays()) tests_.Table = table_.get();
    }
    if (exhaustive_ || !start_ || !LevelUpBound::Applies(*start_)) return;
    bound_ = std::make_unique<LevelUpBound>(*start_->Rules(), start_->HeroClass, tests_.TargetId,
                                            tests_.TargetMasteryIndex, tests_.Conditions);
    if (bound_->CountsAnything()) tests_.Bound = bound_.get();
}

// ---------------------------------------------------------------------------------------------
// Runs

SearchResult THeroSearch::Run() {
    SpareNodeScope spares;
    running_.store(true, std::memory_order_relaxed);
    try {
        RefreshBound();
        result_ = Walk();
    } catch (...) {
        result_ = SearchResult{};
        inFlight_ = 0;
        running_.store(false, std::memory_order_relaxed);
        if (observer_) observer_->SearchFinished(result_);
        throw;
    }
    running_.store(false, std::memory_order_relaxed);
    if (observer_) observer_->SearchFinished(result_);
    return result_;
}

void THeroSearch::NextPass() {
    previousLevelTested_ = levelTested_;
    levelTested_ = 0;
    levelExpected_ = previousLevelTested_ * 4;
    estimateExceeded_ = false;
    passShown_ = false;
    // A pass keeps the way it began: the threads' subtrees and the single walk's path are not
    // interchangeable halfway.
    passThreaded_ = PassUsesThreads();
    Report();
}

// A pass walked through has tested all it had: its estimate becomes that count. A pass the
// observer has heard of is told so, so that a progress bar shown for it ends at its end, however
// much the estimate was off (pruned subtrees, empty offers, a cut's share taken as its most).
void THeroSearch::FinishPass() {
    levelExpected_ = levelTested_;
    if (!observer_ || !passShown_) return;
    SearchProgress p = Progress();
    p.Position = 100;
    observer_->SearchProgressed(p);
}

bool THeroSearch::PassUsesThreads() const noexcept {
    if (!start_ || threads_ < 2) return false;
    const int passDepth = currentLevel_ - start_->HeroLevel;  // the depth of the nodes it tests
    return passDepth >= threadedPassDepth_;
}

SearchResult THeroSearch::Walk() {
    speedTime_ = reportTime_ = clock_->NowMilliseconds();
    totalAtSpeedTime_ = totalTested_;
    speed_ = 0;
    inFlight_ = 0;
    // Only what the observer hears in this run counts: a report before it (during Setup) may
    // have reached no one.
    passShown_ = false;

    SearchResult result;
    while (currentLevel_ <= lastLevel_ && !StopRequested()) {
        const SubtreeWalk::Outcome outcome = passThreaded_ ? WalkThreaded() : WalkTree();
        inFlight_ = 0;
        if (outcome == SubtreeWalk::Outcome::Match) {
            result.Found = true;
            if (passThreaded_) {
                result.Path = threaded_->MatchPath();
                result.Choice = threaded_->MatchChoice();
                result.Level = threaded_->MatchLevel();
            } else {
                result.Path = tree_->Path();
                result.Choice = tree_->Current().Choice;
                result.Level = tree_->Current().HeroLevel;
            }
            return result;
        }
        if (outcome == SubtreeWalk::Outcome::Halted) break;
        // The pass is over, even when "stop" came with its last node.
        FinishPass();
        // After the last pass there is no pass to begin: the numbers stay those of the last.
        if (++currentLevel_ <= lastLevel_) NextPass();
    }
    // The walk ends without a match either after its last pass or on the stop flag.
    result.Stopped = currentLevel_ <= lastLevel_;
    return result;
}

// Hears the walks' counts and ticks, on the thread that runs the search.
class THeroSearch::Listener : public WalkTicker, public PassListener {
public:
    explicit Listener(THeroSearch& search) : search_(search) {}
    // The single walk: its count so far.
    void Tick(const SubtreeWalk& walk) override {
        search_.Counted(walk.Counts() - search_.treeCounted_);
        search_.pathLength_ = static_cast<int>(walk.Path().size());
        search_.Report();
    }
    void Counted(const WalkCounts& counts) override { search_.Counted(counts); }
    void Ticked(uint64_t inFlight, int pathLength) override {
        search_.inFlight_ = inFlight;
        search_.pathLength_ = pathLength;
        search_.Report();
    }

private:
    THeroSearch& search_;
};

SubtreeWalk::Outcome THeroSearch::WalkTree() {
    Listener listener(*this);
    tree_->SetLevel(currentLevel_);
    const SubtreeWalk::Outcome outcome = tree_->Walk(stop_, nullptr, &listener);
    Counted(tree_->Counts() - treeCounted_);
    pathLength_ = static_cast<int>(tree_->Path().size());
    return outcome;
}

SubtreeWalk::Outcome THeroSearch::WalkThreaded() {
    if (!threaded_) threaded_ = std::make_unique<ParallelPass>(*start_, tests_);
    if (threaded_->Level() != currentLevel_)
        threaded_->Begin(currentLevel_, SplitDepth(currentLevel_ - start_->HeroLevel));
    Listener listener(*this);
    return threaded_->Run(threads_, stop_, listener);
}

// The walks' counts join the search's in walk order. A cut subtree takes its share off the
// pass's estimate, so that the bar and the time left follow the work that is really left.
void THeroSearch::Counted(const WalkCounts& counts) {
    if (tree_ && !passThreaded_) treeCounted_ += counts;
    levelTested_ += counts.Tested;
    totalTested_ += counts.Tested;
    totalCut_ += counts.Cut;
    totalMade_ += counts.Made;
    if (levelTested_ > levelExpected_ && !estimateExceeded_) {
        estimateExceeded_ = true;
        if (observer_) observer_->EstimateExceeded(levelTested_, levelExpected_);
    }
    if (counts.CutShare > 0)
        levelExpected_ = std::max(levelExpected_ - std::min(counts.CutShare, levelExpected_), levelTested_);
}

// ---------------------------------------------------------------------------------------------
// Progress

int64_t THeroSearch::Tick() {
    const int64_t now = clock_->NowMilliseconds();
    const int64_t seconds = (now - speedTime_) / kSecond;
    if (seconds >= 1) {
        const SearchCount total = totalTested_ + inFlight_;
        speed_ = static_cast<int64_t>((total - totalAtSpeedTime_) / static_cast<SearchCount>(seconds));
        speedTime_ = now;
        totalAtSpeedTime_ = total;
    }
    return now;
}

SearchProgress THeroSearch::Progress() const {
    SearchProgress p;
    p.TotalTested = totalTested_ + inFlight_;
    p.LevelTested = levelTested_ + inFlight_;
    p.LevelExpected = levelExpected_;
    p.TotalCut = totalCut_;
    p.RunLeft = RunNodesLeft(p.LevelExpected, p.LevelTested, std::max(lastLevel_ - currentLevel_, 0));
    p.FirstLevel = firstLevel_;
    p.CurrentLevel = currentLevel_;
    p.LastLevel = lastLevel_;
    p.PathLength = pathLength_;
    p.Speed = speed_;
    if (speed_ > 0) p.RemainingSeconds = RemainingSeconds(p.RunLeft, 0, speed_);
    if (p.LevelExpected == 0) p.Position = p.LevelTested > 0 ? 100 : 0;
    else
        p.Position =
            static_cast<int>(std::min<SearchCount>(RoundedQuotient(p.LevelTested * 100, p.LevelExpected), 100));
    return p;
}

void THeroSearch::Report() {
    const int64_t now = Tick();
    if ((now - reportTime_) / kSecond < 1) return;
    reportTime_ = now;
    if (!observer_) return;
    passShown_ = true;
    observer_->SearchProgressed(Progress());
}

}  // namespace tarvisk
