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
        auto it = std::upper_bound(entries_.begin(), entries_.end(), day,
                                   [](Date d, const auto& e) { return d < e.first; });
        const bool fromEntry = it != entries_.begin();
        // The starting index holds until a revision after its date.
        if (start_ && startDate_ <= day && (!fromEntry || std::prev(it)->first <= startDate_))
            return {start_, true};
        if (fromEntry) return {std::prev(it)->second, false};
        return {};
    }
    std::optional<int> inEffect(Date day) const { return at(day).value; }

    // The lowest index in effect on any of the 365 days before `day`. The replay asks
    // for later days each time, so the revisions inside the window are kept as a queue
    // whose values rise from its head: each is looked at a bounded number of times.
    std::optional<int> lowest(Date day) {
        const Date first = day - 365;
        for (; next_ < entries_.size() && entries_[next_].first < day; ++next_) {
            while (window_.size() > head_ && entries_[window_.back()].second >= entries_[next_].second)
                window_.pop_back();
            window_.push_back(next_);
        }
        while (head_ < window_.size() && entries_[window_[head_]].first <= first)
            ++head_;
        std::optional<int> low = inEffect(first);
        auto take = [&low](int v) { low = low ? std::min(*low, v) : v; };
        if (head_ < window_.size()) take(entries_[window_[head_]].second);
        if (start_ && startDate_ > first && startDate_ < day) take(*start_);
        return low;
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
    // Into the rounds; at most the 20 most recent, of which at most 8 are used. Fixed
    // arrays: a revision follows every day played, and most are never looked at again.
    std::array<size_t, kRecentDifferentials> considered{}, used{};
    int consideredCount = 0;
};

} // namespace

Result replay(const GolferInput& input, const ExpectedNine& expected) {
    Result res;
    std::vector<RoundInput> rounds;
    rounds.reserve(input.rounds.size());
    for (const RoundInput& r : input.rounds)
        if (r.date <= input.asOf) rounds.push_back(r);
    // Oldest first; within a day in the order they were posted (the stored history is
    // newest first, so the higher position is the earlier round).
    std::stable_sort(rounds.begin(), rounds.end(), [](const RoundInput& a, const RoundInput& b) {
        return a.date != b.date ? a.date < b.date : a.position > b.position;
    });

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
    record.reserve(rounds.size());
    res.history.reserve(rounds.size() + 1);
    std::optional<size_t> waitingNine;
    Revision last;
    res.rounds.reserve(rounds.size());

    size_t i = 0;
    while (i < rounds.size()) {
        const Date day = rounds[i].date;
        const std::optional<int> inEffect = timeline.inEffect(day);
        for (; i < rounds.size() && rounds[i].date == day; ++i) {
            const RoundInput& in = rounds[i];
            RoundResult out;
            out.position = in.position;
            out.date = in.date;
            out.pcc = std::clamp(in.pcc, kMinPcc, kMaxPcc);
            out.nine = in.nine;
            out.inEffect = inEffect;
            const size_t at = res.rounds.size();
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
                } else if (waitingNine) {
                    // Two nines before the golfer had an index make one 18-hole round.
                    RoundResult& first = res.rounds[*waitingNine];
                    first.waiting = false;
                    first.pairedWith = in.position;
                    out.pairedWith = first.position;
                    out.hasDifferential = true;
                    out.exact = sum(first.exact, own);
                    waitingNine.reset();
                } else if (inEffect) {
                    out.expectedThousandths = static_cast<int>(expected.thousandths(*inEffect));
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
                if (inEffect) out.exceptional = exceptionalReduction(*inEffect, out.exact);
                record.push_back(at);
                if (recentCount == kRecentDifferentials) {
                    const size_t leaving = record[record.size() - 1 - kRecentDifferentials];
                    auto gone = std::find_if(recent.begin(), recent.begin() + recentCount,
                                             [&](int64_t k) { return roundOf(k) == leaving; });
                    std::copy(gone + 1, recent.begin() + recentCount, gone);
                    --recentCount;
                }
                const int64_t key = keyOf(out.differential, at);
                auto place = std::upper_bound(recent.begin(), recent.begin() + recentCount, key);
                std::copy_backward(place, recent.begin() + recentCount,
                                   recent.begin() + recentCount + 1);
                *place = key;
                ++recentCount;
            }
            res.rounds.push_back(out);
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
        const int n = std::min(m, kRecentDifferentials);
        rev.consideredCount = n;
        std::copy(record.end() - n, record.end(), rev.considered.begin());
        rev.row = fewScoresRow(n);
        for (int u = 0; u < rev.row.used; ++u) {
            const size_t k = roundOf(recent[static_cast<size_t>(u)]);
            rev.used[static_cast<size_t>(u)] = k;
            rev.sum += res.rounds[k].value();
            if (res.rounds[k].reduction) rev.reduced = true;
        }
        rev.average = averageTenths(rev.sum, rev.row.used);
        rev.beforeCaps = rev.average + rev.row.adjustment;
        int index = rev.beforeCaps;
        if (m >= kRecentDifferentials) {
            rev.low = timeline.lowest(day);
            if (rev.low) {
                const Capped c = applyCaps(index, *rev.low);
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
    if (!final.value) return res;
    res.hasIndex = true;
    res.index = *final.value;
    if (!last.done || final.fromStart) {
        res.fromStart = true;
        res.differentials = static_cast<int>(record.size());
        return res;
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
    for (int c = 0; c < last.consideredCount; ++c)
        mark(last.considered[static_cast<size_t>(c)], false);
    for (int u = 0; u < last.row.used; ++u)
        mark(last.used[static_cast<size_t>(u)], true);
    return res;
}

} // namespace bw::whs
