/*
 * Out-of-line WHS rules, kept in integer tenths or exact fractions so that rounding happens only
 * at the end.
 */
#include "handicap/whs_rules.h"

#include <algorithm>
#include <cmath>

namespace bw::whs {

Exact fromThousandths(int64_t thousandths) {
    return {thousandths, 100};
}

Capped applyCaps(int index, int low) {
    Capped out{index, Cap::None};
    const int rise = index - low;
    if (rise > 30) {
        // Half the rise above 3.0, halves up: low 100 and index 140 give 100 + 30 + 5 = 135.
        out.index = low + 30 + static_cast<int>(roundHalfUp(rise - 30, 2));
        out.cap = Cap::Soft;
    }
    if (out.index > low + 50) {
        out.index = low + 50;
        out.cap = Cap::Hard;
    }
    return out;
}

int exceptionalReduction(int inEffect, const Exact& d) {
    // inEffect - d >= 10.0 (in tenths: 100), compared without rounding d.
    const int64_t below = static_cast<int64_t>(inEffect) * d.den - d.num; // over d.den
    if (below >= 100 * d.den) return 20;
    if (below >= 70 * d.den) return 10;
    return 0;
}

Exact courseHandicapExact(const CourseHandicapInput& in) {
    // index x slope / 113 in tenths over 1130, the rating term in tenths over 10.
    const int64_t den = in.nine ? 2260 : 1130;
    int64_t num = static_cast<int64_t>(in.indexTenths) * usableSlope(in.slope);
    if (in.withRatingMinusPar && in.par > 0)
        num += (den / 10) * (static_cast<int64_t>(in.ratingTenths) - 10LL * in.par);
    return {num, den};
}

int courseHandicap(const CourseHandicapInput& in) {
    return courseHandicapExact(in).rounded();
}

int playingHandicap(const CourseHandicapInput& in, int percent) {
    const Exact ch = courseHandicapExact(in);
    return static_cast<int>(roundHalfUp(ch.num * percent, ch.den * 100));
}

int strokesOnHole(int rank, int ch, int holes) {
    if (holes < 1) return 0;
    if (ch >= 0) return ch / holes + (rank <= ch % holes ? 1 : 0);
    const int g = -ch;
    // Plus handicaps give strokes back from the easiest holes: -2 over 18 holes takes one back on
    // ranks 17 and 18.
    return -(g / holes + (rank > holes - g % holes ? 1 : 0));
}

int holeMaximum(int par, int strokes, bool hasIndex) {
    if (!hasIndex || strokes >= 4) return par + 5;
    return par + 2 + strokes;
}

} // namespace bw::whs
