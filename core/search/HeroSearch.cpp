#include "search/HeroSearch.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "foundation/Constants.h"
#include "foundation/InterfaceTexts.h"
#include "foundation/Languages.h"
#include "foundation/Text.h"
#include "hero/HeroItem.h"
#include "refdata/RefArray.h"

namespace tarvisk {

namespace {

// Reading the clock for every node would cost more than testing it; a step is a fraction of a
// microsecond, so a few hundred steps stay far below the once-a-second reports.
constexpr uint32_t kClockStride = 256;

constexpr int64_t kSecond = 1000;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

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

}  // namespace

THeroSearch::THeroSearch(const TRefArray& db, CompletionCallback onComplete)
    : db_(&db), onComplete_(std::move(onComplete)) {
    ResetSearch();
}

void THeroSearch::ResetSearch() {
    visible_ = nullptr;
    path_.clear();
    depth_ = 0;
    currentLevel_ = 0;
    lastLevel_ = -1;
    firstNode_ = nullptr;
    lastResult_ = nullptr;
    backtracking_ = false;
    totalTested_ = 0;
    levelTested_ = 1;
    levelExpected_ = 0;
    previousLevelTested_ = 1;
    speed_ = 0;
    speedTime_ = reportTime_ = 0;
    totalAtSpeedTime_ = 0;
    remainingText_.clear();
    targetId_ = -1;
    targetMasteryIndex_ = 0;
    conditions_.clear();
    result_ = nullptr;
    position_ = 0;
    steps_ = 0;
    progress_ = SearchProgress{};
    running_.store(false, std::memory_order_relaxed);
}

void THeroSearch::Setup(THeroItem& startNode, int targetMasteryIndex, int32_t targetId, int startLevel, int depth,
                        VisibleNodes visible) {
    ResetSearch();
    visible_ = std::move(visible);
    depth_ = depth;
    targetId_ = targetId;
    targetMasteryIndex_ = targetMasteryIndex;

    firstNode_ = startNode.FirstChild();
    if (firstNode_) {
        path_.push_back(firstNode_);
        currentLevel_ = startLevel;
        lastLevel_ = std::min(startLevel + depth, kMaxHeroLevel);
    }
    const int levelsAhead = startLevel - startNode.HeroLevel;
    levelTested_ = levelsAhead > 0 ? PowerOfFour(levelsAhead) : 1;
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

const THeroItem* THeroSearch::Run() {
    running_.store(true, std::memory_order_relaxed);
    try {
        result_ = Walk();
    } catch (...) {
        result_ = nullptr;
        running_.store(false, std::memory_order_relaxed);
        if (onComplete_) onComplete_(nullptr);
        throw;
    }
    running_.store(false, std::memory_order_relaxed);
    if (onComplete_) onComplete_(result_);
    return result_;
}

std::vector<int> THeroSearch::ResultPath() const {
    std::vector<int> offers;
    if (!result_) return offers;
    for (const THeroItem* node : path_) {
        const THeroItem* parent = node->Parent;
        int i = 1;
        while (i <= 4 && parent->Children[i].get() != node) ++i;
        offers.push_back(i);
    }
    return offers;
}

void THeroSearch::NextPass() {
    previousLevelTested_ = levelTested_;
    levelTested_ = 0;
    levelExpected_ = previousLevelTested_ * 4;
    position_ = 0;
    Report();
}

THeroItem* THeroSearch::Walk() {
    speedTime_ = reportTime_ = NowMs();
    totalAtSpeedTime_ = totalTested_;
    speed_ = 0;
    remainingText_.clear();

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
                } else if (item != lastResult_ && Matches(*item)) {
                    lastResult_ = item;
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

// Every child of the parent is done: its subtree goes unless the window shows it. Its offers stay
// drawn, so the next pass rebuilds identical children.
void THeroSearch::Finished(THeroItem& parent) {
    if (visible_ && visible_(parent)) return;
    // A freed result cannot be the one to skip any more; a new node might reuse its address.
    if (lastResult_ && InSubtreeOf(*lastResult_, parent)) lastResult_ = nullptr;
    parent.FreeChildren();
}

bool THeroSearch::InSubtreeOf(const THeroItem& node, const THeroItem& ancestor) const noexcept {
    const THeroItem* n = &node;
    for (int steps = node.HeroLevel - ancestor.HeroLevel; n && steps > 0; --steps) n = n->Parent;
    return n == &ancestor && &node != &ancestor;
}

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
    Progress();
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

void THeroSearch::Progress() {
    if (levelTested_ > levelExpected_ && onEstimateExceeded_)
        onEstimateExceeded_(DecimalDigits(levelTested_) + ">" + DecimalDigits(levelExpected_));
    ++totalTested_;
    MaybeReport();
}

void THeroSearch::MaybeReport() {
    if (++steps_ % kClockStride == 0) Report();
}

int64_t THeroSearch::Tick() {
    const int64_t now = NowMs();
    const int64_t seconds = (now - speedTime_) / kSecond;
    if (seconds >= 1) {
        speed_ = static_cast<int64_t>((totalTested_ - totalAtSpeedTime_) / static_cast<SearchCount>(seconds));
        speedTime_ = now;
        totalAtSpeedTime_ = totalTested_;
    }
    return now;
}

std::string RemainingTimeText(SearchCount expected, SearchCount tested, int64_t speed) {
    // A pass that tests more than estimated has nothing left to wait for.
    const SearchCount left = expected > tested ? expected - tested : 0;
    const SearchCount seconds = RoundedQuotient(left, static_cast<SearchCount>(speed));
    if (seconds >= static_cast<SearchCount>(std::numeric_limits<int64_t>::max())) return "***";
    int64_t rest = static_cast<int64_t>(seconds);
    const TLangTime& words = LangTime();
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

bool THeroSearch::RemainingTime() {
    if (speed_ <= 0) return false;
    remainingText_ = RemainingTimeText(levelExpected_, levelTested_, speed_);
    return true;
}

void THeroSearch::Report() {
    const int64_t now = Tick();
    if ((now - reportTime_) / kSecond < 1) return;
    reportTime_ = now;

    if (levelExpected_ == 0)
        position_ = levelTested_ > 0 ? 100 : 0;
    else
        position_ = static_cast<int>(std::min<SearchCount>(RoundedQuotient(levelTested_ * 100, levelExpected_), 100));

    std::string status;
    bool remainingKnown = false;
    if (levelTested_ > 0) {
        status = LangText(itext::SearchProgress) + " (" + DecimalDigits(totalTested_) + "): " + DecimalDigits(levelTested_) + "/~" +
                 DecimalDigits(levelExpected_) + "; ";
        status += LangText(itext::LevelWord) + ": " + std::to_string(currentLevel_) + "/" + std::to_string(lastLevel_) + "; ";
        if (speed_ > 0) status += LangText(itext::SearchSpeed) + ": " + std::to_string(speed_) + "/" + LangTime().Second + "; ";
        remainingKnown = RemainingTime();
        if (remainingKnown) status += LangText(itext::SearchRemaining) + ": " + remainingText_ + "; ";
    } else {
        status = std::to_string(static_cast<int>(path_.size())) + " ==> " + std::to_string(lastLevel_);
    }

    progress_.TotalTested = totalTested_;
    progress_.LevelTested = levelTested_;
    progress_.LevelExpected = levelExpected_;
    progress_.CurrentLevel = currentLevel_;
    progress_.LastLevel = lastLevel_;
    progress_.Speed = speed_;
    progress_.Remaining = remainingKnown ? remainingText_ : std::string{};
    progress_.Position = position_;
    progress_.StatusText = std::move(status);
    if (onProgress_) onProgress_(progress_);
}

}  // namespace tarvisk
