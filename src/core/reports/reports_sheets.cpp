// Reports 2 and 4: the group handicap sheet and the individual handicap sheet.
#include "common/numbers.h"
#include "common/text.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_golfer.h"
#include "handicap/whs_rules.h"
#include "reports/report_routines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace bw {

using namespace reportkit;

namespace {

// 5 gives " 5", 0 gives " 0" and -3 gives "-3", so signed numbers line up.
std::string leadingSpaceNumber(int n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

// The playing handicap for a slope on a World Handicap System roster, from the index as
// the grid shows it ("12.3S", "+1.2 "); the sheet's extra tees have a slope but no rating
// or par, so (rating - par) is left out. Blank without an index.
std::string whsSlopeHandicap(const RosterHeader& h, std::string indexText, int slope) {
    // "12.3S" becomes "12.3". A trailing space is gone after trim, so "+1.2 " becomes "+1.2".
    indexText = trim(indexText);
    if (!indexText.empty() && std::isalpha(static_cast<unsigned char>(indexText.back())))
        indexText.pop_back();
    const std::optional<int> tenths = WhsIndexTenths(indexText);
    if (!tenths) return "";
    whs::CourseHandicapInput in;
    in.indexTenths = *tenths;
    in.slope = slope;
    in.withRatingMinusPar = false;
    return WhsCourseHandicapText(whs::playingHandicap(in, WhsAllowancePercent(h)));
}

} // namespace

// Report 2 writes one line per golfer. After it come up to N scores, dates or courses, laid out
// across the line width, and page 1 gets a legend when rounds are shown.
void runGroupHandicapSheet(ReportEngine& x) {
    x.ReportXControl(2);
    ReportSetupRecord& setup = x.setup();
    const RosterHeader& h = x.header();
    // Option 10 is the number of scores per golfer, kept between 0 and 75.
    const int N = std::clamp<int>(x.entry().option(10), 0, 75);
    const bool id = option(x, 0), home = option(x, 1), hcp = option(x, 2), phone = option(x, 3),
               group = option(x, 4), rounds = option(x, 5), scoresOn = option(x, 7),
               datesOn = option(x, 8), coursesOn = option(x, 9);
    const bool c2 = setup.hasCourse2(), c3 = setup.hasCourse3();
    const bool dbl = x.entry().doubleSpace();
    const int W = lineWidth(x);
    // f keeps two lines above the last usable line for the HR/SN legend on page 1.
    const int g = hcp ? 10 : 0; // later columns move right when the course handicap is shown
    const int f = rounds ? 2 : 0;
    const bool readScores = scoresOn || datesOn || coursesOn;
    // The later options win: courses over dates over scores. With N = 20, scores alone reserve 2
    // lines in 6-character items, dates 4 lines in 16-character items, and courses 6 lines in
    // 26-character items.
    int itemWidth = 6, reserved = 0;
    if (scoresOn) reserved = N / 10;
    if (datesOn) {
        reserved = N / 5;
        itemWidth = 16;
    }
    if (coursesOn) {
        reserved = N / 3;
        itemWidth = 26;
    }
    if (!readScores) reserved = 0;
    // The reserve above can be short of the item rows (5 scores reserve no line but
    // take one row); a golfer is then also held back when its last item row would
    // pass the page length, or reach the legend lines at the foot.
    const int itemRows = readScores && N > 0 ? ReportXFGetRowy(W, itemWidth, N) : 0;
    const int pageLength = std::min<int>(x.entry().Layout[kPageLength], ReportPage::kLastLine);
    // With rounds shown, items must stay above the legend lines; without them, they only have to
    // stay within the page length.
    const int itemFloor = rounds ? lastUsable(x) - f : pageLength;
    const int lastGolferLine = std::min(lastUsable(x) - f - reserved, itemFloor - itemRows);
    // Tells the engine how many scores to read for each golfer.
    x.scoresToRead = N;

    golferPages(
        x, readScores, lastGolferLine,
        [&](ReportPage& page, int t) {
            // The optional home-course line lists the second and third courses when the setup has
            // them, and is followed by a rule.
            if (home) {
                std::string text = "Home Course: " + x.homeCourseLabel(2, 50);
                if (c2) text += "   Course2:" + trim(storedText(setup.Course2));
                if (c3) text += "  Course3:" + trim(storedText(setup.Course3));
                put(x, page, ++t, 1, text);
                put(x, page, ++t, 1, rule(x));
            }
            ++t;
            if (id) put(x, page, t, 1, "ID#");
            put(x, page, t, 7, "NAME");
            // A mode of 100 or more has no INDEX column and no HCP2 or HCP3.
            if (h.HandicapMode >= 100) {
                if (hcp) put(x, page, t, 35, "HCP");
            } else {
                put(x, page, t, 28, "INDEX");
                if (hcp) {
                    put(x, page, t, 35, "HCP");
                    if (c2) put(x, page, t, 39, "HCP2");
                    if (c3) put(x, page, t, 44, "HCP3");
                }
            }
            // The later columns start g further right, so they clear the course handicap columns.
            if (rounds) put(x, page, t, g + 40, "HR SN");
            if (phone) put(x, page, t, g + 47, "TELEPHONE");
            if (group) put(x, page, t, g + 60, "GROUP");
            put(x, page, ++t, 1, rule(x));
            return t;
        },
        [&](ReportPage& page, int m) {
            const ReportGolferLine& l = x.line;
            if (id) put(x, page, m, 1, l.IdText);
            put(x, page, m, 8, trim(l.ChangedMark) + nameWithComma(l, false).substr(0, 19));
            put(x, page, m, 27, " " + l.IndexText);
            if (hcp) {
                put(x, page, m, 33, l.HandicapText);
                // A plus index ("+1.2") is below zero and gets no extra course handicap.
                float idx = ParseNumber(trim(l.IndexText));
                if (l.IndexText.find('+') != std::string::npos) idx = -std::abs(idx);
                if (isWhsMethod(h.HandicapMode)) {
                    // Sex code 2 takes the ladies' slope, and any other code takes the men's.
                    auto slopeOf = [&](int16_t menSlope, int16_t ladiesSlope) {
                        return l.SexCode == 2 ? ladiesSlope : menSlope;
                    };
                    // Right-aligns the text to 3 characters and leaves longer text as it is.
                    auto cell = [](const std::string& text) {
                        return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
                    };
                    if (c2)
                        put(x, page, m, 39,
                            cell(whsSlopeHandicap(h, l.IndexText,
                                                  slopeOf(setup.MSlope2, setup.LSlope2))));
                    if (c3)
                        put(x, page, m, 44,
                            cell(whsSlopeHandicap(h, l.IndexText,
                                                  slopeOf(setup.MSlope3, setup.LSlope3))));
                } else if (idx > 0) {
                    // The index is scaled by slope/113 and rounded half to even. The added 0.00001
                    // tips an exact half upward: index 11.3 at slope 125 gives 12.5, which becomes
                    // 13 rather than 12.
                    auto courseHcp = [&](int16_t menSlope, int16_t ladiesSlope) {
                        const int s = l.SexCode == 2 ? ladiesSlope : menSlope;
                        return static_cast<int>(
                            roundHalfEven(idx * static_cast<float>(s) / 113.0f + 0.00001f));
                    };
                    if (c2) put(x, page, m, 39, ItoSt(courseHcp(setup.MSlope2, setup.LSlope2), 3));
                    if (c3) put(x, page, m, 44, ItoSt(courseHcp(setup.MSlope3, setup.LSlope3), 3));
                }
            }
            if (rounds) {
                put(x, page, m, g + 40, ItoSt(l.PreviousScores, 2));
                put(x, page, m, g + 43, ItoSt(l.SeasonScores, 2));
            }
            if (phone) put(x, page, m, g + 47, l.PhoneText);
            if (group) put(x, page, m, g + 59, " " + l.GroupText30);
            // t follows the lowest line written for this golfer, starting on the golfer's own
            // line.
            int t = m;
            if (readScores) {
                std::string item; // built in place: twenty items for every golfer
                for (size_t i = 0; i < x.scores.size(); ++i) {
                    const ReportScoreLine& s = x.scores[i];
                    const int n = static_cast<int>(i) + 1;
                    item.clear();
                    // An item is the date, a space, the course, a space, then the score. A library
                    // course is 8 characters of its short name plus "-" and the tee letter; any
                    // other course gets up to 10 characters.
                    if (datesOn) item += s.DateText;
                    item += ' ';
                    if (coursesOn && s.LibraryCourse) {
                        item.append(s.CourseShort, 0, 8);
                        item += '-';
                        item += s.TeeLetter;
                    } else if (coursesOn) {
                        item.append(s.CourseShort, 0, 10);
                    }
                    item += ' ';
                    if (scoresOn) item += scorePart(s, -3);
                    // Items fill across the line width in itemWidth steps, then continue on
                    // following rows. The row and column come from the item's 1-based number.
                    const int line = m + ReportXFGetRowy(W, itemWidth, n);
                    put(x, page, line, ReportXFGetColx(W, itemWidth, n), item);
                    t = std::max(t, line);
                }
            }
            // With double spacing one empty line follows the golfer's last item row.
            return dbl ? t + 1 : t;
        },
        [&](ReportPage& page, int pageNumber) {
            // The legend is printed only on page 1 and only with rounds shown. It goes on the last
            // two usable lines, which f kept free.
            if (pageNumber != 1 || !rounds) return;
            const int foot = lastUsable(x) - 1;
            put(x, page, foot, 31,
                "HR - rounds since Handicap Revision on " +
                    formatDate(h.PreviousRevisionDate, "mm/dd/yy"));
            put(x, page, foot + 1, 31,
                "SN - rounds since Season start on " + formatDate(h.SeasonStartDate, "mm/dd/yy"));
        });
}

// Report 4 gives each golfer a page: the golfer's details, a table of scores, then the rounds
// counts.
void runIndividualHandicapSheet(ReportEngine& x) {
    x.ReportXControl(4);
    const RosterHeader& h = x.header();
    x.scoresToRead = std::clamp<int>(x.entry().option(1), 0, 75);
    const int ds = x.entry().doubleSpace() ? 1 : 0;
    const int pageLength = x.entry().Layout[kPageLength];
    const int bottom = x.entry().Layout[kBottomMargin];
    int record = 1;
    bool any = false;
    ReportPage page;
    for (;;) {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(4, page, headerLength);
        int t = headerLength;
        // t comes back as -1 when no golfer is left and 0 when the golfer does not fit under the
        // header. Otherwise it is the line where the golfer's details begin.
        x.ReportXData(record, t, lastUsable(x), true);
        if (t == -1) break;
        if (t == 0) {
            x.addMessage(kNoRoomMessage);
            break;
        }
        any = true;
        const ReportGolferLine& l = x.line;
        const int L = t;
        put(x, page, L, 1, nameWithComma(l, true));
        put(x, page, L, 32, "PHONE: " + l.PhoneText);
        put(x, page, L, 59, "INDEX:" + l.IndexText);
        put(x, page, L + 1, 1, l.Address[0]);
        put(x, page, L + 1, 32, "GROUP: " + l.GroupText30);
        put(x, page, L + 2, 1, l.Address[1]);
        put(x, page, L + 2, 32, "ID#  : " + trim(l.IdText));
        put(x, page, L + 2, 49, "COURSE HANDICAP:" + l.HandicapText);
        put(x, page, L + 3, 1, l.Address[2]);
        put(x, page, L + 3, 32, "Home Course: " + x.homeCourseLabel(2, 50));
        put(x, page, L + 4, 1, rule(x));
        put(x, page, L + 5, 1,
            "   DATE     COURSE PLAYED             TEE  SCORE  RATING  SLOPE  DIFF  USED");
        put(x, page, L + 6, 1, rule(x));
        // Score lines stop when the next one would fall on the line above the last
        // usable one, or when the rounds line after it (and its double-space line)
        // would pass the page length and be lost.
        const int stopAt = std::min(pageLength - bottom - 1, pageLength - 1 - ds);
        int s = L + 7;
        for (const ReportScoreLine& sc : x.scores) {
            if (s >= stopAt) break;
            put(x, page, s, 1, sc.DateText);
            put(x, page, s, 11, sc.CourseLong.substr(0, 27));
            put(x, page, s, 40, sc.LibraryCourse ? sc.TeeLetter : "-");
            put(x, page, s, 45, ItoSt(sc.Score, -3) + sc.TypeLetter);
            put(x, page, s, 53, FormatNumber(sc.Rating, "00.0"));
            put(x, page, s, 60, ItoSt(sc.Slope, -3));
            // A slope of 40 or less counts as 113, so the differential is then just score minus
            // rating. Score 90 on rating 71.5 at slope 130 gives 18.5 × 113 / 130 ≈ 16.08, which
            // is 161 tenths.
            const float slope = sc.Slope <= 40 ? 113.0f : static_cast<float>(sc.Slope);
            const float d = (static_cast<float>(sc.Score) - sc.Rating) * 113.0f / slope;
            const int tenths = static_cast<int>(roundHalfEven(d * 10.0f + 0.0001f));
            // A WHS row shows the stored differential or "  -- " when there is none. "e" marks an
            // estimate, and " Yes" marks a score that is used.
            if (sc.whs) {
                // The replay's differential; "e" marks one estimated from a nine.
                const std::string diff =
                    sc.WhsDiffTenths ? ItoSt(*sc.WhsDiffTenths, -14) : std::string("  -- ");
                put(x, page, s, 66, diff + (sc.WhsEstimated ? "e" : " ") + (sc.Used ? " Yes" : ""));
            } else {
                put(x, page, s, 66, ItoSt(tenths, -14) + (sc.Used ? "  Yes" : ""));
            }
            ++s;
        }
        // After the last score line (and its double-space line) one empty line; a
        // golfer without scores has the rounds line right after the empty line.
        const int roundsLine = s == L + 7 ? L + 8 : s + 1 + ds;
        put(x, page, roundsLine, 1,
            "Rounds since revision on " + formatDate(h.PreviousRevisionDate, "mm/dd/yy") + ":" +
                leadingSpaceNumber(l.PreviousScores) +
                "   Rounds for the season:" + leadingSpaceNumber(l.SeasonScores));
        x.ReportXOutput(4, page);
    }
    // The no-names message appears only when no golfer was printed and no other message, such as
    // the no-room one, was raised.
    if (!any && x.messages().empty()) x.NoNamesMarked();
    x.ReportXClose();
}

} // namespace bw
