/*
 * Turns a replay Result into the sentences that explain a World Handicap System index, and formats
 * tenths for them. WhsExplainSteps gives one of three shapes: no index, the starting index
 * holding, or the full derivation. In the full derivation, roundLine describes each considered
 * round with its PCC, nine handling, reduction and exceptional-score notes. Every figure comes
 * from the Result; only the unrounded average shown beside the rounded one is computed here.
 */
#include "handicap/whs_explain.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "handicap/whs_golfer.h"

#include <algorithm>

namespace bw {

std::string WhsTenthsText(int tenths) {
    // Tenths are divided by ten, so 157 reads "15.7". This negative section keeps a minus sign,
    // unlike WhsIndexText, which shows a plus index.
    return FormatNumber(tenths / 10.0, "0.0;-0.0");
}

namespace {

std::string signedPcc(int pcc) {
    // Zero gets no sign, and a positive PCC gets an explicit '+'.
    return pcc > 0 ? "+" + std::to_string(pcc) : std::to_string(pcc);
}

std::string roundLine(const whs::RoundResult& r, std::string_view dateFormat) {
    // The notes follow in a fixed order: PCC, official nine, estimated nine with its expected
    // value in thousandths shown to two decimals, paired nines, reduction, exceptional score, and
    // whether the round is used.
    std::string line = formatDate(r.date, dateFormat) + "  differential " +
                       WhsTenthsText(r.differential);
    if (r.pcc) line += " (PCC " + signedPcc(r.pcc) + ")";
    if (r.official) line += " (official 18-hole differential of a nine)";
    if (r.estimated)
        line += " (estimated: a nine with the expected " +
                FormatNumber(r.expectedThousandths / 1000.0, "0.00;-0.00") + ")";
    if (r.pairedWith) line += " (two nines)";
    // A reduction names both its amount and r.value(), the round's figure after the reduction.
    if (r.reduction) line += ", reduced by " + WhsTenthsText(r.reduction) + " to " +
                             WhsTenthsText(r.value());
    if (r.exceptional)
        line += ", exceptional: " + WhsTenthsText(r.exceptional) + " below the index in effect";
    if (r.used) line += "  used";
    return line;
}

} // namespace

std::vector<std::string> WhsExplainSteps(const whs::Result& r, int courseHandicap,
                                         std::string_view dateFormat) {
    std::vector<std::string> out;
    // Without an index only the count is told; the three-differential minimum appears in the text
    // and is not checked here.
    if (!r.hasIndex) {
        out.push_back("No Handicap Index: " + std::to_string(r.differentials) +
                      (r.differentials == 1 ? " differential" : " differentials") +
                      ", and an index needs 54 holes (3 differentials).");
        return out;
    }
    // When the starting index holds, no rounds or table row are told, only the index and the
    // course handicap.
    if (r.fromStart) {
        out.push_back("Too few rounds of its own (" + std::to_string(r.differentials) +
                      "): the starting index typed for the golfer holds.");
        out.push_back("Handicap Index: " + WhsIndexText(r.index) + ".");
        out.push_back("Course handicap on the home tee: " + WhsCourseHandicapText(courseHandicap) +
                      ".");
        return out;
    }
    // At most kRecentDifferentials are counted as considered. Reverse iteration lists the rounds
    // newest first, and only rounds marked considered that have a differential appear.
    const int n = std::min(r.differentials, whs::kRecentDifferentials);
    out.push_back(std::to_string(r.differentials) + " differentials in the record; the most recent " +
                  std::to_string(n) + " are considered (newest first):");
    for (auto it = r.rounds.rbegin(); it != r.rounds.rend(); ++it)
        if (it->considered && it->hasDifferential) out.push_back("  " + roundLine(*it, dateFormat));
    std::string table = "With " + std::to_string(n) + " differentials the lowest " +
                        std::to_string(r.row.used) + " count";
    if (r.row.adjustment) table += ", adjusted by " + WhsTenthsText(r.row.adjustment);
    out.push_back(table + ".");
    // usedSum is in tenths. The line shows the total, the exact quotient to three decimals and
    // then r.average as the replay rounded it; for example, a sum of 1234 over 8 reads "123.4 / 8
    // = 15.425".
    out.push_back("Average: " + WhsTenthsText(static_cast<int>(r.usedSum)) + " / " +
                  std::to_string(r.row.used) + " = " +
                  FormatNumber(static_cast<double>(r.usedSum) / 10.0 / r.row.used, "0.000;-0.000") +
                  ", rounded to the nearest tenth: " + WhsTenthsText(r.average) + ".");
    if (r.row.adjustment)
        out.push_back("After the adjustment: " + WhsTenthsText(r.beforeCaps) + ".");
    // The low index and the cap sentence appear only when the replay set a low index.
    if (r.low) {
        std::string low = "Low Handicap Index (lowest of the 365 days before the last round): " +
                          WhsIndexText(*r.low) + ".";
        if (r.cap == whs::Cap::Soft)
            low += " The rise above it is more than 3.0, so half of the excess counts (soft cap).";
        else if (r.cap == whs::Cap::Hard)
            low += " The index may rise at most 5.0 above it (hard cap).";
        out.push_back(low);
    }
    if (r.maximumApplied) out.push_back("The maximum Handicap Index is 54.0.");
    std::string result = "Handicap Index: " + WhsIndexText(r.index) + WhsMark(r);
    // A cap takes precedence: a capped index is marked "(capped)" even when a reduction also
    // counts.
    if (r.cap != whs::Cap::None) result += " (capped)";
    else if (r.reduced) result += " (an exceptional score reduction counts)";
    out.push_back(result + ".");
    out.push_back("Course handicap on the home tee: " + WhsCourseHandicapText(courseHandicap) +
                  ".");
    return out;
}

} // namespace bw
