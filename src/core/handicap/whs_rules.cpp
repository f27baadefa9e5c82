#include "handicap/whs_rules.h"

#include <algorithm>
#include <cmath>

namespace bw::whs {

int64_t floorDiv(int64_t num, int64_t den) {
    if (den < 0) num = -num, den = -den;
    int64_t q = num / den;
    if ((num % den != 0) && (num < 0)) --q;
    return q;
}

int64_t roundHalfUp(int64_t num, int64_t den) {
    if (den < 0) num = -num, den = -den;
    return floorDiv(2 * num + den, 2 * den);
}

int ratingTenths(double rating) {
    if (!std::isfinite(rating)) return 0;
    return static_cast<int>(std::lround(std::clamp(rating, -999.0, 999.0) * 10.0));
}

int usableSlope(int slope) {
    return slope < 55 ? 113 : slope;
}

Exact differential(int adjusted, int rating, int slope, int pcc, bool nine) {
    // In hundredths of a stroke so that half a PCC stays whole.
    const int64_t strokes = 100LL * adjusted - 10LL * rating - (nine ? 50LL : 100LL) * pcc;
    return {113 * strokes, 10LL * usableSlope(slope)};
}

Exact sum(const Exact& a, const Exact& b) {
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

Exact fromThousandths(int64_t thousandths) {
    return {thousandths, 100};
}

TableRow fewScoresRow(int n) {
    if (n < 3) return {0, 0};
    if (n == 3) return {1, -20};
    if (n == 4) return {1, -10};
    if (n == 5) return {1, 0};
    if (n == 6) return {2, -10};
    if (n <= 8) return {2, 0};
    if (n <= 11) return {3, 0};
    if (n <= 14) return {4, 0};
    if (n <= 16) return {5, 0};
    if (n <= 18) return {6, 0};
    if (n == 19) return {7, 0};
    return {8, 0};
}

int averageTenths(int64_t total, int count) {
    return count > 0 ? static_cast<int>(roundHalfUp(total, count)) : 0;
}

Capped applyCaps(int index, int low) {
    Capped out{index, Cap::None};
    const int rise = index - low;
    if (rise > 30) {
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
    return -(g / holes + (rank > holes - g % holes ? 1 : 0));
}

int holeMaximum(int par, int strokes, bool hasIndex) {
    if (!hasIndex || strokes >= 4) return par + 5;
    return par + 2 + strokes;
}

} // namespace bw::whs
