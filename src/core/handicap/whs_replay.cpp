#include "handicap/whs_replay.h"

#include <algorithm>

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

    // The lowest index in effect on any of the 365 days before `day`.
    std::optional<int> lowest(Date day) const {
        const Date first = day - 365;
        std::optional<int> low = inEffect(first);
        auto take = [&low](int v) { low = low ? std::min(*low, v) : v; };
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->first <= first) break;
            if (it->first < day) take(it->second);
        }
        if (start_ && startDate_ > first && startDate_ < day) take(*start_);
        return low;
    }

  private:
    std::optional<int> start_;
    Date startDate_ = 0;
    std::vector<std::pair<Date, int>> entries_;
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
    std::vector<size_t> considered, used; // into the rounds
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
            }
            res.rounds.push_back(out);
            if (out.exceptional) {
                const size_t from = record.size() > kRecentDifferentials
                                        ? record.size() - kRecentDifferentials
                                        : 0;
                for (size_t k = from; k < record.size(); ++k)
                    res.rounds[record[k]].reduction += out.exceptional;
            }
        }

        // The revision after the day.
        const int m = static_cast<int>(record.size());
        if (m < 3) continue; // a starting index, if any, stays in effect
        Revision rev;
        rev.done = true;
        rev.day = day;
        rev.differentials = m;
        const int n = std::min(m, kRecentDifferentials);
        rev.considered.assign(record.end() - n, record.end());
        std::vector<size_t> order = rev.considered;
        // Lowest value first; of equal values the more recent one counts.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const int va = res.rounds[a].value(), vb = res.rounds[b].value();
            return va != vb ? va < vb : a > b;
        });
        rev.row = fewScoresRow(n);
        rev.used.assign(order.begin(), order.begin() + rev.row.used);
        for (size_t k : rev.used) {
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
        last = std::move(rev);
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
    for (size_t k : last.considered)
        mark(k, false);
    for (size_t k : last.used)
        mark(k, true);
    return res;
}

} // namespace bw::whs
