// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/HeroSearch.h"

#include <algorithm>
#include <cmath>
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

// A count as a player reads it: "0" rather than the empty text DecimalDigits gives it.
std::string CountText(SearchCount count) { return count == 0 ? std::string("0") : DecimalDigits(count); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Progress in words

std::optional<SearchCount> RunSecondsLeft(int64_t passMilliseconds, double share, int passesAfter) {
    // A pace measured over less than a second, or a sliver of the tree, says little.
    if (passMilliseconds < kSecond || share < 1e-6) return std::nullopt;
    const double pass = static_cast<double>(passMilliseconds) / std::min(share, 1.0) / kSecond;
    double left = pass * (1 - std::min(share, 1.0)), later = pass;
    for (int k = 0; k < passesAfter; ++k) {
        later *= 4;
        left += later;
    }
    // Beyond 64 bits DurationText gives "***"; the count must not overflow on the way.
    constexpr double kCeiling = 1e19;
    if (left >= kCeiling) return SearchCount{1} << 64;
    return static_cast<SearchCount>(static_cast<uint64_t>(std::llround(left)));
}

std::string DurationText(SearchCount seconds, const TLangTime& words) {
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

std::string SearchStatusText(const SearchProgress& p, const std::string& target, const LanguageTexts& language) {
    std::string status =
        WithFields(language.Text(IsNone(p.TargetId) ? itext::SearchingByFilter : itext::SearchingFor),
                   {{"<Target>", target},
                    {"<Level>", std::to_string(p.CurrentLevel)},
                    {"<Last>", std::to_string(p.LastLevel)},
                    {"<Nodes>", CountText(p.Walked)},
                    {"<Time>", DurationText(static_cast<SearchCount>(p.ElapsedSeconds), language.Time)}}) +
        "; ";
    if (p.TotalCut > 0) status += language.Text(itext::SearchSkipped) + ": " + DecimalDigits(p.TotalCut) + "; ";
    if (p.Speed > 0)
        status +=
            language.Text(itext::SearchSpeed) + ": " + std::to_string(p.Speed) + "/" + language.Time.Second + "; ";
    if (p.RemainingSeconds)
        status +=
            language.Text(itext::SearchRemaining) + ": " + DurationText(*p.RemainingSeconds, language.Time) + "; ";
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

std::string SearchNeverText(const Impossibility& why, const TRefArray& db, int heroClass,
                            const LanguageTexts& language) {
    using Why = Impossibility::Kind;
    int text = itext::SearchAllTogether;
    switch (why.What) {
        case Why::None: return {};
        case Why::NoSuchTarget: text = itext::SearchNoSuchTarget; break;
        case Why::NeverOffered: text = itext::SearchNeverOffered; break;
        case Why::NoFreeSlot: text = itext::SearchNoFreeSlot; break;
        case Why::TooManySkills: text = itext::SearchTooManySkills; break;
        case Why::Forbidden: text = itext::SearchForbidden; break;
        case Why::ForbiddenTarget: text = itext::SearchForbiddenTarget; break;
        case Why::AlreadyTaken: text = itext::SearchAlreadyTaken; break;
        case Why::AlreadyPast: text = itext::SearchAlreadyPast; break;
        case Why::CannotHoldPerks: text = itext::SearchCannotHoldPerks; break;
        case Why::RequirementCycle: text = itext::SearchRequirementCycle; break;
        case Why::Together: text = IsNone(why.Entry) ? itext::SearchAllTogether : itext::SearchTogether; break;
    }
    return WithFields(language.Text(text), {{"<Class>", db.HeroClassName(heroClass)},
                                            {"<Entry>", db.SkillText(why.Entry, why.EntryMastery, false)},
                                            {"<Target>", db.SkillText(why.Goal, why.GoalMastery, false)},
                                            {"<Needed>", std::to_string(why.Needed)},
                                            {"<Free>", std::to_string(why.Free)}});
}

std::string SearchStoppedText(const SearchProgress& p, const LanguageTexts& language) {
    return WithFields(language.Text(itext::SearchStopped),
                      {{"<Level>", std::to_string(p.CurrentLevel)}, {"<Nodes>", CountText(p.Walked)}});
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
    passShown_ = false;
    passShare_ = 0;
    ahead_ = WalkCounts{};
    speed_ = 0;
    speedTime_ = reportTime_ = 0;
    walkedAtSpeedTime_ = 0;
    now_ = clockedSince_ = 0;
    elapsed_ = passElapsed_ = 0;
    tests_ = SearchTests{};
    bound_.reset();
    table_.reset();
    boundStale_ = true;
    result_ = SearchResult{};
    exhausted_ = false;
    running_.store(false, std::memory_order_relaxed);
}

SearchLevels SearchLevelsOf(int nodeLevel, int startLevel, int depth) {
    SearchLevels levels;
    levels.NodeLevel = nodeLevel;
    // No hero is below level 0: an earlier start would only repeat the first pass. Wide sums.
    levels.Start = std::max(startLevel, 0);
    levels.Last = static_cast<int>(std::clamp<int64_t>(int64_t{startLevel} + depth, -1, kMaxHeroLevel));
    // A pass at the node's own level tests the level below it, as the next pass does.
    levels.FirstTested = std::max(levels.Start, nodeLevel + 1);
    return levels;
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
        const SearchLevels levels = SearchLevelsOf(startNode.HeroLevel, startLevel, depth);
        currentLevel_ = levels.Start;
        lastLevel_ = levels.Last;
        firstLevel_ = levels.FirstTested;
    }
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

// The start node is never tested itself: a bound of "never" there covers every node a pass
// would test.
Impossibility THeroSearch::Impossible() {
    RefreshBound();
    if (!tests_.Bound || currentLevel_ > lastLevel_) return {};
    if (tests_.Bound->LevelUpsNeeded(*start_) != LevelUpBound::kNever) return {};
    return tests_.Bound->WhyNever(*start_);
}

// ---------------------------------------------------------------------------------------------
// Runs

SearchResult THeroSearch::Run() {
    SpareNodeScope spares;
    running_.store(true, std::memory_order_relaxed);
    try {
        result_ = SearchResult{};
        result_.Never = Impossible();
        if (!result_.Never) result_ = Walk();
        exhausted_ = !result_.Found && !result_.Stopped;
    } catch (...) {
        result_ = SearchResult{};
        exhausted_ = false;
        ahead_ = WalkCounts{};
        running_.store(false, std::memory_order_relaxed);
        if (observer_) observer_->SearchFinished(result_);
        throw;
    }
    running_.store(false, std::memory_order_relaxed);
    if (observer_) observer_->SearchFinished(result_);
    return result_;
}

void THeroSearch::NextPass() {
    passShown_ = false;
    passShare_ = 0;
    passElapsed_ = 0;
    // A pass keeps the way it began: the threads' subtrees and the single walk's path are not
    // interchangeable halfway.
    passThreaded_ = PassUsesThreads();
}

// A pass walked through is through its whole tree. A pass the observer has heard of is told so,
// so that a progress bar shown for it ends at its end.
void THeroSearch::FinishPass() {
    passShare_ = 1;
    if (!observer_ || !passShown_) return;
    observer_->SearchProgressed(Progress());
}

bool THeroSearch::PassUsesThreads() const noexcept {
    if (!start_ || threads_ < 2) return false;
    const int passDepth = currentLevel_ - start_->HeroLevel;  // the depth of the nodes it tests
    return passDepth >= threadedPassDepth_;
}

SearchResult THeroSearch::Walk() {
    speedTime_ = reportTime_ = now_ = clockedSince_ = clock_->NowMilliseconds();
    speed_ = 0;
    // What the threads walked ahead before a stop is walked again in order, and counted so.
    ahead_ = WalkCounts{};
    walkedAtSpeedTime_ = totalMade_;
    // Only what the observer hears in this run counts.
    passShown_ = false;
    struct Clocking {
        THeroSearch& search;
        ~Clocking() { search.ClockOff(); }
    } clocking{*this};

    SearchResult result;
    while (currentLevel_ <= lastLevel_ && !StopRequested()) {
        const SubtreeWalk::Outcome outcome = passThreaded_ ? WalkThreaded() : WalkTree();
        // Stopped, the run tells the true count: what the threads walked ahead is part of it.
        ahead_ = outcome == SubtreeWalk::Outcome::Halted && passThreaded_ ? threaded_->Position().Ahead : WalkCounts{};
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
        if (++currentLevel_ <= lastLevel_) {
            ClockOff();
            NextPass();
            Report();
        }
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
        search_.passShare_ = walk.Share();
        search_.Report();
    }
    void Counted(const WalkCounts& counts) override { search_.Counted(counts); }
    void Ticked(const PassPosition& position) override {
        search_.ahead_ = position.Ahead;
        search_.passShare_ = position.Share;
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
    passShare_ = tree_->Share();
    return outcome;
}

SubtreeWalk::Outcome THeroSearch::WalkThreaded() {
    if (!threaded_) threaded_ = std::make_unique<ParallelPass>(*start_, tests_);
    if (threaded_->Level() != currentLevel_)
        threaded_->Begin(currentLevel_, SplitDepth(currentLevel_ - start_->HeroLevel));
    Listener listener(*this);
    return threaded_->Run(threads_, stop_, listener);
}

// The walks' counts join the search's in walk order.
void THeroSearch::Counted(const WalkCounts& counts) {
    if (tree_ && !passThreaded_) treeCounted_ += counts;
    totalTested_ += counts.Tested;
    totalCut_ += counts.Cut;
    totalMade_ += counts.Made;
}

// ---------------------------------------------------------------------------------------------
// Progress

int64_t THeroSearch::Tick() {
    now_ = clock_->NowMilliseconds();
    const int64_t seconds = (now_ - speedTime_) / kSecond;
    if (seconds >= 1) {
        const SearchCount walked = totalMade_ + ahead_.Made;
        speed_ = static_cast<int64_t>((walked - walkedAtSpeedTime_) / static_cast<SearchCount>(seconds));
        speedTime_ = now_;
        walkedAtSpeedTime_ = walked;
    }
    return now_;
}

// Only ticks read the clock (a clock read is not free, and tests count them): the run's time is
// taken up to its last tick.
void THeroSearch::ClockOff() noexcept {
    elapsed_ += now_ - clockedSince_;
    passElapsed_ += now_ - clockedSince_;
    clockedSince_ = now_;
}

SearchProgress THeroSearch::Progress() const {
    SearchProgress p;
    p.TargetId = IsNone(tests_.TargetId) ? -1 : tests_.TargetId;
    p.TargetMasteryIndex = tests_.TargetMasteryIndex;
    p.TotalTested = totalTested_ + ahead_.Tested;
    p.Walked = totalMade_ + ahead_.Made;
    p.TotalCut = totalCut_;
    p.FirstLevel = firstLevel_;
    p.CurrentLevel = currentLevel_;
    p.LastLevel = lastLevel_;
    const int64_t unclocked = running_.load(std::memory_order_relaxed) ? now_ - clockedSince_ : 0;
    p.ElapsedSeconds = (elapsed_ + unclocked) / kSecond;
    p.Speed = speed_;
    p.RemainingSeconds = RunSecondsLeft(passElapsed_ + unclocked, passShare_, std::max(lastLevel_ - currentLevel_, 0));
    p.Position = static_cast<int>(std::lround(std::clamp(passShare_, 0.0, 1.0) * 100));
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
