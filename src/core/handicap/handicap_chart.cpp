/*
 * Builds the golfer chart data. For World Handicap System modes, chartGolfer replays the golfer
 * and WhsChart turns the result into tenths-based chart values. Otherwise it loads the golfer into
 * a HandicapClass and runs Calculate once per revision date, oldest first. It then lists every
 * score's differential, sorted by date.
 */
#include "handicap/handicap_chart.h"

#include "common/text.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_replay.h"

#include <algorithm>

namespace bw {

std::vector<Date> ChartRevisionDates(Date last, Date previous, int count) {
    std::vector<Date> dates;
    if (count <= 0) return dates;
    // The gap is used only when it is 1..366 days. Example: a gap of 14 and count 3 give last-28,
    // last-14, last; a gap of 400 falls back to 30.
    const Date spacing = (last - previous >= 1 && last - previous <= 366) ? last - previous : 30;
    for (int i = 0; i < count; ++i)
        dates.push_back(last - spacing * i);
    // Built newest first, then reversed to match the chart's oldest-first order.
    std::reverse(dates.begin(), dates.end());
    return dates;
}

GolferChart WhsChart(const whs::Result& result, int revisions) {
    GolferChart chart;
    chart.whs = true;
    for (const whs::RoundResult& r : result.rounds) {
        if (!r.hasDifferential) continue;
        GolferChart::Score s;
        s.position = r.position;
        s.date = r.date;
        // The result keeps values in tenths, so 156 becomes 15.6.
        s.differential = static_cast<float>(r.value()) / 10.0f;
        s.used = r.used;
        chart.scores.push_back(s);
    }
    // Keeps only the last `revisions` history entries; a negative count keeps none.
    const size_t first = result.history.size() > static_cast<size_t>(std::max(revisions, 0))
                             ? result.history.size() - static_cast<size_t>(std::max(revisions, 0))
                             : 0;
    for (size_t i = first; i < result.history.size(); ++i) {
        GolferChart::Revision r;
        r.date = result.history[i].first;
        r.calculated = true;
        r.value = static_cast<float>(result.history[i].second) / 10.0f;
        r.text = WhsIndexText(result.history[i].second);
        chart.revisions.push_back(r);
    }
    if (result.low) chart.lowIndex = static_cast<float>(*result.low) / 10.0f;
    return chart;
}

bool HandicapRun::chartGolfer(int slot, GolferChart& chart, int revisions) {
    chart = GolferChart{};
    if (isWhsMethod(store_.CurrentHeader.HandicapMode)) {
        WhsExplanation e;
        if (!explainWhs(slot, e)) return false;
        // A World Handicap System chart always shows at least 20 revisions, whatever was asked.
        chart = WhsChart(e.result, std::max(revisions, 20));
        return true;
    }
    GolferRecord g;
    // A failed read or an unused slot returns false, leaving the chart reset to empty.
    if (!store_.readGolfer(slot, g) || !g.inUse()) return false;
    ScoreHistory scores;
    store_.readScores(slot, scores);
    const RosterHeader& h = store_.CurrentHeader;
    HandicapClass calc;
    ConfigureHandicapClass(h, h.LastRevisionDate, calc);
    if (!courses_.isOpen()) courses_.OpenCourseFile();
    courseCount_ = courses_.courseCount();
    loadGolfer(g, scores, calc);
    chart.standard = !isCustomMethod(h.HandicapMode);

    // Oldest first, so the last calculation is the one as of LastRevisionDate and
    // its used marks are the ones the chart shows.
    bool lastCalculated = false;
    for (Date d : ChartRevisionDates(h.LastRevisionDate, h.PreviousRevisionDate, revisions)) {
        // Each pass narrows the same loaded scores to a cutoff date; Calculate overwrites the used
        // marks each time.
        calc.UseScoresPiorAndOnDate = d;
        GolferChart::Revision r;
        r.date = d;
        r.calculated = calc.Calculate();
        if (r.calculated) {
            r.value = chart.standard ? calc.Index : calc.Handicap;
            r.text = trim(chart.standard ? calc.IndexScreen : calc.HandicapScreen);
        }
        lastCalculated = r.calculated;
        chart.revisions.push_back(r);
    }

    // Positions run newest first, so this walks oldest to newest. The stable sort below then keeps
    // that order among scores with equal dates.
    for (int p = calc.NumberOfScoresGolferHas; p >= 1; --p) {
        GolferChart::Score s;
        s.position = p;
        s.date = calc.DateScore[p];
        // Recomputed from the stored score, rating and slope, so scores the calculation never
        // considered still get a differential.
        s.differential =
            HandicapClass::ScoreDifferential(calc.AdjScore[p], calc.Rating[p], calc.Slope[p]);
        s.tournament = calc.Tournament[p] != 0;
        // Marks come from the final pass, as of LastRevisionDate, and are shown only if that pass
        // produced a value.
        s.used = lastCalculated && calc.ScoreUsed[p] != 0;
        chart.scores.push_back(s);
    }
    std::stable_sort(chart.scores.begin(), chart.scores.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    return true;
}

} // namespace bw
