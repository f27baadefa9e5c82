// What the golfer's chart shows: every score's differential by date with the ones
// the current value uses marked, and the value the calculation gives as of each of
// the roster's last revision dates. Every figure comes from HandicapClass.
#pragma once
#include "common/dates.h"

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
    std::vector<Score> scores;       // oldest first
    std::vector<Revision> revisions; // oldest first; the last is LastRevisionDate
};

// The last `count` revision dates, oldest first, ending at `last`: the previous
// revision and, before it, dates at the same spacing (30 days when the two dates
// give no spacing, or one above a year).
std::vector<Date> ChartRevisionDates(Date last, Date previous, int count);

} // namespace bw
