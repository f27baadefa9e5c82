/*
 * Reads and checks the World Handicap System values that a window or the command line types,
 * stores them into score records, and forms the score list's texts. ApplyWhsScoreFields works on a
 * copy, so a refusal leaves the score untouched. The start-index and start-date helpers build
 * fixed-width stored fields. WhsReplayHistory loads the expected-nine table and replays a golfer's
 * whole history, and WhsRoundsByPosition and WhsScoreColumnTexts map that replay back onto stored
 * score positions.
 */
#include "handicap/whs_fields.h"

#include "common/numbers.h"
#include "common/text.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_pcc.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bw {

BoxReading ReadWhsAllowance(std::string_view text) {
    BoxReading r;
    const std::string t = trim(text);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must use the whole trimmed text; otherwise 100 is taken.
    const bool read = !t.empty() && ec == std::errc() && end == t.data() + t.size();
    int kept = read ? value : 100;
    if (kept < 1) kept = 1;
    if (kept > 100) kept = 100;
    r.value = kept;
    r.text = std::to_string(kept);
    // clamped reports any change from what was typed: "150" gives 100, "0" gives 1, and a blank or
    // "abc" gives 100, all clamped, while "75" stays 75 and is not clamped.
    r.clamped = !read || kept != value;
    return r;
}

namespace {

// A typed differential in tenths, -10.0 .. 80.0; nothing otherwise.
std::optional<double> officialValue(const std::string& typed) {
    // Only signs, digits and points pass to ParseNumber. The result is kept to one decimal, so
    // 15.74 becomes 15.7, and a non-finite value or one outside -10 to 80 is refused.
    if (typed.find_first_not_of("+-0123456789.") != std::string::npos) return std::nullopt;
    const float d = ParseNumber(typed);
    if (!std::isfinite(d) || d < -10.0f || d > 80.0f) return std::nullopt;
    return std::round(static_cast<double>(d) * 10.0) / 10.0;
}

} // namespace

WhsScoreProblem ApplyWhsScoreFields(const RosterHeader& h, const WhsScoreFields& f,
                                    ScoreEntry& score) {
    const bool any = f.pcc || f.nine || f.official;
    // With no field given this returns None before the roster's method is checked, so an empty set
    // is accepted on any roster.
    if (!any) return WhsScoreProblem::None;
    if (!isWhsMethod(h.HandicapMode)) return WhsScoreProblem::NotWhsRoster;
    // All changes go to this copy, and the copy is stored only at the end, so a later refusal
    // leaves the score as it was.
    ScoreEntry work = score;
    if (f.pcc) {
        const auto pcc = ReadPcc(*f.pcc);
        if (!pcc) return WhsScoreProblem::BadPcc;
        work.Pcc = static_cast<int8_t>(*pcc);
    }
    const bool nineRoster = h.NumberHolesMode == 9;
    if (f.nine) {
        // On a nine-hole roster, true is refused and false changes nothing. On an 18-hole roster,
        // false clears both the nine mark and any official differential.
        if (*f.nine) {
            if (nineRoster) return WhsScoreProblem::NineOnNineRoster;
            work.WhsFlags |= ScoreWhsNine;
        } else if (!nineRoster) {
            // An 18-hole score carries no official nine-hole differential.
            work.WhsFlags &= static_cast<uint8_t>(~(ScoreWhsNine | ScoreWhsOfficial));
            work.OfficialDifferential = 0;
        }
    }
    if (f.official) {
        // This check runs after the nine field is applied, so one call can mark a score as a nine
        // and give its official differential.
        if (!(work.WhsFlags & ScoreWhsNine) && !nineRoster)
            return WhsScoreProblem::OfficialWithoutNine;
        const std::string typed = trim(*f.official);
        // A blank official text clears the flag and zeroes the stored value.
        if (typed.empty()) {
            work.WhsFlags &= static_cast<uint8_t>(~ScoreWhsOfficial);
            work.OfficialDifferential = 0;
        } else {
            const auto value = officialValue(typed);
            if (!value) return WhsScoreProblem::BadOfficial;
            work.OfficialDifferential = *value;
            work.WhsFlags |= ScoreWhsOfficial;
        }
    }
    score = work;
    return WhsScoreProblem::None;
}

std::string WhsScoreProblemText(WhsScoreProblem problem) {
    switch (problem) {
    case WhsScoreProblem::None:
        return {};
    case WhsScoreProblem::NotWhsRoster:
        return "PCC, nines and official differentials are kept on World Handicap System "
               "rosters only.";
    case WhsScoreProblem::BadPcc:
        return kPccRangeText;
    case WhsScoreProblem::NineOnNineRoster:
        return "Every score of a nine-hole roster is a nine.";
    case WhsScoreProblem::OfficialWithoutNine:
        return "An official differential is given for a nine-hole score only.";
    case WhsScoreProblem::BadOfficial:
        return "The official differential is a number from -10.0 to 80.0, such as 15.7, or "
               "blank for none.";
    }
    return {};
}

std::string WhsPccText(int pcc) {
    return pcc > 0 ? "+" + std::to_string(pcc) : std::to_string(pcc);
}

std::string WhsOfficialText(const ScoreEntry& score) {
    if (!(score.WhsFlags & ScoreWhsOfficial)) return {};
    return FormatNumber(score.OfficialDifferential, "0.0;-0.0");
}

std::optional<std::string> WhsStartIndexField(std::string_view typed) {
    const std::string t = trim(typed);
    // A blank gives six spaces, the cleared field.
    if (t.empty()) return std::string(6, ' ');
    const auto tenths = WhsIndexTenths(t);
    if (!tenths) return std::nullopt;
    const std::string text = WhsIndexText(*tenths);
    // The typed text is normalised through tenths, so "-1.2" becomes -12 and then "+1.2", stored
    // right-aligned as "  +1.2".
    return std::string(6 - std::min<size_t>(6, text.size()), ' ') + text;
}

std::string WhsStartDateField(Date date) {
    // A Date of 0 means no date; any other date keeps the first eight characters of its
    // YYYYMMDDHHMMSS form.
    if (!date) return std::string(8, ' ');
    return formatDate(date, "YYYYMMDDHHMMSS").substr(0, 8);
}

std::optional<whs::Result> WhsReplayHistory(const std::string& appFolder, const RosterHeader& h,
                                            const GolferRecord& g, const ScoreHistory& scores,
                                            std::string& error) {
    // load refuses only a bad line, since a missing file loads as the built-in approximation; so
    // only a bad line makes this fail, with error set by load.
    auto table = whs::ExpectedNine::load(appFolder + whs::kExpectedNineFile, error);
    if (!table) return std::nullopt;
    // Every stored score is replayed, with a fixed as-of date rather than the current day.
    return whs::replay(WhsInput(h, g, scores, g.scoreCount(), dateFromParts(2079, 12, 31)), *table);
}

std::vector<const whs::RoundResult*> WhsRoundsByPosition(const whs::Result& result, int count) {
    // There are count + 1 slots so a position indexes the vector directly. Positions outside
    // 1..count are ignored, and a negative count leaves only the unused slot 0.
    std::vector<const whs::RoundResult*> rounds(static_cast<size_t>(std::max(count, 0)) + 1,
                                                nullptr);
    for (const whs::RoundResult& r : result.rounds)
        if (r.position >= 1 && r.position <= count) rounds[static_cast<size_t>(r.position)] = &r;
    return rounds;
}

WhsScoreColumns WhsScoreColumnTexts(const ScoreEntry& score, const whs::RoundResult* round) {
    WhsScoreColumns c;
    // With no round, or a round without a differential, the column reads "wait".
    c.differential = round && round->hasDifferential
                         ? FormatNumber(round->differential / 10.0, "0.0;-0.0")
                         : std::string("wait");
    c.pcc = score.Pcc ? WhsPccText(score.Pcc) : std::string();
    // The reduction is shown negated, so 10 tenths reads "-1.0".
    if (round && round->reduction) c.reduction = FormatNumber(-round->reduction / 10.0, "0.0;-0.0");
    // Official outranks estimated, which outranks a plain nine; an 18-hole round gets no mark.
    if (round && round->official)
        c.nineMark = "O";
    else if (round && round->estimated)
        c.nineMark = "E";
    else if (round && round->nine)
        c.nineMark = "9";
    return c;
}

} // namespace bw
