// The score history of CurrentGolfer / CurrentScores: entries 1..TotalScores,
// newest first, with the four score counters kept in step. Positions outside
// 1..300 and counters outside 0..300 (a damaged file) are never used as indexes.
#include "store/roster_store.h"

#include <algorithm>

namespace bw {
namespace {

bool validPosition(int p) {
    return p >= 1 && p <= kMaxScores;
}

void bump(int16_t& counter, int delta) {
    counter = static_cast<int16_t>(std::clamp(counter + delta, 0, kMaxScores));
}

} // namespace

void RosterStore::AddScore() {
    GolferRecord& g = CurrentGolfer;
    const RosterHeader& h = CurrentHeader;
    clampScoreCounters(g);
    Date d = WorkScore.ScoreDate;
    if (g.SeasonScores < kMaxScores && d >= h.SeasonStartDate) bump(g.SeasonScores, 1);
    if (g.NewScores < kMaxScores && d > h.LastRevisionDate) bump(g.NewScores, 1);
    if (g.PreviousScores < kMaxScores && d > h.PreviousRevisionDate) bump(g.PreviousScores, 1);
    if (g.TotalScores < kMaxScores) bump(g.TotalScores, 1);

    auto& e = CurrentScores.entries;
    std::move_backward(e.begin(), e.end() - 1, e.end()); // entry 300 is lost
    e[0] = WorkScore;
    if (e[0].ScoreDate < e[1].ScoreDate) MoveScoreToDate(1);
}

void RosterStore::MoveScoreToDate(int p) {
    if (!validPosition(p)) return;
    clampScoreCounters(CurrentGolfer);
    const int total = CurrentGolfer.TotalScores;
    auto entry = [this](int i) -> ScoreEntry& {
        return CurrentScores.entries[static_cast<size_t>(i - 1)];
    };

    Date d = entry(p).ScoreDate;
    int t = total; // when the scan ends without stopping
    for (int i = 1; i <= total; ++i) {
        if (i != p && d >= entry(i).ScoreDate) {
            t = i - 1;
            break;
        }
    }

    WorkScore = entry(p);
    if (t == p) return;
    if (t <= p) {
        for (int i = p; i > t + 1; --i)
            entry(i) = entry(i - 1);
        entry(t + 1) = WorkScore;
    } else {
        for (int i = p; i < t; ++i)
            entry(i) = entry(i + 1);
        entry(t) = WorkScore;
    }
}

void RosterStore::ReplaceScore(int p) {
    if (!validPosition(p)) return;
    GolferRecord& g = CurrentGolfer;
    const RosterHeader& h = CurrentHeader;
    clampScoreCounters(g);
    Date oldDate = CurrentScores.at(p).ScoreDate;
    Date newDate = WorkScore.ScoreDate;
    bool moved = newDate != oldDate;
    if (moved) {
        bool oldIn = oldDate >= h.SeasonStartDate, newIn = newDate >= h.SeasonStartDate;
        if (oldIn != newIn) bump(g.SeasonScores, newIn ? 1 : -1);
        oldIn = oldDate > h.LastRevisionDate, newIn = newDate > h.LastRevisionDate;
        if (oldIn != newIn) bump(g.NewScores, newIn ? 1 : -1);
        oldIn = oldDate > h.PreviousRevisionDate, newIn = newDate > h.PreviousRevisionDate;
        if (oldIn != newIn) bump(g.PreviousScores, newIn ? 1 : -1);
    }
    CurrentScores.at(p) = WorkScore;
    if (moved) MoveScoreToDate(p);
}

void RosterStore::DeleteScore(int p) {
    GolferRecord& g = CurrentGolfer;
    const RosterHeader& h = CurrentHeader;
    clampScoreCounters(g);
    // Only a score the golfer holds can be deleted; a stale entry beyond the count
    // would otherwise lower the counters of scores that remain.
    if (p < 1 || p > g.TotalScores) return;
    Date d = CurrentScores.at(p).ScoreDate;
    if (g.SeasonScores > 0 && d >= h.SeasonStartDate) bump(g.SeasonScores, -1);
    if (g.NewScores > 0 && d > h.LastRevisionDate) bump(g.NewScores, -1);
    if (g.PreviousScores > 0 && d > h.PreviousRevisionDate) bump(g.PreviousScores, -1);
    if (g.TotalScores > 0) bump(g.TotalScores, -1);

    auto& e = CurrentScores.entries;
    std::move(e.begin() + p, e.end(), e.begin() + (p - 1));
    ClearWorkScore();
    e[kMaxScores - 1] = WorkScore;
}

} // namespace bw
