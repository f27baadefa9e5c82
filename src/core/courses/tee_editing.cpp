/*
 * Turns the tee editor's values into stored course data. loadTeeEdit copies one tee out of a
 * CourseRecord into a TeeEdit, the window's helpers and checkTee work on that edit in place, and
 * saveTee writes it back with freshly summed totals. A holes-mode string picks the holes that
 * count: "9F" means 1-9, "9B" means 10-18, and any other string means all 18. checkTee stops at
 * the first failing check, but it may already have changed the edit by then (a lent rating, a
 * slope reset to 113). When all checks pass it fills in the stroke order and the back-nine slot
 * copy, which saveTee then stores as they stand.
 */
#include "courses/tee_editing.h"

#include "common/text.h"

#include <algorithm>
#include <climits>
#include <string>

namespace bw {
namespace {

// Inclusive, 1-based hole numbers; the defaults cover the whole course.
struct HoleRange {
    int first = 1, last = 18;
};

// "18", an empty string or any unexpected text all give the full 1..18 range, so a wrong mode
// never narrows the checks.
HoleRange rangeOf(std::string_view mode) {
    if (mode == "9F") return {1, 9};
    if (mode == "9B") return {10, 18};
    return {1, 18};
}

// Clamps before narrowing, so an out-of-range editor value saturates instead of wrapping: 40000 is
// stored as 32767 and -40000 as -32768.
int16_t toI16(int v) {
    return static_cast<int16_t>(std::clamp(v, INT16_MIN, INT16_MAX));
}

std::string handicapMessage(int hole) {
    return "Handicap Holes must be entered. Handicap hole numbers are between 1 and 18.  Each "
           "hole must have a different number.  Handicap hole #" +
           std::to_string(hole) + " is a repeat number or zero.";
}

// The first hole of the range whose handicap is outside 1..18 or repeats an earlier one;
// 0 when all are sound or the range's first hole has no handicap (handicaps optional).
int badHandicapHole(const std::array<int, 18>& handicap, HoleRange r) {
    // Only the range's first hole is tested for zero. If it is 0, the whole range passes even when
    // later holes are filled in. If it is set, a later 0 fails the v < 1 test.
    if (handicap[static_cast<size_t>(r.first - 1)] == 0) return 0;
    // Indexed by handicap value; only 1..18 are ever read or set here.
    std::array<bool, 20> seen{};
    for (int h = r.first; h <= r.last; ++h) {
        // Values above 18 become 19 and fail the range test; because of short-circuiting, seen is
        // read only for 1..18. Example: front-nine handicaps 5,3,7,3,... return hole 4, the first
        // hole that repeats an earlier value.
        int v = std::min(handicap[static_cast<size_t>(h - 1)], 19);
        if (v < 1 || v > 18 || seen[static_cast<size_t>(v)]) return h;
        seen[static_cast<size_t>(v)] = true;
    }
    return 0;
}

} // namespace

// All 18 slots are read whatever the mode, and "Activate Tee" starts ticked whatever is stored.
// nameOnEntry keeps the trimmed stored name so teeRenameQuestion can later tell whether it
// changed.
TeeEdit loadTeeEdit(const CourseRecord& c, int tee) {
    TeeEdit e;
    e.active = true;
    e.name = trim(c.teeName(tee));
    e.nameOnEntry = e.name;
    e.abbrev = toUpper(trim(c.teeAbbrev(tee)));
    e.menRating = c.rating(tee, 0);
    e.ladiesRating = c.rating(tee, 1);
    e.menSlope = c.slope(tee, 0);
    e.ladiesSlope = c.slope(tee, 1);
    for (int h = 1; h <= 18; ++h) {
        size_t i = static_cast<size_t>(h - 1);
        e.yardage[i] = c.yardage(tee, h);
        e.par[i] = c.par(tee, h);
        e.handicap[i] = c.holeHandicap(tee, h);
        e.strokeOrder[i] = c.strokeOrder(tee, h);
    }
    return e;
}

// 9 gives the front nine and -9 the back nine; 18, 0 or any other count gives "18".
std::string teeHolesMode(int courseHoles) {
    if (courseHoles == 9) return "9F";
    if (courseHoles == -9) return "9B";
    return "18";
}

// Holes 1-9 feed the out sums and 10-18 the in sums. So "9F" leaves in at 0 and "9B" leaves out at
// 0. Example: "9B" with every par 4 gives parIn 36, parOut 0, parTotal 36.
TeeTotals teeTotals(const TeeEdit& e, std::string_view mode) {
    TeeTotals t;
    HoleRange r = rangeOf(mode);
    for (int h = r.first; h <= r.last; ++h) {
        size_t i = static_cast<size_t>(h - 1);
        (h <= 9 ? t.yardOut : t.yardIn) += e.yardage[i];
        (h <= 9 ? t.parOut : t.parIn) += e.par[i];
    }
    t.yardTotal = t.yardOut + t.yardIn;
    t.parTotal = t.parOut + t.parIn;
    return t;
}

void completeTeeName(TeeEdit& e) {
    // The cut counts bytes before trimming, so leading blanks use up part of the seven: "
    // Champion" becomes "  Champ", whose trimmed first letter "C" fills a blank abbreviation.
    // e.name itself is left untrimmed.
    if (e.name.size() > 7) e.name.resize(7);
    std::string name = trim(e.name);
    if (trim(e.abbrev).empty() && !name.empty()) e.abbrev = name.substr(0, 1);
}

std::string teeRenameQuestion(std::string_view nameOnEntry, std::string_view newName) {
    std::string before = trim(nameOnEntry), after = trim(newName);
    // "NoName" is what saveTee stores for a blank name, so naming such a tee asks nothing. A
    // change of case only ("Blue" to "BLUE") asks nothing either; "Blue" to "Gold" asks.
    if (before == "NoName" || toUpper(before) == toUpper(after)) return "";
    return "Type YES if you want to change the name of this tee from " + before + " to " + after +
           ".";
}

// Bounds are inclusive: 18 holes with 90.0 passes and 90.5 fails; 9 holes with 45.0 passes. Any
// hole count other than 9 or 18 always passes. Sex 1 gets the ladies' advice line and every other
// value gets the men's.
std::string ratingProblem(float rating, int holes, int sex) {
    std::string range;
    if (holes == 18) {
        if (rating >= 45.0f && rating <= 90.0f) return "";
        range = "18 hole Rating is usually between 45 and 90";
    } else if (holes == 9) {
        if (rating >= 25.0f && rating <= 45.0f) return "";
        range = "9 hole Rating is usually between 25 and 45";
    } else {
        return "";
    }
    std::string who = sex == 1
                          ? "If ladies do not have a rating for this tee, enter the men's rating."
                          : "If men do not have a rating for this tee, enter the ladies' rating.";
    return range + "\n" + who + "\n\nIf your course is not rated enter par.";
}

std::string slopeProblem(int slope) {
    // Inclusive: 199 passes and 200 fails.
    if (slope >= 55 && slope <= 199) return "";
    return "Slope must be between 55 and 199\nIf your course is not sloped type in 113.";
}

// Works like a selection sort over labels. Each label takes the untaken hole in range with the
// smallest handicap that is at least the last one taken and below 19; the strict less-than lets
// the lowest-numbered hole win ties. Negative handicaps are never taken, because previous starts
// at 0. Example "9F" with handicaps 5,1,9,3,...: label 1 is hole 2 and label 2 is hole 4. Labels
// past the range size stay 0, and for "9B" the labels hold hole numbers 10-18.
std::array<int, 18> computeStrokeOrder(const std::array<int, 18>& handicap, std::string_view mode) {
    std::array<int, 18> order{};
    std::array<bool, 18> taken{};
    HoleRange r = rangeOf(mode);
    int previous = 0;
    for (int k = 1; k <= r.last - r.first + 1; ++k) {
        int best = 0;
        for (int h = r.first; h <= r.last; ++h) {
            size_t i = static_cast<size_t>(h - 1);
            int v = handicap[i];
            if (taken[i] || v < previous || v >= 19) continue;
            if (best == 0 || v < handicap[static_cast<size_t>(best - 1)]) best = h;
        }
        // Nothing changed when no hole qualified, so every later label also finds nothing and
        // stays 0.
        if (best == 0) continue;
        taken[static_cast<size_t>(best - 1)] = true;
        previous = handicap[static_cast<size_t>(best - 1)];
        order[static_cast<size_t>(k - 1)] = best;
    }
    return order;
}

TeeCheck checkTee(TeeEdit& e, std::string_view mode, const TeeCheckOptions& options) {
    TeeCheck res;
    if (!e.active) return res;
    // The order of checks is the order the window reports them: name, ratings, slopes, handicaps.
    if (trim(e.name).empty() || trim(e.abbrev).empty()) {
        res.kind = TeeCheck::NameRequired;
        res.message = {CourseTexts::TeeNameRequiredTitle, CourseTexts::TeeNameRequired};
        return res;
    }
    // One rated sex lends its rating and slope to the other.
    if (e.menRating > 0 && !(e.ladiesRating > 0)) {
        e.ladiesRating = e.menRating;
        e.ladiesSlope = e.menSlope;
    } else if (e.ladiesRating > 0 && !(e.menRating > 0)) {
        e.menRating = e.ladiesRating;
        e.menSlope = e.ladiesSlope;
    }
    // Any mode other than the two nine modes is judged by the 18-hole rating range.
    int holes = mode == "9F" || mode == "9B" ? 9 : 18;
    // A kept rating skips only its own rating test; that sex's slope is still tested below.
    const bool keep[2] = {options.keepMenRating, options.keepLadiesRating};
    // Read after the lending step, so a sex given the other's rating is tested on the lent value.
    const float ratings[2] = {e.menRating, e.ladiesRating};
    for (int sex = 0; sex < 2; ++sex) {
        if (keep[sex]) continue;
        std::string p = ratingProblem(ratings[sex], holes, sex);
        if (!p.empty()) {
            res.kind = TeeCheck::RatingUnusual;
            res.sex = sex;
            res.message = {CourseTexts::RatingTitle, p};
            return res;
        }
    }
    // Pointers let a failing slope be reset to 113 inside the edit itself, so the box shows 113
    // when the window returns.
    int* slopes[2] = {&e.menSlope, &e.ladiesSlope};
    for (int sex = 0; sex < 2; ++sex) {
        std::string p = slopeProblem(*slopes[sex]);
        if (!p.empty()) {
            *slopes[sex] = 113;
            res.kind = TeeCheck::SlopeInvalid;
            res.sex = sex;
            res.message = {CourseTexts::SlopeTitle, p};
            return res;
        }
    }
    HoleRange r = rangeOf(mode);
    // Handicaps are checked only over the mode's holes, so a back-nine tee ignores slots 1-9.
    if (int bad = badHandicapHole(e.handicap, r); bad != 0) {
        res.kind = TeeCheck::HandicapInvalid;
        res.hole = bad;
        res.message = {CourseTexts::HandicapTitle, handicapMessage(bad)};
        return res;
    }
    // Computed from the full 18 slots before the back-nine copy, so for "9B" the labels first name
    // holes 10-18.
    e.strokeOrder = computeStrokeOrder(e.handicap, mode);
    // Slots 10-18 keep their values, so after this both halves hold the back nine.
    if (mode == "9B") {
        // A back-nine tee keeps its nine holes in slots 1..9 as well.
        for (size_t i = 0; i < 9; ++i) {
            e.yardage[i] = e.yardage[i + 9];
            e.par[i] = e.par[i + 9];
            e.handicap[i] = e.handicap[i + 9];
            // A nine has labels 1..9 only, holding hole numbers 10..18; subtracting 9 maps them to
            // slots 1..9 (hole 14 becomes 5). Zero labels stay 0.
            if (e.strokeOrder[i] > 9) e.strokeOrder[i] -= 9;
        }
    }
    return res;
}

// All 18 slots are written, each clamped to 16 bits, and an inactive tee is still stored with its
// values. Totals are summed again from the edit; for "9B" only slots 10-18 count, so yardOut and
// parOut are stored as 0.
void saveTee(CourseRecord& c, int tee, const TeeEdit& e, std::string_view mode) {
    c.setTeeActive(tee, e.active ? 1 : 0);
    c.setRating(tee, 0, e.menRating);
    c.setRating(tee, 1, e.ladiesRating);
    c.setSlope(tee, 0, toI16(e.menSlope));
    c.setSlope(tee, 1, toI16(e.ladiesSlope));
    std::string name = trim(e.name);
    // The placeholder name is the one teeRenameQuestion later treats as needing no question.
    if (name.empty()) {
        c.setTeeName(tee, "NoName");
        c.setTeeAbbrev(tee, "N");
    } else {
        c.setTeeName(tee, name);
        c.setTeeAbbrev(tee, toUpper(trim(e.abbrev)));
    }
    for (int h = 1; h <= 18; ++h) {
        size_t i = static_cast<size_t>(h - 1);
        c.setYardage(tee, h, toI16(e.yardage[i]));
        c.setPar(tee, h, toI16(e.par[i]));
        c.setHoleHandicap(tee, h, toI16(e.handicap[i]));
        c.setStrokeOrder(tee, h, toI16(e.strokeOrder[i]));
    }
    TeeTotals t = teeTotals(e, mode);
    c.setTotals(tee, toI16(t.yardOut), toI16(t.yardIn), toI16(t.yardTotal), toI16(t.parOut),
                toI16(t.parIn), toI16(t.parTotal));
}

} // namespace bw
