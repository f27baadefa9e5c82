#include "handicap/handicap_chart.h"

#include "common/text.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"

#include <algorithm>

namespace bw {

std::vector<Date> ChartRevisionDates(Date last, Date previous, int count) {
    std::vector<Date> dates;
    if (count <= 0) return dates;
    const Date spacing = (last - previous >= 1 && last - previous <= 366) ? last - previous : 30;
    for (int i = 0; i < count; ++i)
        dates.push_back(last - spacing * i);
    std::reverse(dates.begin(), dates.end());
    return dates;
}

bool HandicapRun::chartGolfer(int slot, GolferChart& chart, int revisions) {
    chart = GolferChart{};
    GolferRecord g;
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

    for (int p = calc.NumberOfScoresGolferHas; p >= 1; --p) {
        GolferChart::Score s;
        s.position = p;
        s.date = calc.DateScore[p];
        s.differential =
            HandicapClass::ScoreDifferential(calc.AdjScore[p], calc.Rating[p], calc.Slope[p]);
        s.tournament = calc.Tournament[p] != 0;
        s.used = lastCalculated && calc.ScoreUsed[p] != 0;
        chart.scores.push_back(s);
    }
    std::stable_sort(chart.scores.begin(), chart.scores.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    return true;
}

} // namespace bw
