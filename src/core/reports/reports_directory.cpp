// Reports 1, 11 and 13: the directory of golfers and the handicap directories in
// two and three columns.
#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_routines.h"

#include <algorithm>

namespace bw {

using namespace reportkit;

void runDirectoryReport(ReportEngine& x) {
    x.ReportXControl(1);
    // Option 1 replaces the phone and address text with the three dues columns. Option 0 puts the
    // ID in front of the name.
    const bool dues = option(x, 1);
    const bool withId = option(x, 0);
    const bool dbl = x.entry().doubleSpace();
    golferPages(
        x, false, lastUsable(x),
        [&](ReportPage& page, int t) {
            // Only the dues layout gets column headings. Otherwise the golfers follow the header
            // directly.
            if (dues) {
                put(x, page, ++t, 1, "Name                     Amount Due  Due Date  Due Notes");
                put(x, page, ++t, 1,
                    "=======================  ==========  ========  =============================");
            }
            return t;
        },
        [&](ReportPage& page, int t) {
            const ReportGolferLine& l = x.line;
            // With the ID shown, the name moves from column 1 to column 8. The dues or phone text
            // still starts at column 24.
            if (withId) {
                put(x, page, t, 1, l.IdText);
                put(x, page, t, 8, nameWithComma(l, false));
            } else {
                put(x, page, t, 1, nameWithComma(l, false));
            }
            if (dues) {
                put(x, page, t, 24, l.DuesAmountText);
                put(x, page, t, 38, l.DuesDateText);
                put(x, page, t, 48, l.DuesNotesText);
            } else {
                // The phone and the three address lines are joined on one line, each with a single
                // blank before it.
                put(x, page, t, 24,
                    " " + l.PhoneText + " " + l.Address[0] + " " + l.Address[1] + " " +
                        l.Address[2]);
            }
            return dbl ? t + 1 : t;
        });
}

namespace {

// Column-filling directories: golfers go down column 1 from line E + 1 to the last
// usable line, then down the next column, and so on. writeItem writes one golfer
// at a line in a column (1-based) and returns the lowest line it used.
void columnPages(ReportEngine& x, int columns, const std::function<int(ReportPage&, int)>& start,
                 const std::function<int(ReportPage&, int, int)>& writeItem) {
    const int report = x.report();
    const int last = lastUsable(x);
    const bool dbl = x.entry().doubleSpace();
    // record is the grid position handed to ReportXData. It carries on across columns and pages,
    // so each marked golfer is visited once.
    int record = 1;
    bool any = false;
    ReportPage page;
    for (;;) {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(report, page, headerLength);
        const int E = start(page, headerLength);
        // lowest follows the greatest line any column used on this page. The closing rule goes one
        // line below it.
        int lowest = E;
        bool onPage = false;
        int t = 0;
        for (int c = 1; c <= columns; ++c) {
            // Each column restarts at line E. After ReportXData, a t above 0 is the line for a
            // golfer. A t of -1 ends the columns and the pages, and any other value of 0 or less
            // moves on to the next column.
            t = E;
            for (;;) {
                x.ReportXData(record, t, last, false);
                if (t <= 0) break;
                int used = writeItem(page, t, c);
                lowest = std::max(lowest, used);
                onPage = any = true;
                // The extra step adds an empty line after each golfer when double spacing is on.
                if (dbl) ++t;
            }
            if (t == -1) break;
        }
        if (onPage) {
            put(x, page, lowest + 1, 1, rule(x));
            x.ReportXOutput(report, page);
        }
        if (t == -1) break;
        // The page has no golfer, yet the grid has not ended. This means there is no room below
        // the headings, and looping again would never place anyone.
        if (!onPage) {
            x.addMessage(kNoRoomMessage);
            break;
        }
    }
    // The no-names notice appears only when nothing was written and no other message, such as the
    // no-room message, has been added.
    if (!any && x.messages().empty()) x.NoNamesMarked();
    x.ReportXClose();
}

// The numeric value of a handicap text, negative for a plus handicap.
float handicapValue(const std::string& text) {
    // For example, "12.4" gives 12.4 and "+2.3" gives -2.3. Any text containing a '+' is made
    // negative whatever its sign as parsed.
    float v = ParseNumber(trim(text));
    if (text.find('+') != std::string::npos) v = -std::abs(v);
    return v;
}

} // namespace

void runTwoColumnDirectory(ReportEngine& x) {
    x.ReportXControl(11);
    // When both points (option 3) and index (option 1) are set, points fill that column and index
    // is not shown.
    const bool index = option(x, 1), hcp = option(x, 2), points = option(x, 3),
               withId = option(x, 4);
    const int pageWidth = x.entry().Layout[kPageWidth];
    columnPages(
        x, 2,
        [&](ReportPage& page, int t) {
            if (hcp) {
                put(x, page, ++t, 1, "Home Course: " + x.homeCourseLabel(2, 50));
                put(x, page, ++t, 1, rule(x));
            }
            // The same heading is written for both columns, at columns 1 and 41. A closing bar
            // goes at the page width.
            std::string H = "|     NAME                 ";
            if (points)
                H += "POINTS ";
            else if (index)
                H += "INDEX  ";
            if (hcp) H += "HNDCP";
            ++t;
            put(x, page, t, 1, H);
            put(x, page, t, 41, H);
            page.write(t, pageWidth, "|");
            put(x, page, ++t, 1, rule(x));
            return t;
        },
        [&](ReportPage& page, int t, int c) {
            const ReportGolferLine& l = x.line;
            // The divider at column 41 is drawn during the column-1 pass, so it still shows on
            // lines where column 2 stays empty.
            if (c == 1) put(x, page, t, 41, "|");
            std::string name =
                (withId ? l.IdText + " " : "") + l.ChangedMark + nameWithComma(l, false);
            std::string value;
            if (points) {
                // Points are 36 minus the handicap, rounded half to even. The 0.0001 tips an exact
                // half downward. For example, a handicap of 12.5 gives 23.4999, which rounds to 23
                // rather than 24. A handicap of "+2" gives 37.9999, which rounds to 38.
                float p = roundHalfEven(36.0f - (handicapValue(l.HandicapText) + 0.0001f));
                value = ItoSt(static_cast<int>(p), -5) + " ";
            } else if (index) {
                value = l.IndexText + " ";
            }
            std::string item =
                "| " + padRight(name, 24) + " " + value + (hcp ? l.HandicapText : "");
            put(x, page, t, ReportXFGetColx(pageWidth, 40, c), item);
            page.write(t, pageWidth, "|");
            return t;
        });
}

void runThreeColumnDirectory(ReportEngine& x) {
    x.ReportXControl(13);
    const bool withId = option(x, 1), signup = option(x, 2);
    const RosterHeader& h = x.header();
    const int W = lineWidth(x);
    const int pageWidth = x.entry().Layout[kPageWidth];
    const bool dbl = x.entry().doubleSpace();
    columnPages(
        x, 3,
        [&](ReportPage& page, int t) {
            ++t;
            // The home-course line is left out when there is no home course (number below 1) and
            // on the sign-up sheet. In those cases the rule follows directly.
            if (h.HomeCourse < 1 || signup) {
                put(x, page, t, 1, rule(x));
            } else {
                put(x, page, t, 1, "Home Course: " + x.homeCourseLabel(2, 50));
                put(x, page, ++t, 1, rule(x));
            }
            ++t;
            for (int g : {1, 27, 53})
                put(x, page, t, g, "|      NAME");
            // The headings sit in 26-column groups starting at columns 1, 27 and 53. The ID#
            // headings are written after the HCP headings at the same columns, so with both
            // options ID# replaces HCP.
            if (signup)
                for (int g : {3, 29, 55})
                    put(x, page, t, g, "HCP");
            else
                for (int g : {22, 48, 74})
                    put(x, page, t, g, "HNDCP");
            if (withId)
                for (int g : {3, 29, 55})
                    put(x, page, t, g, "ID#");
            put(x, page, t, W, "|");
            put(x, page, ++t, 1, rule(x));
            return t;
        },
        [&](ReportPage& page, int t, int c) {
            const ReportGolferLine& l = x.line;
            const int g = ReportXFGetColx(pageWidth, 26, c);
            // The inner dividers at columns 27 and 53 are drawn during the column-1 pass, so they
            // show even on lines where later columns stay empty.
            if (c == 1) {
                put(x, page, t, 27, "|");
                put(x, page, t, 53, "|");
            }
            put(x, page, t, g, "|");
            int nameCol = g + 1, cut = 19;
            if (withId) {
                // IDs above 99999 start on the bar column itself. Shorter IDs print only their
                // last five characters, one column after the bar.
                if (x.golfer.IDNum > 99999)
                    put(x, page, t, g, l.IdText);
                else
                    put(x, page, t, g + 1, l.IdText.substr(l.IdText.size() - 5));
                // With the ID shown, the name starts five columns further right, and the name
                // field is cut from 19 to 14 characters.
                nameCol = g + 6;
                cut = 14;
            }
            const bool style2 = h.HandicapDecimalStyle == 2;
            std::string prefix = l.ChangedMark;
            int shift = 0;
            // On the sign-up sheet without IDs, the handicap text goes in front of the name. Under
            // decimal style 2 it gains a trailing blank and starts one column further left.
            if (signup && !withId) {
                prefix = l.HandicapText;
                if (style2) {
                    prefix += " ";
                    shift = 1;
                }
                // The prefix keeps only its last five characters, unless the decimal style is
                // non-zero and HandicapMode is at least 100.
                if (!(h.HandicapDecimalStyle != 0 && h.HandicapMode >= 100) && prefix.size() > 5)
                    prefix = prefix.substr(prefix.size() - 5);
            }
            put(x, page, t, nameCol - shift,
                padRight(prefix + nameWithComma(l, true), static_cast<size_t>(cut)));
            // after is the first column past the name field plus one blank. The sign-up sheet
            // prints a blank to write on there. Decimal style 2 handicaps start one column
            // earlier, with a leading blank.
            const int after = nameCol + cut + 1;
            if (signup)
                put(x, page, t, after, " ____");
            else if (style2)
                put(x, page, t, after - 1, " " + l.HandicapText);
            else
                put(x, page, t, after, l.HandicapText);
            put(x, page, t, W, "|");
            if (dbl) {
                // With double spacing, the bars are repeated on the empty line below, so the
                // column rules run unbroken.
                for (int col : {1, 27, 53, 80})
                    put(x, page, t + 1, col, "|");
                return t + 1;
            }
            return t;
        });
}

} // namespace bw
