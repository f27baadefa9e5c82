/*
 * Converts the roster's stored golfer and score records into replay input, and turns replay
 * results into the marks and texts the program stores or shows. WhsIndexTenths and WhsStoredDate
 * accept fixed-width fields padded with blanks or zero bytes. WhsInput fills a GolferInput that a
 * caller may reuse from golfer to golfer, and WhsCourseHandicap gathers a tee's slope, rating and
 * par for whs::courseHandicap.
 */
#include "handicap/whs_golfer.h"

#include "common/numbers.h"
#include "common/text.h"

#include <cmath>

namespace bw {

int WhsAllowancePercent(const RosterHeader& h) {
    // Values outside 1..200, including the cleared 0, read as 100.
    return h.WhsAllowance > 0 && h.WhsAllowance <= 200 ? h.WhsAllowance : 100;
}

std::optional<int> WhsIndexTenths(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\0') t += c; // a cleared field holds blanks or zero bytes
    if (t.empty()) return std::nullopt;
    bool plus = false;
    // Either sign marks a plus index, so "+1.2" and "-1.2" both give -12 tenths.
    if (t[0] == '+' || t[0] == '-') {
        plus = true;
        t.erase(0, 1);
    }
    int whole = 0, tenth = 0, digits = 0, decimals = 0;
    bool point = false;
    for (char c : t) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                // At most two whole digits and one decimal are allowed, so "12.34" and "123" are
                // refused, while "5." reads 50 and ".5" reads 5.
                if (++decimals > 1) return std::nullopt;
                tenth = c - '0';
            } else {
                if (++digits > 2) return std::nullopt;
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 && decimals == 0) return std::nullopt;
    const int v = (whole * 10 + tenth) * (plus ? -1 : 1);
    if (v < -100 || v > whs::kMaxIndexTenths) return std::nullopt;
    return v;
}

std::string WhsIndexText(int tenths) {
    return FormatNumber(tenths / 10.0, "#0.0;+0.0");
}

std::optional<Date> WhsStoredDate(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\0') t += c;
    if (t.size() != 8) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    // stoi cannot fail here, because all eight characters were checked to be digits.
    const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(4, 2)),
              d = std::stoi(t.substr(6, 2));
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    // The round trip through dateFromParts and partsFromDate refuses days that do not exist, such
    // as a 31st in a 30-day month.
    const Date date = dateFromParts(y, m, d);
    const DateParts back = partsFromDate(date);
    if (back.year != y || back.month != m || back.day != d) return std::nullopt;
    return date;
}

whs::GolferInput WhsInput(const RosterHeader& h, const GolferRecord& g, const ScoreHistory& scores,
                          int count, Date asOf) {
    whs::GolferInput in;
    WhsInput(h, g, scores, count, asOf, in);
    return in;
}

void WhsInput(const RosterHeader& h, const GolferRecord& g, const ScoreHistory& scores, int count,
              Date asOf, whs::GolferInput& in) {
    // Every field is reset because `in` may still hold the previous golfer.
    in.rounds.clear(); // keeps its room for the next golfer
    in.asOf = asOf;
    in.startIndexTenths.reset();
    in.startDate = 0;
    const auto start = WhsIndexTenths(g.WhsStartIndex);
    const auto startDate = WhsStoredDate(g.WhsStartDate);
    // The starting index counts only when both it and its date read; otherwise neither is set.
    if (start && startDate) {
        in.startIndexTenths = start;
        in.startDate = *startDate;
    }
    const bool nineRoster = h.NumberHolesMode == 9;
    in.rounds.reserve(static_cast<size_t>(count));
    for (int p = 1; p <= count; ++p) {
        const ScoreEntry& e = scores.at(p);
        whs::RoundInput& r = in.rounds.emplace_back(); // filled in place: no copy of the optional
        r.position = p;
        r.date = e.ScoreDate;
        r.adjusted = e.AdjustedScore;
        r.rating = e.Rating;
        r.slope = e.Slope;
        r.pcc = e.Pcc;
        // Every score on a nine-hole roster is a nine; on an 18-hole roster only flagged scores
        // are.
        r.nine = nineRoster || (e.WhsFlags & ScoreWhsNine);
        // The official differential is used only when it is flagged, finite and below 1000 in
        // size, and it is rounded to tenths, so 15.7 becomes 157.
        if ((e.WhsFlags & ScoreWhsOfficial) && std::isfinite(e.OfficialDifferential) &&
            std::fabs(e.OfficialDifferential) < 1000)
            r.officialTenths = static_cast<int>(std::lround(e.OfficialDifferential * 10));
    }
}

std::string WhsMark(const whs::Result& r) {
    // A hard cap outranks a soft cap, which outranks a reduction.
    if (r.cap == whs::Cap::Hard) return "H";
    if (r.cap == whs::Cap::Soft) return "S";
    if (r.reduced) return "R";
    return "";
}

int WhsCourseHandicap(const RosterHeader& h, const CourseRecord& course, int tee, int sex,
                      int indexTenths) {
    whs::CourseHandicapInput in;
    in.indexTenths = indexTenths;
    in.slope = course.slope(tee, sex);
    in.ratingTenths = whs::ratingTenths(course.rating(tee, sex));
    in.par = course.parTotal(tee);
    // CourseHoles of 9 or -9 marks a nine-hole course; 0 falls back to the roster's hole count.
    in.nine = course.CourseHoles == 9 || course.CourseHoles == -9 ||
              (course.CourseHoles == 0 && h.NumberHolesMode == 9);
    // The rating-minus-par term is included unless the roster's option bit is set.
    in.withRatingMinusPar = !(h.WhsOptions & kWhsNoRatingMinusPar);
    return whs::courseHandicap(in);
}

std::string WhsCourseHandicapText(int ch) {
    return FormatNumber(ch, "#0;+0");
}

} // namespace bw
