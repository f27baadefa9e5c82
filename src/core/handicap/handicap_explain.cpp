/*
 * Turns one calculation's trace into explanation lines. ExplainSteps writes the scores on file and
 * those looked at, stops early when none was looked at or when no value came out, then adds the
 * used count, sum, average and percentage. It hands the rest to standardSteps or customSteps by
 * the trace's standard flag, and ends with a line for the result's mark. The small helpers give
 * numbers a fixed count of decimals and choose singular or plural words.
 */
#include "handicap/handicap_explain.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/text.h"

namespace bw {

namespace {

// The "#0.0" pattern keeps a leading zero, so 0.46 shows as "0.5" and not ".5"; every differential
// text goes through here.
std::string tenths(float v) {
    return FormatNumber(v, "#0.0");
}

std::string hundredths(float v) {
    return FormatNumber(v, "#0.00");
}

// Only exactly 1 takes the singular word, so 0 reads "0 scores" and -1 reads "-1 scores".
std::string count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Takes the trimmed mark; an empty or unknown mark returns "", and ExplainSteps then writes no
// Mark line.
std::string markMeaning(const std::string& mark, bool standard) {
    if (mark == "L") return "L: above the limit for local play.";
    if (mark == "N") return "N: from nine-hole scores.";
    if (mark == "NL") return "NL: from nine-hole scores, above the limit for local play.";
    if (mark == "R")
        return standard ? "R: reduced for exceptional tournament scores."
                        : "R: from tournament scores only.";
    return "";
}

void standardSteps(const CalcTrace& t, std::vector<std::string>& out) {
    out.push_back("Cut (not rounded) to tenths: " + tenths(t.truncated) + ".");
    if (t.ceilingApplied)
        out.push_back("That is above the ceiling of " + tenths(t.ceiling) + ", so the index is " +
                      tenths(t.ceiling) + ".");
    // Reduction lines appear only when the trace holds exactly two tournament differentials; with
    // fewer the explanation goes straight to the result.
    if (t.reductionScores.size() == 2) {
        const std::string lowest = DifferentialText(t.reductionScores[0].differential) + " and " +
                                   DifferentialText(t.reductionScores[1].differential);
        // All three figures at zero are read as no reduction worked out, so one "no reduction"
        // line replaces the average and table lines.
        if (t.lowestTwoAverage == 0 && t.reductionDifference == 0 && t.reduction == 0) {
            out.push_back("The two lowest of " +
                          count(t.tournamentScores, "tournament score", "tournament scores") +
                          " (" + lowest +
                          ") are not both 3.0 or more below the index: no reduction.");
        } else {
            out.push_back("The two lowest of " +
                          count(t.tournamentScores, "tournament score", "tournament scores") +
                          " (" + lowest + ") average " + hundredths(t.lowestTwoAverage) +
                          ", which is " + hundredths(t.reductionDifference) +
                          " below the index; the reduction table gives " + tenths(t.reduction) +
                          ".");
            // With reduced false the table value was computed but not applied, and the text gives
            // that as below 1.0.
            out.push_back(t.reduced
                              ? "The index is reduced by " + tenths(t.reduction) + " to " +
                                    tenths(t.index) + "; only those two scores are marked as used."
                              : "A reduction below 1.0 is not made.");
        }
    }
    // trim drops any spaces around the stored texts, so padding does not show inside the sentence.
    out.push_back("Handicap index: " + trim(t.indexScreen) + ".");
    out.push_back("Course handicap on the home course (slope " + std::to_string(t.homeSlope) +
                  "): " + trim(t.handicapScreen) + ".");
}

void customSteps(const CalcTrace& t, std::vector<std::string>& out) {
    if (t.homeSlopeApplied)
        out.push_back("Times the home course slope " + std::to_string(t.homeSlope) +
                      " / 113: " + hundredths(t.beforeRounding) + ".");
    const std::string places = count(t.places, "decimal place", "decimal places");
    // The format follows places: 2 gives "#0.00", 1 gives "#0.0", and any other count, 0 included,
    // gives a whole number.
    out.push_back((t.truncate ? "Cut (not rounded) to " : "Rounded to ") + places + ": " +
                  FormatNumber(t.rounded, t.places == 2   ? "#0.00"
                                          : t.places == 1 ? "#0.0"
                                                          : "#0") +
                  ".");
    if (t.ceilingApplied)
        out.push_back("That is above the most allowed, " + tenths(t.ceiling) +
                      ", so the handicap is " + tenths(t.ceiling) + ".");
    out.push_back("Handicap: " + trim(t.handicapScreen) + ".");
}

} // namespace

std::string DifferentialText(float differential) {
    return tenths(differential);
}

std::vector<std::string> ExplainSteps(const CalcTrace& t, std::string_view dateFormat) {
    std::vector<std::string> out;
    const int n = static_cast<int>(t.considered.size());
    out.push_back(count(t.scoresAvailable, "score", "scores") + " on file; " +
                  (t.tournamentOnly ? "only tournament scores " : "scores ") +
                  "played on or before " + formatDate(t.asOf, dateFormat) +
                  " are looked at, the most recent " + std::to_string(t.scoresWanted) +
                  " at most.");
    // With nothing considered there is nothing to set aside or average, so only the first two
    // lines are returned.
    if (n == 0) {
        out.push_back("No score can be looked at, so there is no value.");
        return out;
    }
    std::string aside;
    // For example, lowest 2 and highest 1 give "the lowest 2 and the highest 1", while highest 1
    // alone gives "the highest 1".
    if (t.discardLowest > 0) aside = "the lowest " + std::to_string(t.discardLowest);
    if (t.discardHighest > 0)
        aside += (aside.empty() ? "the highest " : " and the highest ") +
                 std::to_string(t.discardHighest);
    out.push_back(count(n, "score is", "scores are") + " looked at. " +
                  (aside.empty() ? std::string("No differential is set aside.")
                                 : "Of their differentials, " + aside + " are set aside."));
    // A trace with scores looked at but not calculated ends after the set-aside line, before any
    // sum or average.
    if (!t.calculated) {
        out.push_back("That sets every score aside: too few scores for a value.");
        return out;
    }
    out.push_back(count(t.usedCount, "differential is", "differentials are") +
                  " used: they add up to " + tenths(t.sum) + ", an average of " +
                  hundredths(t.average) + ".");
    // Three decimals show the figure before the cut or rounding, e.g. 96% of 12.35 gives 11.856.
    out.push_back(std::to_string(t.percent) +
                  "% of the average: " + FormatNumber(t.percentOfAverage, "#0.000") + ".");
    if (t.standard)
        standardSteps(t, out);
    else
        customSteps(t, out);
    const std::string mark = markMeaning(trim(t.handicapType), t.standard);
    if (!mark.empty()) out.push_back("Mark " + mark);
    return out;
}

} // namespace bw
