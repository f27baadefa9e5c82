// The World Handicap System's arithmetic, in whole tenths so that averages and
// roundings are exact: differentials, the table for fewer than 20 scores, the soft
// and hard caps, exceptional score reductions, course and playing handicaps and the
// net double bogey hole maximum. Halves round toward +infinity everywhere.
#pragma once
#include <cstdint>
#include <optional>

namespace bw::whs {

constexpr int kMaxIndexTenths = 540;   // 54.0 for every golfer
constexpr int kRecentDifferentials = 20;
constexpr int kMinPcc = -1, kMaxPcc = 3;

// Floor division and a quotient rounded to the nearest whole number, halves up.
int64_t floorDiv(int64_t num, int64_t den);
int64_t roundHalfUp(int64_t num, int64_t den);

// A rating as whole tenths (71.3f -> 713); not a finite number reads as 0.
int ratingTenths(double rating);
// A slope below 55 reads as 113, as in the older methods.
int usableSlope(int slope);

// An unrounded differential in tenths: num / den.
struct Exact {
    int64_t num = 0;
    int64_t den = 1;
    int rounded() const { return static_cast<int>(roundHalfUp(num, den)); }
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
};

// 113 / slope x (adjusted - rating - PCC) in tenths; a nine takes half the PCC.
Exact differential(int adjusted, int ratingTenths, int slope, int pcc, bool nine = false);
// a + b, exactly.
Exact sum(const Exact& a, const Exact& b);
// An expected nine-hole differential in thousandths of a stroke, as tenths.
Exact fromThousandths(int64_t thousandths);

// How many of the most recent differentials count and the adjustment in tenths,
// for 3..20 (and more) differentials; used == 0 below 3.
struct TableRow {
    int used = 0;
    int adjustment = 0;
};
TableRow fewScoresRow(int differentials);

// The rounded average of `count` differentials summing to `sum` tenths.
int averageTenths(int64_t sum, int count);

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

} // namespace bw::whs
