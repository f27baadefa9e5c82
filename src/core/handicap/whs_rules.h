// The World Handicap System's arithmetic, in whole tenths so that averages and
// roundings are exact: differentials, the table for fewer than 20 scores, the soft
// and hard caps, exceptional score reductions, course and playing handicaps and the
// net double bogey hole maximum. Halves round toward +infinity everywhere.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace bw::whs {

constexpr int kMaxIndexTenths = 540;   // 54.0 for every golfer
constexpr int kRecentDifferentials = 20;
constexpr int kMinPcc = -1, kMaxPcc = 3;

// Floor division and a quotient rounded to the nearest whole number, halves up.
inline int64_t floorDiv(int64_t num, int64_t den);
inline int64_t roundHalfUp(int64_t num, int64_t den);

// A rating as whole tenths (71.3f -> 713); not a finite number reads as 0.
inline int ratingTenths(double rating);
// A slope below 55 reads as 113, as in the older methods.
inline int usableSlope(int slope);

// An unrounded differential in tenths: num / den.
struct Exact {
    int64_t num = 0;
    int64_t den = 1;
    int rounded() const { return static_cast<int>(roundHalfUp(num, den)); }
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
};

// 113 / slope x (adjusted - rating - PCC) in tenths; a nine takes half the PCC.
inline Exact differential(int adjusted, int ratingTenths, int slope, int pcc, bool nine = false);
// a + b, exactly.
inline Exact sum(const Exact& a, const Exact& b);
// An expected nine-hole differential in thousandths of a stroke, as tenths.
Exact fromThousandths(int64_t thousandths);

// How many of the most recent differentials count and the adjustment in tenths,
// for 3..20 (and more) differentials; used == 0 below 3.
struct TableRow {
    int used = 0;
    int adjustment = 0;
};
inline TableRow fewScoresRow(int differentials);

// The rounded average of `count` differentials summing to `sum` tenths.
inline int averageTenths(int64_t sum, int count);

enum class Cap { None, Soft, Hard };
struct Capped {
    int index = 0;
    Cap cap = Cap::None;
};
// The soft cap (half of a rise above 3.0 over the low index) and the hard cap (at
// most 5.0 above it).
Capped applyCaps(int indexTenths, int lowTenths);

// The reduction (tenths, 0, 10 or 20) for a round whose unrounded differential lies
// 7.0 to 9.9 (10) or 10.0 or more (20) below the index in effect.
int exceptionalReduction(int indexInEffectTenths, const Exact& differential);

// Course handicap = index x slope / 113 + (rating - par), unrounded, as a fraction
// over kCourseDen; a nine uses half the index. withRatingMinusPar false leaves the
// second term out (so does a par of 0, a tee without pars).
struct CourseHandicapInput {
    int indexTenths = 0;
    int slope = 113;
    int ratingTenths = 0;
    int par = 0;
    bool nine = false;
    bool withRatingMinusPar = true;
};
Exact courseHandicapExact(const CourseHandicapInput& in);
int courseHandicap(const CourseHandicapInput& in);
// The playing handicap: the unrounded course handicap x percent / 100, rounded last.
int playingHandicap(const CourseHandicapInput& in, int percent);

// Strokes received on the hole with stroke index `rank` (1 = hardest) among `holes`
// holes for a course handicap; a plus handicap gives strokes back from the easiest
// hole on, as negative strokes.
int strokesOnHole(int rank, int courseHandicap, int holes = 18);
// Net double bogey: par + 2 + strokes received, par + 5 where 4 or more are received;
// par + 5 on every hole for a golfer without an index.
int holeMaximum(int par, int strokes, bool hasIndex);


// ---- the arithmetic of every round, inline: the replay runs it for each of them ----

inline int64_t floorDiv(int64_t num, int64_t den) {
    if (den < 0) num = -num, den = -den;
    // The quotients of a round fit in 32 bits, whose division is several times quicker.
    if (num >= INT32_MIN && num <= INT32_MAX && den <= INT32_MAX) {
        const auto n = static_cast<int32_t>(num), d = static_cast<int32_t>(den);
        int32_t q = n / d;
        if ((n % d != 0) && (n < 0)) --q;
        return q;
    }
    int64_t q = num / den;
    if ((num % den != 0) && (num < 0)) --q;
    return q;
}

inline int64_t roundHalfUp(int64_t num, int64_t den) {
    if (den < 0) num = -num, den = -den;
    return floorDiv(2 * num + den, 2 * den);
}

inline int ratingTenths(double rating) {
    if (!std::isfinite(rating)) return 0;
    return static_cast<int>(std::lround(std::clamp(rating, -999.0, 999.0) * 10.0));
}

inline int usableSlope(int slope) {
    return slope < 55 ? 113 : slope;
}

inline Exact differential(int adjusted, int rating, int slope, int pcc, bool nine) {
    // In hundredths of a stroke so that half a PCC stays whole.
    const int64_t strokes = 100LL * adjusted - 10LL * rating - (nine ? 50LL : 100LL) * pcc;
    return {113 * strokes, 10LL * usableSlope(slope)};
}

inline Exact sum(const Exact& a, const Exact& b) {
    return {a.num * b.den + b.num * a.den, a.den * b.den};
}

inline TableRow fewScoresRow(int n) {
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

inline int averageTenths(int64_t total, int count) {
    return count > 0 ? static_cast<int>(roundHalfUp(total, count)) : 0;
}

} // namespace bw::whs
