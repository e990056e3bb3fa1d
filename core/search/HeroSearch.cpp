#include "search/HeroSearch.h"

#include <algorithm>
#include <limits>

#include "foundation/Constants.h"
#include "foundation/InterfaceTexts.h"
#include "hero/HeroItem.h"
#include "refdata/RefArray.h"

namespace tarvisk {

namespace {

// Reading the clock for every node would cost more than testing it; a step is a fraction of a
// microsecond, so a few hundred steps stay far below the once-a-second reports.
constexpr uint32_t kClockStride = 256;

constexpr int64_t kSecond = 1000;

// Rounds a / b to the nearest whole number, halves to even (as the original's rounding did).
SearchCount RoundedQuotient(SearchCount a, SearchCount b) {
    SearchCount q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && (q & 1) != 0)) ++q;
    return q;
}

SearchCount PowerOfFour(int exponent) {
    // Beyond 60 the estimate is meaningless anyway; the count must not overflow.
    return SearchCount{1} << (2 * std::min(exponent, 60));
}

// The offer number (1..4) by which a node was reached from its parent.
int OfferOf(const THeroItem& node) {
    int i = 1;
    while (i <= 4 && node.Parent->Children[i].get() != &node) ++i;
    return i;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Progress in words

SearchCount RemainingSeconds(SearchCount expected, SearchCount tested, int64_t speed) {
    // A pass that tests more than estimated has nothing left to wait for.
    const SearchCount left = expected > tested ? expected - tested : 0;
    return RoundedQuotient(left, static_cast<SearchCount>(speed));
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
    status += language.Text(itext::LevelWord) + ": " + std::to_string(p.CurrentLevel) + "/" + std::to_string(p.LastLevel) + "; ";
    if (p.Speed > 0)
        status += language.Text(itext::SearchSpeed) + ": " + std::to_string(p.Speed) + "/" + language.Time.Second + "; ";
    if (p.RemainingSeconds)
        status += language.Text(itext::SearchRemaining) + ": " + RemainingTimeText(*p.RemainingSeconds, language.Time) + "; ";
    return status;
}

// ---------------------------------------------------------------------------------------------
// Set-up

THeroSearch::THeroSearch(const TRefArray& db, SearchObserver* observer, const Clock* clock)
    : db_(&db), observer_(observer), clock_(clock ? clock : &SystemClock()) {
    ResetSearch();
}

THeroSearch::~THeroSearch() = default;

void THeroSearch::ResetSearch() {
    path_.clear();
    firstNode_ = nullptr;
    lastMatch_ = nullptr;
    start_.reset();
    currentLevel_ = 0;
    lastLevel_ = -1;
    backtracking_ = false;
    totalTested_ = 0;
    levelTested_ = 1;
    levelExpected_ = 0;
    previousLevelTested_ = 1;
    speed_ = 0;
    speedTime_ = reportTime_ = 0;
    totalAtSpeedTime_ = 0;
    targetId_ = -1;
    targetMasteryIndex_ = 0;
    conditions_.clear();
    result_ = SearchResult{};
    steps_ = 0;
    running_.store(false, std::memory_order_relaxed);
}

void THeroSearch::Setup(const THeroItem& startNode, int targetMasteryIndex, int32_t targetId, int startLevel, int depth) {
    ResetSearch();
    targetId_ = targetId;
    targetMasteryIndex_ = targetMasteryIndex;

    start_ = startNode.DetachedCopy();
    // The children the start node has or would have once shown: its drawn offers taken.
    if (start_->Generated) start_->ExpandChildren();
    firstNode_ = start_->FirstChild();
    if (firstNode_) {
        path_.push_back(firstNode_);
        // No hero is below level 0: an earlier start would only repeat the first pass. Wide sums:
        // the levels may come from a caller that did not bound them.
        currentLevel_ = std::max(startLevel, 0);
        lastLevel_ = static_cast<int>(std::clamp<int64_t>(int64_t{startLevel} + depth, -1, kMaxHeroLevel));
    }
    const int64_t levelsAhead = int64_t{startLevel} - startNode.HeroLevel;
    levelTested_ = levelsAhead > 0 ? PowerOfFour(static_cast<int>(std::min<int64_t>(levelsAhead, kMaxHeroLevel))) : 1;
    NextPass();
}

void THeroSearch::AddCondition(int32_t id, int32_t levelIndex, uint8_t state) {
    if (IsNone(id)) return;
    for (const TFilterRow& c : conditions_)
        if (c.Entry && c.Entry->ID == id && c.LevelIndex == levelIndex) return;
    const TLinkItem* entry = db_->Skill(id);
    if (!entry) return;  // an id the database does not know cannot be tested
    conditions_.push_back({levelIndex, entry, state, state});
}

void THeroSearch::AddConditions(const TMemArray& rows) {
    for (const TFilterRow& row : rows)
        if (row.State != NoCondition && row.Entry) AddCondition(row.Entry->ID, row.LevelIndex, row.State);
}

// ---------------------------------------------------------------------------------------------
// Runs

SearchResult THeroSearch::Run() {
    running_.store(true, std::memory_order_relaxed);
    try {
        const THeroItem* match = Walk();
        result_ = ResultOf(match);
    } catch (...) {
        result_ = SearchResult{};
        running_.store(false, std::memory_order_relaxed);
        if (observer_) observer_->SearchFinished(result_);
        throw;
    }
    running_.store(false, std::memory_order_relaxed);
    if (observer_) observer_->SearchFinished(result_);
    return result_;
}

SearchResult THeroSearch::ResultOf(const THeroItem* match) const {
    SearchResult result;
    if (!match) {
        // The walk ends without a match either after its last pass or on the stop flag.
        result.Stopped = currentLevel_ <= lastLevel_;
        return result;
    }
    result.Found = true;
    result.Choice = match->Choice;
    result.Level = match->HeroLevel;
    for (const THeroItem* node : path_) result.Path.push_back(OfferOf(*node));
    return result;
}

void THeroSearch::NextPass() {
    previousLevelTested_ = levelTested_;
    levelTested_ = 0;
    levelExpected_ = previousLevelTested_ * 4;
    Report();
}

THeroItem* THeroSearch::Walk() {
    speedTime_ = reportTime_ = clock_->NowMilliseconds();
    totalAtSpeedTime_ = totalTested_;
    speed_ = 0;

    while (currentLevel_ <= lastLevel_ && !StopRequested()) {
        while (!StopRequested()) {
            THeroItem* item = path_.back();
            if (!backtracking_ && Passes(*item)) {
                if (item->HeroLevel < currentLevel_) {
                    item->GenerateAndExpand();
                    if (THeroItem* child = item->FirstChild()) {
                        path_.push_back(child);
                        continue;
                    }
                } else if (item != lastMatch_ && Matches(*item)) {
                    lastMatch_ = item;
                    return item;
                }
            }
            backtracking_ = false;
            if (THeroItem* sibling = item->NextSibling()) {
                path_.back() = sibling;
                continue;
            }
            path_.pop_back();
            if (path_.empty()) {
                path_.push_back(firstNode_);
                break;  // the pass is over
            }
            backtracking_ = true;
            Finished(*item->Parent);
        }
        if (!StopRequested()) {
            ++currentLevel_;
            NextPass();
        }
    }
    return nullptr;
}

// Every child of the parent is done: its subtree goes. Its offers stay drawn, so the next pass
// rebuilds identical children.
void THeroSearch::Finished(THeroItem& parent) {
    // A freed match cannot be the one to skip any more; a new node might reuse its address.
    if (lastMatch_ && InSubtreeOf(*lastMatch_, parent)) lastMatch_ = nullptr;
    parent.FreeChildren();
}

bool THeroSearch::InSubtreeOf(const THeroItem& node, const THeroItem& ancestor) const noexcept {
    const THeroItem* n = &node;
    for (int steps = node.HeroLevel - ancestor.HeroLevel; n && steps > 0; --steps) n = n->Parent;
    return n == &ancestor && &node != &ancestor;
}

// ---------------------------------------------------------------------------------------------
// Tests of a node

bool THeroSearch::ConditionHolds(const THeroItem& node, int32_t id, int masteryIndex, uint8_t state) noexcept {
    if (IsNone(id)) return true;
    switch (state) {
        case MustNotHave: return !node.IsMet(id, masteryIndex);
        case MustHave: return node.IsMet(id, masteryIndex) || node.CanStillReachId(id);
        default: return true;
    }
}

bool THeroSearch::Passes(const THeroItem& node) {
    MaybeReport();
    if (!ConditionHolds(node, targetId_, targetMasteryIndex_, MustHave)) return false;
    for (const TFilterRow& c : conditions_)
        if (c.State != NoCondition && !ConditionHolds(node, c.Entry->ID, c.LevelIndex, c.State)) return false;
    return true;
}

bool THeroSearch::Matches(const THeroItem& node) {
    ++levelTested_;
    CountTested();
    const bool hasTarget = !IsNone(targetId_);
    if (hasTarget && !(node.Choice == targetId_ && node.MasteryIndexOf(node.Choice) == targetMasteryIndex_)) return false;
    for (const TFilterRow& c : conditions_) {
        if (c.State == NoCondition) continue;
        const int32_t id = c.Entry->ID;
        if (hasTarget && id == targetId_ && c.LevelIndex == targetMasteryIndex_) continue;
        const bool met = node.IsMet(id, c.LevelIndex);
        if ((c.State == MustNotHave && met) || (c.State == MustHave && !met)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Progress

void THeroSearch::CountTested() {
    if (levelTested_ > levelExpected_ && observer_) observer_->EstimateExceeded(levelTested_, levelExpected_);
    ++totalTested_;
    MaybeReport();
}

void THeroSearch::MaybeReport() {
    if (++steps_ % kClockStride == 0) Report();
}

int64_t THeroSearch::Tick() {
    const int64_t now = clock_->NowMilliseconds();
    const int64_t seconds = (now - speedTime_) / kSecond;
    if (seconds >= 1) {
        speed_ = static_cast<int64_t>((totalTested_ - totalAtSpeedTime_) / static_cast<SearchCount>(seconds));
        speedTime_ = now;
        totalAtSpeedTime_ = totalTested_;
    }
    return now;
}

SearchProgress THeroSearch::Progress() const {
    SearchProgress p;
    p.TotalTested = totalTested_;
    p.LevelTested = levelTested_;
    p.LevelExpected = levelExpected_;
    p.CurrentLevel = currentLevel_;
    p.LastLevel = lastLevel_;
    p.PathLength = static_cast<int>(path_.size());
    p.Speed = speed_;
    if (speed_ > 0) p.RemainingSeconds = RemainingSeconds(levelExpected_, levelTested_, speed_);
    if (levelExpected_ == 0)
        p.Position = levelTested_ > 0 ? 100 : 0;
    else
        p.Position = static_cast<int>(std::min<SearchCount>(RoundedQuotient(levelTested_ * 100, levelExpected_), 100));
    return p;
}

void THeroSearch::Report() {
    const int64_t now = Tick();
    if ((now - reportTime_) / kSecond < 1) return;
    reportTime_ = now;
    if (observer_) observer_->SearchProgressed(Progress());
}

}  // namespace tarvisk
