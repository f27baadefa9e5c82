/*
 * Gives the report routines shared measures taken from the engine's current setup entry, plus the
 * page loop most of them use, and maps a report number to its routine. Columns passed to put are
 * relative to the left margin. lineWidth, lastUsable and lastBlockStart derive from the same
 * Layout values, so a routine that stays within them stays on the 132-line, 132-column page.
 */
#include "reports/report_routines.h"

#include "common/text.h"

#include <algorithm>

namespace bw {

namespace reportkit {

int leftMargin(ReportEngine& x) {
    return x.entry().Layout[kLeftMargin];
}
int lineWidth(ReportEngine& x) {
    return x.entry().Layout[kPageWidth] - x.entry().Layout[kLeftMargin];
}
int lastUsable(ReportEngine& x) {
    // The result is capped at the page's last line: PageLength 140 with BottomMargin 3 still gives
    // 132.
    return std::min<int>(x.entry().Layout[kPageLength] - x.entry().Layout[kBottomMargin],
                         ReportPage::kLastLine);
}
int lastBlockStart(ReportEngine& x, int blockLines) {
    const int pageLength = std::min<int>(x.entry().Layout[kPageLength], ReportPage::kLastLine);
    return std::min(lastUsable(x), pageLength - (blockLines - 1));
}
bool option(ReportEngine& x, int i) {
    return x.entry().option(i) != 0;
}

void put(ReportEngine& x, ReportPage& page, int line, int column, const std::string& text) {
    // With a left margin of 5, column 1 lands in page column 6.
    page.write(line, leftMargin(x) + column, text);
}

std::string rule(ReportEngine& x, char c) {
    // A negative width gives an empty rule, and a width over 132 gives a full-width one.
    return std::string(static_cast<size_t>(std::clamp(lineWidth(x), 0, ReportPage::kWidth)), c);
}

std::string nameWithComma(const ReportGolferLine& l, bool trimFirst) {
    return trim(l.LastName13) + ", " + (trimFirst ? trim(l.FirstName10) : l.FirstName10);
}

std::string scorePart(const ReportScoreLine& s, int code) {
    std::string out = ItoSt(s.Score, code);
    // Only these five letters are appended; any other type letter shows no letter.
    if (std::string("TCAIP").find(s.TypeLetter) != std::string::npos) out += s.TypeLetter;
    if (s.Used) out += "*";
    return out;
}

void golferPages(ReportEngine& x, bool readScores, int last,
                 const std::function<int(ReportPage&, int)>& start,
                 const std::function<int(ReportPage&, int)>& row,
                 const std::function<void(ReportPage&, int)>& finish) {
    const int report = x.report();
    int record = 1;
    bool any = false;
    ReportPage page;
    // Each pass builds one page. record goes to ReportXData on every call and is not reset between
    // pages.
    for (;;) {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        // Read before ReportXHeader, so finish gets the number as it stood when this page began.
        const int pageNumber = x.pageCounter();
        x.ReportXHeader(report, page, headerLength);
        int t = start(page, headerLength);
        bool onPage = false;
        for (;;) {
            x.ReportXData(record, t, last, readScores);
            // A t of 0 or below means no further golfer goes on this page. A t of -1, tested
            // below, ends the whole run; any other such value starts a new page.
            if (t <= 0) break;
            t = row(page, t);
            onPage = any = true;
        }
        if (onPage) {
            if (finish) finish(page, pageNumber);
            // Only pages that received a golfer are output.
            x.ReportXOutput(report, page);
        }
        if (t == -1) break;
        if (!onPage) { // a page with room for no golfer would never end
            x.addMessage(kNoRoomMessage);
            break;
        }
    }
    // The no-names notice is skipped when any message was already added, such as the no-room
    // notice.
    if (!any && x.messages().empty()) x.NoNamesMarked();
    x.ReportXClose();
}

} // namespace reportkit

bool runReportRoutine(ReportEngine& x, int report) {
    // Report numbers 16 and 17, like any number not listed, fall to the default and return false.
    switch (report) {
    case 1:
        runDirectoryReport(x);
        return true;
    case 2:
        runGroupHandicapSheet(x);
        return true;
    case 3:
        runPostingSheetWide(x);
        return true;
    case 4:
        runIndividualHandicapSheet(x);
        return true;
    case 5:
        runPostingSheet1(x);
        return true;
    case 6:
        runMailingLabels(x, true);
        return true;
    case 7:
        runHandicapCards(x);
        return true;
    case 8:
        runMailingLabels(x, false);
        return true;
    case 9:
        runCourseDetail(x);
        return true;
    case 10:
        runCourseByTee(x);
        return true;
    case 11:
        runTwoColumnDirectory(x);
        return true;
    case 12:
        runAlignmentReport(x);
        return true;
    case 13:
        runThreeColumnDirectory(x);
        return true;
    case 14:
        runPostingSheetDetailed(x);
        return true;
    case 15:
        runMostImproved(x);
        return true;
    case 18:
        runDotMatrixLabels(x);
        return true;
    case 19:
        runLaserLabels(x);
        return true;
    default:
        return false;
    }
}

} // namespace bw
