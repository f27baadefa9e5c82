// What the golfer's chart shows: every score's differential by date with the ones
// the current value uses marked, and the value the calculation gives as of each of
// the roster's last revision dates. Every figure comes from HandicapClass.
#pragma once
#include "common/dates.h"

#include <optional>
#include <string>
#include <vector>

namespace bw {

struct GolferChart {
    struct Score {
        int position = 0; // 1-based, newest first
        Date date = 0;
        float differential = 0;
        bool tournament = false;
        bool used = false; // used by the value as of the last revision date
    };
    struct Revision {
        Date date = 0;
        bool calculated = false; // false: too few scores as of this date
        float value = 0;         // the index (standard methods) or the handicap (custom)
        std::string text;        // its display text with marks, trimmed
    };
    bool standard = true;
    // World Handicap System: the revisions are the index after each day with rounds,
    // and the Low Handicap Index with its caps (soft from 3.0 above it, hard at 5.0).
    bool whs = false;
    std::optional<float> lowIndex;
    float softCapFrom() const { return lowIndex.value_or(0) + 3.0f; }
    float hardCapAt() const { return lowIndex.value_or(0) + 5.0f; }
    std::vector<Score> scores;       // oldest first
    std::vector<Revision> revisions; // oldest first; the last is LastRevisionDate
};

// The last `count` revision dates, oldest first, ending at `last`: the previous
// revision and, before it, dates at the same spacing (30 days when the two dates
// give no spacing, or one above a year).
std::vector<Date> ChartRevisionDates(Date last, Date previous, int count);

namespace whs {
struct Result;
}
// The chart of a World Handicap System replay: each round's differential after its
// reductions (a nine still waiting has none), the used marks of the last revision,
// the index after each of the last `revisions` days with rounds, and the low index.
GolferChart WhsChart(const whs::Result& result, int revisions = 20);

} // namespace bw
