/*
 * Computes a golfer's value from position-indexed score arrays, where position 1 is the newest.
 * Calculate takes up to NumberOfScoresHandicapBasedOn differentials dated on or before
 * UseScoresPiorAndOnDate (tournament scores only under that custom flag), sorts them lowest first
 * and drops DiscardLowest[n] and DiscardHighest[n]. It averages the rest and applies
 * HandicapPercent. finishStandard then truncates to tenths, caps, marks, applies the tournament
 * reduction and converts to a course handicap at the home slope; finishCustom instead scales and
 * rounds to a handicap. Standard mode overwrites the percent, counts and discard tables at every
 * call, and an optional CalcTrace records each step.
 */
#include "handicap/handicap_class.h"

#include "common/numbers.h"
#include "common/routines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw {

namespace {

// Discarded highest differentials by number of scores looked at, standard methods.
constexpr std::array<uint8_t, 21> kStandardDiscardHighest = {0, 1, 2, 3, 4, 4,  5,  5,  6,  6, 7,
                                                             7, 8, 8, 9, 9, 10, 10, 10, 10, 10};

// One or two places give that many decimals; any other count shows a whole number, as
// customScale's scale of 1 does.
const char* customPattern(int places) {
    if (places == 1) return "#0.0;+0.0";
    if (places == 2) return "#0.00;+0.00";
    return "#0;+0";
}

float customScale(int places) {
    return places == 1 ? 10.0f : places == 2 ? 100.0f : 1.0f;
}

} // namespace

void HandicapClass::setHomeCourseSlope(int slope) {
    // Out of range, including 200 and above, falls back to 113.
    homeCourseSlope_ = static_cast<int16_t>(slope < 55 || slope >= 200 ? 113 : slope);
}

float HandicapClass::ScoreDifferential(uint8_t adjusted, float rating, uint8_t slope) {
    // slope is 8-bit, so only values below 55 need replacing, with 113.
    const float s = slope < 55 ? 113.0f : static_cast<float>(slope);
    // A rating damaged in a file (not a number) counts as unrated, like a rating of 0,
    // so it cannot carry into the stored index.
    if (!std::isfinite(rating)) rating = 0.0f;
    // Example: score 90, rating 72.0, slope 130: 18*113/130 = 15.646, which is 156.46 tenths,
    // rounded half to even to 156, giving 15.6. The 0.0001 is added before the tenths rounding.
    const float d = (static_cast<float>(adjusted) - rating) * 113.0f / s + 0.0001f;
    const float tenths = d * 10.0f;
    return roundHalfEven(tenths) / 10.0f;
}

Date HandicapClass::YearBackDate(Date revision) {
    const DateParts parts = partsFromDate(revision);
    // Built from year, month and day: 29 February of a year without one runs on to 1 March.
    Date d = dateFromParts(parts.year - 1, parts.month, 1);
    return d + (parts.day - 1);
}

void HandicapClass::SortDifferentials(std::vector<float>& values, std::vector<int>& positions,
                                      int n) {
    // Callers rely on values[1..n] and positions[1..n] staying paired after sorting, lowest
    // differential first.
    SortSinglesWithOrder(values, positions, n, 0);
}

// t is the number of tournament scores and diff is the index minus the average of the two lowest.
// The column follows t: 2, 3, 4, 5-9, 10-19, 20-29, 30-39, 40 or more. The row is the first bound
// not below diff. Example: t 3 and diff 5.0 give row 3, column 1, a reduction of 1.9. A diff above
// 13.9 uses row 21.
float HandicapClass::ReductionTable(int t, float diff) {
    // Rows: diff over the bound before up to this bound; the last row is open-ended.
    static constexpr float kUpper[] = {3.9f,  4.4f,  4.9f,  5.4f,  5.9f,  6.4f,  6.9f,
                                       7.4f,  7.9f,  8.4f,  8.9f,  9.4f,  9.9f,  10.4f,
                                       10.9f, 11.4f, 11.9f, 12.4f, 12.9f, 13.4f, 13.9f};
    static constexpr float kTable[22][8] = {
        {0, 0, 0, 0, 0, 0, 0, 0},
        {1.0f, 0, 0, 0, 0, 0, 0, 0},
        {1.8f, 1.0f, 0, 0, 0, 0, 0, 0},
        {2.6f, 1.9f, 1.0f, 0, 0, 0, 0, 0},
        {3.4f, 2.7f, 1.9f, 1.0f, 0, 0, 0, 0},
        {4.1f, 3.5f, 2.8f, 1.9f, 1.0f, 0, 0, 0},
        {4.8f, 4.3f, 3.7f, 2.9f, 2.0f, 1.0f, 0, 0},
        {5.5f, 5.0f, 4.5f, 3.8f, 3.0f, 2.1f, 1.0f, 0},
        {6.2f, 5.7f, 5.3f, 4.7f, 3.9f, 3.1f, 2.2f, 1.0f},
        {6.8f, 6.4f, 6.0f, 5.5f, 4.8f, 4.1f, 3.2f, 2.2f},
        {7.4f, 7.1f, 6.7f, 6.2f, 5.7f, 5.0f, 4.2f, 3.3f},
        {8.1f, 7.8f, 7.4f, 7.0f, 6.5f, 5.9f, 5.2f, 4.4f},
        {8.7f, 8.4f, 8.1f, 7.7f, 7.3f, 6.7f, 6.1f, 5.4f},
        {9.2f, 9.0f, 8.8f, 8.4f, 8.0f, 7.6f, 7.0f, 6.4f},
        {9.8f, 9.5f, 9.4f, 9.1f, 8.7f, 8.3f, 7.8f, 7.2f},
        {10.4f, 10.2f, 10.0f, 9.7f, 9.4f, 9.1f, 8.6f, 8.1f},
        {11.0f, 10.8f, 10.6f, 10.4f, 10.1f, 9.8f, 9.4f, 8.9f},
        {11.5f, 11.4f, 11.2f, 11.0f, 10.7f, 10.5f, 10.1f, 9.7f},
        {12.1f, 11.9f, 11.8f, 11.6f, 11.4f, 11.1f, 10.8f, 10.5f},
        {12.6f, 12.5f, 12.4f, 12.2f, 12.0f, 11.8f, 11.5f, 11.2f},
        {13.2f, 13.1f, 12.9f, 12.8f, 12.6f, 12.4f, 12.2f, 11.9f},
        {13.7f, 13.6f, 13.5f, 13.4f, 13.2f, 13.0f, 12.8f, 12.6f},
    };
    // Fewer than two scores, a diff of 3.9 or less, or a NaN diff all give no reduction.
    if (t < 2 || !(diff > kUpper[0])) return 0.0f;
    int column = t == 2   ? 0
                 : t == 3 ? 1
                 : t == 4 ? 2
                 : t < 10 ? 3
                 : t < 20 ? 4
                 : t < 30 ? 5
                 : t < 40 ? 6
                          : 7;
    int row = 21;
    for (int i = 1; i < 21; ++i) {
        if (diff <= kUpper[i]) {
            row = i;
            break;
        }
    }
    return kTable[row][column];
}

std::string HandicapClass::CourseHandicap(int16_t& courseHandicap, float index, int16_t slope,
                                          uint8_t sex, uint8_t holesMode) {
    const int s = slope < 55 || slope >= 200 ? 113 : slope;
    // Example: index 12.4 at slope 130 gives 14.265, rounded to a course handicap of 14.
    float value = index * static_cast<float>(s) / 113.0f + 0.00001f;
    value = roundHalfEven(value);
    // A stored index read from a damaged file must not overflow the 16-bit result.
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, static_cast<float>(std::numeric_limits<int16_t>::min()),
                       static_cast<float>(std::numeric_limits<int16_t>::max()));
    courseHandicap = static_cast<int16_t>(value);
    // The number is always set, but only sex 0 or 1 gets display text.
    if (sex >= 2) return "";
    const bool nine = holesMode == 9;
    // The mark depends on the index, not the course handicap: men over 36.4 (18.2 on a nine) and
    // ladies over 40.4 (20.2) get L, or NL on a nine.
    const double threshold = sex == 0 ? (nine ? 18.201 : 36.401) : (nine ? 20.201 : 40.401);
    std::string mark;
    if (index > threshold) mark = nine ? "NL" : "L";
    return FormatNumber(courseHandicap, "#0;+0") + mark;
}

// Run on every standard Calculate, so any custom percent, counts or discard values stored for a
// standard golfer are replaced.
void HandicapClass::applyStandardPreset() {
    HandicapPercent = 96;
    NumberOfScoresHandicapBasedOn = 20;
    DiscardLowest.fill(0);
    TruncateHandicap = 0;
    DecimalPlacesforHandicap = 1;
    DiscardHighest.fill(0);
    for (int n = 1; n <= 20; ++n)
        DiscardHighest[n] = kStandardDiscardHighest[n];
}

float HandicapClass::differentialAt(int p) {
    // The corrected slope is written back into Slope, so later readers of the array see 113 too.
    if (Slope[p] < 55) Slope[p] = 113;
    return ScoreDifferential(AdjScore[p], Rating[p], Slope[p]);
}

int HandicapClass::selectConsidered(int count, int wanted, std::vector<float>& values,
                                    std::vector<int>& positions) {
    // The history is newest first, so the eligible scores normally form one run of
    // positions; the work list takes the eligible scores themselves, so a history
    // out of date order cannot bring an unconsidered score into the result.
    int n = 0;
    // Scores after the cutoff are skipped without counting toward wanted; the scan stops once
    // wanted scores are found. Only the considered scores get Differential and ScoreConsidered
    // set.
    for (int p = 1; p <= count && n < wanted; ++p) {
        if (DateScore[p] > UseScoresPiorAndOnDate) continue;
        Differential[p] = differentialAt(p);
        ScoreConsidered[p] = -1;
        ++n;
        values[n] = Differential[p];
        positions[n] = p;
    }
    return n;
}

int HandicapClass::selectTournamentOnly(int count, int wanted, std::vector<float>& values,
                                        std::vector<int>& positions) {
    int n = 0;
    for (int p = 1; p <= count && n < wanted; ++p) {
        // Unlike selectConsidered, this leaves Differential and ScoreConsidered unset for the
        // scores it takes.
        if (!Tournament[p] || DateScore[p] > UseScoresPiorAndOnDate) continue;
        ++n;
        values[n] = differentialAt(p);
        positions[n] = p;
    }
    return n;
}

bool HandicapClass::Calculate(CalcTrace* trace) {
    // The per-score arrays are cleared first, so marks from an earlier call never leak into this
    // one.
    Index = 0;
    HandicapType = " ";
    Differential.fill(0);
    ScoreUsed.fill(0);
    ScoreConsidered.fill(0);

    if (isStandard()) applyStandardPreset();

    const int count = std::clamp<int>(NumberOfScoresGolferHas, 0, kMaxPositions);
    // Capped at kMaxDropRows, so n never goes past that many rows when it indexes the discard
    // tables.
    const int wanted = std::min<int>(NumberOfScoresHandicapBasedOn, kMaxDropRows);
    const bool tournamentOnly = !isStandard() && (CustomSetupFlag & kTournamentOnly);
    if (trace) {
        *trace = CalcTrace{};
        trace->standard = isStandard();
        trace->tournamentOnly = tournamentOnly;
        trace->scoresAvailable = count;
        trace->scoresWanted = wanted;
        trace->asOf = UseScoresPiorAndOnDate;
        trace->percent = HandicapPercent;
        trace->homeSlope = homeCourseSlope_;
    }

    std::vector<float> values(kMaxPositions + 1, 0.0f);
    std::vector<int> positions(kMaxPositions + 1, 0);
    const int n = tournamentOnly ? selectTournamentOnly(count, wanted, values, positions)
                                 : selectConsidered(count, wanted, values, positions);
    // With no score on or before the cutoff date there is nothing to average.
    if (n == 0) return false;

    SortDifferentials(values, positions, n);
    const int low = DiscardLowest[n];
    const int high = DiscardHighest[n];
    if (trace) {
        for (int i = 1; i <= n; ++i)
            trace->considered.push_back({positions[i], DateScore[positions[i]], values[i],
                                         Tournament[positions[i]] != 0, false});
        trace->discardLowest = low;
        trace->discardHighest = high;
    }
    // With the standard table, 1 to 4 scores discard all of them and fail, so at least 5 are
    // needed. Example: 5 scores drop the 4 highest and use 1; 20 scores drop 10 and use 10.
    if (low + high >= n) return false;

    float sum = 0.0f;
    for (int i = low + 1; i <= n - high; ++i) {
        sum += values[i];
        ScoreUsed[positions[i]] = -1;
    }
    // Example: one used differential of 15.6 at 96 percent gives 14.976.
    const float avg =
        sum / static_cast<float>(n - high - low) * static_cast<float>(HandicapPercent) / 100.0f;
    if (trace) {
        trace->usedCount = n - high - low;
        trace->sum = sum;
        trace->average = sum / static_cast<float>(n - high - low);
        trace->percentOfAverage = avg;
    }

    if (isStandard()) {
        finishStandard(avg, trace);
    } else {
        // A tournament-only custom value is always marked R.
        if (tournamentOnly) HandicapType = "R";
        finishCustom(avg, trace);
    }
    if (trace) {
        for (auto& s : trace->considered)
            s.used = ScoreUsed[s.position] != 0;
        trace->calculated = true;
        trace->index = Index;
        trace->handicap = Handicap;
        trace->indexScreen = IndexScreen;
        trace->handicapScreen = HandicapScreen;
        trace->handicapType = HandicapType;
    }
    return true;
}

void HandicapClass::finishStandard(float avg, CalcTrace* trace) {
    const float v = avg * 10.0f;
    // Truncated, not rounded: 14.976 becomes 149.76 tenths, kept as 149, giving 14.9.
    float index = Fix(v) / 10.0f;
    if (trace) trace->truncated = index;

    const bool nine = NumberHolesMode == 9;
    // A nine-hole value is marked N unless the kNoNineHoleMark flag is set.
    if (nine) HandicapType = (CustomSetupFlag & kNoNineHoleMark) ? "" : "N";

    // Any sex other than 0 uses the second ceiling. The cap comes before the L test, so L shows
    // only when the ceiling itself is above the threshold.
    const float ceiling = MaxAllowedIndexorHandicap[GolferSex == 0 ? 0 : 1];
    if (trace) {
        trace->ceiling = ceiling;
        trace->ceilingApplied = index > ceiling;
    }
    if (index > ceiling) index = ceiling;

    const double localThreshold =
        GolferSex == 0 ? (nine ? 18.201 : 36.401) : (nine ? 20.201 : 40.401);
    if (index > localThreshold) HandicapType = nine ? "NL" : "L";

    // The reduction applies only outside nine-hole mode. It scans the whole history, not just the
    // scores averaged above.
    if (!nine)
        index = reduceForTournamentScores(
            index, std::clamp<int>(NumberOfScoresGolferHas, 0, kMaxPositions), trace);

    Index = index;
    IndexScreen = FormatNumber(index, "#0.0;+0.0") + HandicapType;
    int16_t courseHandicap = 0;
    // Only the number is kept; the screen text is rebuilt below with HandicapType, which may by
    // now be R.
    CourseHandicap(courseHandicap, index, homeCourseSlope_, GolferSex,
                   static_cast<uint8_t>(NumberHolesMode));
    Handicap = courseHandicap;
    HandicapScreen = FormatNumber(Handicap, "#0;+0") + HandicapType;
}

float HandicapClass::reduceForTournamentScores(float index, int count, CalcTrace* trace) {
    const Date yearBack = YearBackDate(UseScoresPiorAndOnDate);
    std::vector<float> values(kMaxPositions + 1, 0.0f);
    std::vector<int> positions(kMaxPositions + 1, 0);
    int t = 0;
    for (int p = 1; p <= count; ++p) {
        if (!Tournament[p] || DateScore[p] > UseScoresPiorAndOnDate) continue;
        // Tournament scores older than a year end the scan only once past position 20; among the
        // 20 newest positions, old tournament scores still count.
        if (DateScore[p] < yearBack && p > 20) break;
        ++t;
        values[t] = differentialAt(p);
        positions[t] = p;
    }
    if (trace) trace->tournamentScores = t;
    if (t < 2) return index;

    SortDifferentials(values, positions, t);
    if (trace) {
        for (int i = 1; i <= 2; ++i)
            trace->reductionScores.push_back(
                {positions[i], DateScore[positions[i]], values[i], true, false});
    }
    // Applies only when the index is at least 3.0 above the second-lowest tournament differential.
    // Example: index 14.9 with lowest two 9.0 and 10.5 passes (4.4), with average 9.75 and diff
    // 5.15. With t 3 this gives 1.9, and 13.0 is returned.
    if (!(index - values[2] >= 3.0f)) return index;
    const float average = (values[1] + values[2]) / 2.0f;
    const float diff = roundHalfEven((index - average) * 100.0f) / 100.0f;
    const float r = ReductionTable(t, diff);
    if (trace) {
        trace->lowestTwoAverage = average;
        trace->reductionDifference = diff;
        trace->reduction = r;
    }
    if (!(r >= 1.0f)) return index;

    HandicapType = "R";
    // Once reduced, the used marks show only the two lowest tournament scores, not the averaged
    // ones.
    ScoreUsed.fill(0);
    ScoreUsed[positions[1]] = -1;
    ScoreUsed[positions[2]] = -1;
    if (trace) {
        trace->reduced = true;
        for (auto& s : trace->reductionScores)
            s.used = true;
    }
    return roundHalfEven((index - r) * 10.0f) / 10.0f;
}

void HandicapClass::finishCustom(float avg, CalcTrace* trace) {
    float value = avg;
    // Scaled to the home slope unless kNoHomeSlope is set; at slope 113 the value is unchanged
    // apart from the tiny bias.
    if (!(CustomSetupFlag & kNoHomeSlope))
        value = avg * static_cast<float>(homeCourseSlope_) / 113.0f + 0.00001f;

    // A place count above 2 means whole numbers, matching customScale and customPattern.
    const int places = DecimalPlacesforHandicap <= 2 ? DecimalPlacesforHandicap : 0;
    const float scale = customScale(places);
    const float v = value * scale;
    // Example: 14.976 at one place is 149.76 tenths; rounding 149.77 half to even gives 150, so
    // 15.0. Truncation would give 14.9.
    const float r = TruncateHandicap ? Fix(v) : roundHalfEven(v + 0.01f);
    float handicap = r / scale;
    const float maximum = MaxAllowedIndexorHandicap[GolferSex == 0 ? 0 : 1];
    if (trace) {
        trace->homeSlopeApplied = !(CustomSetupFlag & kNoHomeSlope);
        trace->beforeRounding = value;
        trace->places = places;
        trace->truncate = TruncateHandicap != 0;
        trace->rounded = handicap;
        trace->ceiling = maximum;
        trace->ceilingApplied = handicap > maximum;
    }
    if (handicap > maximum) handicap = maximum;

    // A custom calculation produces no index, so Index and IndexScreen are cleared and only the
    // handicap carries the result.
    Index = 0;
    IndexScreen = "";
    Handicap = handicap;
    HandicapScreen = FormatNumber(handicap, customPattern(places)) + HandicapType;
}

} // namespace bw
