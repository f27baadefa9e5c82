#include "handicap/whs_replay.h"

#include <algorithm>
#include <array>

namespace bw::whs {

namespace {

// The indexes in effect, by the first day each applies: a revision after day d
// applies from d + 1; a typed starting index from its own date.
class Timeline {
  public:
    Timeline(std::optional<int> start, Date startDate) : start_(start), startDate_(startDate) {}

    void revised(Date day, int index) { entries_.emplace_back(day + 1, index); }

    struct InEffect {
        std::optional<int> value;
        bool fromStart = false;
    };
    InEffect at(Date day) const {
        int value = 0;
        bool fromStart = false;
        if (!valueAt(day, value, fromStart)) return {};
        return {value, fromStart};
    }
    // As `at`, in plain values: read back whole right after being written piecewise, an
    // optional stalls the replay's loops, which run for every day played.
    bool valueAt(Date day, int& value, bool& fromStart) const {
        auto it = std::upper_bound(entries_.begin(), entries_.end(), day,
                                   [](Date d, const auto& e) { return d < e.first; });
        const bool fromEntry = it != entries_.begin();
        // The starting index holds until a revision after its date.
        fromStart = start_ && startDate_ <= day && (!fromEntry || std::prev(it)->first <= startDate_);
        if (fromStart) value = *start_;
        else if (fromEntry) value = std::prev(it)->second;
        return fromStart || fromEntry;
    }
    std::optional<int> inEffect(Date day) const { return at(day).value; }

    // The index in effect on `day` when no revision starts after it, as in the replay,
    // which asks for each day after the revisions of the days before: the latest one.
    bool latest(Date day, int& index) const {
        const bool any = !entries_.empty();
        if (start_ && startDate_ <= day && (!any || entries_.back().first <= startDate_)) {
            index = *start_;
            return true;
        }
        if (any) index = entries_.back().second;
        return any;
    }

    // The lowest index in effect on any of the 365 days before `day`. The replay asks
    // for later days each time, so the revisions inside the window are kept as a queue
    // whose values rise from its head: each is looked at a bounded number of times.
    bool lowest(Date day, int& low) {
        const Date first = day - 365;
        for (; next_ < entries_.size() && entries_[next_].first < day; ++next_) {
            while (window_.size() > head_ && entries_[window_.back()].second >= entries_[next_].second)
                window_.pop_back();
            window_.push_back(next_);
        }
        while (head_ < window_.size() && entries_[window_[head_]].first <= first)
            ++head_;
        bool fromStart = false;
        bool any = valueAt(first, low, fromStart);
        auto take = [&](int v) {
            low = any ? std::min(low, v) : v;
            any = true;
        };
        if (head_ < window_.size()) take(entries_[window_[head_]].second);
        if (start_ && startDate_ > first && startDate_ < day) take(*start_);
        return any;
    }

  private:
    std::optional<int> start_;
    Date startDate_ = 0;
    std::vector<std::pair<Date, int>> entries_;
    std::vector<size_t> window_; // into entries_; the queue is window_[head_..]
    size_t head_ = 0;
    size_t next_ = 0; // the first entry not yet in the queue
};

struct Revision {
    bool done = false;
    Date day = 0;
    int differentials = 0;
    TableRow row;
    int64_t sum = 0;
    int average = 0;
    int beforeCaps = 0;
    std::optional<int> low;
    Cap cap = Cap::None;
    bool maximum = false;
    bool reduced = false;
    int index = 0;
};

} // namespace

Result replay(const GolferInput& input, const ExpectedNine& expected) {
    Result res;
    replay(input, expected, res);
    return res;
}

void replay(const GolferInput& input, const ExpectedNine& expected, Result& res) {
    // Start afresh, keeping the room of the lists for the next golfer.
    std::vector<RoundResult> rounds = std::move(res.rounds);
    std::vector<std::pair<Date, int>> history = std::move(res.history);
    rounds.clear();
    history.clear();
    res = Result{};
    res.rounds = std::move(rounds);
    res.history = std::move(history);
    // The rounds looked at, oldest first; within a day in the order they were posted
    // (the stored history is newest first, so the higher position is the earlier round).
    // Handed over in stored order, as the run does, they need only be walked backwards.
    const std::vector<RoundInput>& all = input.rounds;
    std::vector<uint32_t> order;
    order.reserve(all.size());
    auto before = [&](uint32_t a, uint32_t b) {
        const RoundInput &x = all[a], &y = all[b];
        return x.date != y.date ? x.date < y.date : x.position > y.position;
    };
    for (size_t k = all.size(); k-- > 0;)
        if (all[k].date <= input.asOf) order.push_back(static_cast<uint32_t>(k));
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    auto round = [&](size_t k) -> const RoundInput& { return all[order[k]]; };

    const bool hasStart = input.startIndexTenths && input.startDate <= input.asOf;
    Timeline timeline(hasStart ? input.startIndexTenths : std::nullopt, input.startDate);
    if (hasStart) res.history.emplace_back(input.startDate, *input.startIndexTenths);

    std::vector<size_t> record; // rounds with a differential, oldest first
    // The most recent 20 of the record as keys in rising order: the value above the
    // round's place counted down, so that of equal values the more recent sorts first.
    // A reduction lowers all of them alike, so the order only changes as rounds come
    // and go, and the lowest ones are always at the front.
    constexpr int64_t kPlaces = int64_t{1} << 32;
    auto keyOf = [&](int value, size_t round) {
        return int64_t{value} * kPlaces + (kPlaces - 1 - static_cast<int64_t>(round));
    };
    auto roundOf = [&](int64_t key) {
        // The low 32 bits: the place counted down, whatever the sign of the value.
        return static_cast<size_t>(kPlaces - 1 - static_cast<int64_t>(static_cast<uint32_t>(key)));
    };
    std::array<int64_t, kRecentDifferentials + 1> recent;
    size_t recentCount = 0;
    record.reserve(order.size());
    res.history.reserve(order.size() + 1);
    constexpr size_t kNoNine = SIZE_MAX;
    size_t waitingNine = kNoNine; // a first nine waiting for its partner
    Revision last;
    res.rounds.reserve(order.size());

    size_t i = 0;
    while (i < order.size()) {
        const Date day = round(i).date;
        int indexInEffect = 0;
        const bool hasIndex = timeline.latest(day, indexInEffect);
        for (; i < order.size() && round(i).date == day; ++i) {
            const RoundInput& in = round(i);
            const size_t at = res.rounds.size();
            RoundResult& out = res.rounds.emplace_back(); // room was reserved for all
            out.position = in.position;
            out.date = in.date;
            out.pcc = std::clamp(in.pcc, kMinPcc, kMaxPcc);
            out.nine = in.nine;
            if (hasIndex) out.inEffect = indexInEffect;
            if (in.officialTenths) {
                out.hasDifferential = true;
                out.official = true;
                out.exact = {*in.officialTenths, 1};
            } else {
                const Exact own = differential(in.adjusted, ratingTenths(in.rating), in.slope,
                                               out.pcc, in.nine);
                if (!in.nine) {
                    out.hasDifferential = true;
                    out.exact = own;
                } else if (waitingNine != kNoNine) {
                    // Two nines before the golfer had an index make one 18-hole round.
                    RoundResult& first = res.rounds[waitingNine];
                    first.waiting = false;
                    first.pairedWith = in.position;
                    out.pairedWith = first.position;
                    out.hasDifferential = true;
                    out.exact = sum(first.exact, own);
                    waitingNine = kNoNine;
                } else if (hasIndex) {
                    out.expectedThousandths = static_cast<int>(expected.thousandths(indexInEffect));
                    out.hasDifferential = true;
                    out.estimated = true;
                    out.exact = sum(own, fromThousandths(out.expectedThousandths));
                } else {
                    out.exact = own; // kept for the partner to come
                    out.waiting = true;
                    waitingNine = at;
                }
            }
            if (out.hasDifferential) {
                out.differential = out.exact.rounded();
                if (hasIndex) out.exceptional = exceptionalReduction(indexInEffect, out.exact);
                record.push_back(at);
                if (recentCount == kRecentDifferentials) {
                    const size_t leaving = record[record.size() - 1 - kRecentDifferentials];
                    auto gone = std::find_if(recent.begin(), recent.begin() + recentCount,
                                             [&](int64_t k) { return roundOf(k) == leaving; });
                    std::copy(gone + 1, recent.begin() + recentCount, gone);
                    --recentCount;
                }
                const int64_t key = keyOf(out.differential, at);
                // Twenty keys at most: moving up from the top beats a binary search.
                size_t place = recentCount;
                for (; place > 0 && recent[place - 1] > key; --place)
                    recent[place] = recent[place - 1];
                recent[place] = key;
                ++recentCount;
            }
            if (out.exceptional) {
                const size_t from = record.size() > kRecentDifferentials
                                        ? record.size() - kRecentDifferentials
                                        : 0;
                for (size_t k = from; k < record.size(); ++k) {
                    res.rounds[record[k]].reduction += out.exceptional;
                }
                for (size_t k = 0; k < recentCount; ++k)
                    recent[k] -= int64_t{out.exceptional} * kPlaces;
            }
        }

        // The revision after the day.
        const int m = static_cast<int>(record.size());
        if (m < 3) continue; // a starting index, if any, stays in effect
        // Written into `last` in place: a revision follows every day played.
        Revision& rev = last;
        rev.done = true;
        rev.day = day;
        rev.differentials = m;
        rev.sum = 0;
        rev.low.reset();
        rev.cap = Cap::None;
        rev.maximum = false;
        rev.reduced = false;
        rev.row = fewScoresRow(std::min(m, kRecentDifferentials));
        for (int u = 0; u < rev.row.used; ++u) {
            const size_t k = roundOf(recent[static_cast<size_t>(u)]);
            rev.sum += res.rounds[k].value();
            if (res.rounds[k].reduction) rev.reduced = true;
        }
        rev.average = averageTenths(rev.sum, rev.row.used);
        rev.beforeCaps = rev.average + rev.row.adjustment;
        int index = rev.beforeCaps;
        if (m >= kRecentDifferentials) {
            int low = 0;
            if (timeline.lowest(day, low)) {
                rev.low = low;
                const Capped c = applyCaps(index, low);
                index = c.index;
                rev.cap = c.cap;
            }
        }
        if (index > kMaxIndexTenths) {
            index = kMaxIndexTenths;
            rev.maximum = true;
        }
        rev.index = index;
        timeline.revised(day, index);
        res.history.emplace_back(day + 1, index);
    }

    // The index in effect the day after the last round looked at.
    const Date after = input.asOf + 1;
    const auto final = timeline.at(after);
    if (!final.value) return;
    res.hasIndex = true;
    res.index = *final.value;
    if (!last.done || final.fromStart) {
        res.fromStart = true;
        res.differentials = static_cast<int>(record.size());
        return;
    }
    res.differentials = last.differentials;
    res.row = last.row;
    res.usedSum = last.sum;
    res.average = last.average;
    res.beforeCaps = last.beforeCaps;
    res.low = last.low;
    res.cap = last.cap;
    res.maximumApplied = last.maximum;
    res.reduced = last.reduced;
    auto mark = [&](size_t k, bool used) {
        RoundResult& r = res.rounds[k];
        (used ? r.used : r.considered) = true;
        if (r.pairedWith) {
            for (RoundResult& p : res.rounds)
                if (p.position == r.pairedWith) (used ? p.used : p.considered) = true;
        }
    };
    // The last revision followed the last day walked, so the record and the most
    // recent 20 are still as it saw them.
    const size_t n = std::min(record.size(), static_cast<size_t>(kRecentDifferentials));
    for (size_t c = record.size() - n; c < record.size(); ++c) mark(record[c], false);
    for (int u = 0; u < last.row.used; ++u)
        mark(roundOf(recent[static_cast<size_t>(u)]), true);
}

} // namespace bw::whs
