// Report 15, the most improved golfers, and report 12, the alignment test page.
#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "reports/report_routines.h"

#include <cmath>
#include <cstdio>

namespace bw {

using namespace reportkit;

namespace {

// A number's text, or "**" when its magnitude is above limit.
std::string limited(double v, double limit, const std::string& text) {
    // With limit 99, 123.4 gives "**", while -99 keeps its text.
    return std::fabs(v) > limit ? "**" : text;
}

// The factor as its general decimal text (seven significant digits), a leading
// space when not negative, cut to 7 characters. The added millionth makes every
// factor show four decimals once cut. A text in exponent form would be cut to
// something that reads as another number (a factor of 0 would print " 1E-06"),
// so such a value is written out in plain decimals instead (" 0.0000").
std::string factorText(float factor) {
    float f = factor + 0.000001f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
    if (std::string(buf).find('E') != std::string::npos)
        std::snprintf(buf, sizeof buf, "%.7f", static_cast<double>(f));
    // A factor of 1.25 becomes 1.250001, which prints as "1.250001", gains a leading space and is
    // cut to " 1.2500". A negative factor starts with its minus sign and gets no added space.
    std::string s = (f >= 0 ? " " : "") + std::string(buf);
    return s.substr(0, 7);
}

} // namespace

// Report 15 ranks the marked golfers by their improvement factor, (old value + e) / (current value
// + e). It uses the handicap or the index as option 2 chooses, and prints one line per golfer
// under repeated headings.
void runMostImproved(ReportEngine& x) {
    x.ReportXControl(15);
    if (x.gridRows() == 0) {
        x.NoNamesMarked();
        x.ReportXClose();
        return;
    }
    const RosterHeader& h = x.header();
    const bool byHandicap = option(x, 2);
    // The same e is added to both values. For example, history 20.0 and current 15.0 with e = 12
    // give 32/27, about 1.185. A current value of -5 or below gets factor 0, which keeps the
    // divisor above 1 for every factor computed.
    const float e = h.NumberHolesMode == 9 ? 6.0f : 12.0f;
    struct Ranked {
        GolferRecord golfer;
        float value, history, factor;
    };
    std::vector<Ranked> kept;
    // The leading 0 makes factors[i] belong to kept[i - 1], so the sort sees positions 1 to count.
    // Positions of the order are read from 1 as well.
    std::vector<float> factors(1, 0.0f);
    for (int row = 1; row <= x.gridRows(); ++row) {
        GolferRecord g;
        const int slot = x.gridSlot(row);
        // A grid row is passed over when its slot is not positive, the golfer cannot be read, or
        // the golfer's print flag is 0.
        if (slot <= 0 || !x.source().readGolfer(slot, g) || g.PrintFlag == 0) continue;
        const float value = byHandicap ? g.Handicap : g.Index;
        const float history = byHandicap ? g.HandicapHistory : g.IndexHistory;
        const float factor = value > -5.0f ? (history + e) / (value + e) : 0.0f;
        kept.push_back({g, value, history, factor});
        factors.push_back(factor);
    }
    if (kept.empty()) {
        x.NoNamesMarked();
        x.ReportXClose();
        return;
    }
    std::vector<int> order;
    const int count = static_cast<int>(kept.size());
    SortSinglesWithOrder(factors, order, count, 4 | 1);

    const int last = lastUsable(x);
    const bool dbl = x.entry().doubleSpace();
    ReportPage page;
    int t = 0;
    bool onPage = false;
    // Starts a page: the header, a line of column titles from column 31, then "ID# NAME" with both
    // dates and "Improvement Factor", then the dashes. t ends on the dashes line, and onPage marks
    // that no golfer is on the page yet.
    auto startPage = [&]() {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(15, page, headerLength);
        t = headerLength;
        put(x, page, ++t, 31,
            byHandicap ? "Handicap Handicap       Net         USGA"
                       : " Index    Index         Net         USGA");
        ++t;
        put(x, page, t, 1, "ID#  NAME");
        put(x, page, t, 51, "Improvement    Factor");
        // The history date and the last revision date sit under the titles of the two value
        // columns at 33 and 42.
        put(x, page, t, 31,
            formatDate(h.HistoryDate, "mm/dd/yy") + " " +
                formatDate(h.LastRevisionDate, "mm/dd/yy"));
        put(x, page, ++t, 1,
            "---- ------------------------ -------- --------   -----------   --------");
        onPage = false;
    };
    startPage();
    for (int i = 1; i <= count; ++i) {
        const int at = order[static_cast<size_t>(i)];
        if (at < 1 || at > count) continue;
        const Ranked& r = kept[static_cast<size_t>(at - 1)];
        // When no line is left, a page without golfers means the headings alone fill it, so the
        // report stops with a message. Otherwise the page goes out and a new one begins. If even
        // the fresh page has no room, the report stops.
        if (t + 1 > last) {
            if (!onPage) { // the headings leave no room for a golfer
                x.addMessage(kNoRoomMessage);
                break;
            }
            x.ReportXOutput(15, page);
            startPage();
            if (t + 1 > last) {
                x.addMessage(kNoRoomMessage);
                break;
            }
        }
        ++t;
        const GolferRecord& g = r.golfer;
        put(x, page, t, 1,
            FormatNumber(g.IDNum, "00000") + " " + trim(storedText(g.LastName)) + ", " +
                trim(storedText(g.FirstName)));
        put(x, page, t, 33, limited(r.history, 99, FormatNumber(r.history, "00.0;+0.0")));
        put(x, page, t, 42, limited(r.value, 99, FormatNumber(r.value, "00.0;+0.0")));
        // history minus current is positive when the value fell. A handicap shows two decimals in
        // 6 characters, an index one decimal in 5.
        const double diff = static_cast<double>(r.history) - static_cast<double>(r.value);
        put(x, page, t, 55,
            limited(diff, 99,
                    byHandicap ? padLeft(FormatNumber(diff, "#0.00"), 6)
                               : padLeft(FormatNumber(diff, "#0.0"), 5)));
        put(x, page, t, 65, limited(r.factor, 9, factorText(r.factor)));
        onPage = true;
        if (dbl) ++t;
    }
    // A page that got no golfer is never output.
    if (onPage) x.ReportXOutput(15, page);
    x.ReportXClose();
}

// Report 12 prints a ruler for checking column and line positions.
void runAlignmentReport(ReportEngine& x) {
    x.ReportXControl(12);
    ReportPage page;
    x.ReportXBlankPage(page);
    int headerLength = 0;
    x.ReportXHeader(12, page, headerLength);
    const int T = x.entry().Layout[kTopMargin];
    if (leftMargin(x) < 132) {
        std::string ruler;
        // 13 runs of "1234567890" and "12" make 132 characters, one digit per column.
        for (int i = 0; i < 13; ++i)
            ruler += "1234567890";
        ruler += "12";
        put(x, page, T + 1, 1, ruler);
        static const std::string tens =
            "1         2         3         4         5         6         7         8         9"
            "         0         1         2         3";
        for (int n = 2; T + n <= lastUsable(x); ++n)
            put(x, page, T + n, 1, FormatNumber(n, "000") + "      " + tens);
    }
    x.ReportXOutput(12, page);
    x.ReportXClose();
}

} // namespace bw
