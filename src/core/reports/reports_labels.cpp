// Reports 6 and 8 (mailing labels), 7 (handicap cards), 18 and 19 (coloured
// handicap labels for dot-matrix and laser printers).
#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_catalogue.h"
#include "reports/report_routines.h"

#include <algorithm>

namespace bw {

using namespace reportkit;

namespace {

// This is passed to ReportXData as the last line, so label reports are never stopped by the
// usable-line limit of the page setup.
constexpr int kAnyLine = ReportPage::kLastLine; // labels place their own lines

// The next golfer marked to print; false at the end of the grid.
bool nextGolfer(ReportEngine& x, int& record, bool readScores) {
    // t starts at 0, and a golfer was found only when ReportXData sets it above 0.
    int t = 0;
    x.ReportXData(record, t, kAnyLine, readScores);
    return t > 0;
}

// A mailing label's lines from line F, written from page column col; idColumn is
// the label column of the ID.
void writeMailLabel(ReportEngine& x, ReportPage& page, int F, int col, int idColumn) {
    const ReportGolferLine& l = x.line;
    auto at = [&](int line, int labelColumn, const std::string& text) {
        page.write(line, col + labelColumn - 1, text);
    };
    // Option 2 prints the name last name first with a comma. Otherwise the trimmed first and last
    // names are joined with a blank.
    std::string name =
        option(x, 2) ? nameWithComma(l, true) : trim(l.FirstName10) + " " + trim(l.LastName13);
    std::string prefix;
    if (option(x, 3)) {
        // The title is written in capitals when the stored last name is already all capitals.
        // SexCode 2 gets Ms. and any other code gets Mr.
        const bool upper = l.LastName13 == toUpper(l.LastName13);
        prefix = l.SexCode == 2 ? (upper ? "MS. " : "Ms. ") : (upper ? "MR. " : "Mr. ");
    }
    at(F, 1, prefix + name);
    if (option(x, 0)) at(F, idColumn, " #" + padRight(trim(l.IdText), 6));
    int line = F;
    // Blank address lines are skipped. The line counter is then set to F + 3, so the phone,
    // handicap and group lines keep the same place whatever the address holds.
    if (option(x, 4)) {
        for (const std::string& a : l.Address)
            if (!trim(a).empty()) at(++line, 1, a);
        line = F + 3;
    }
    if (option(x, 5)) at(++line, 1, "PHONE: " + l.PhoneText);
    if (option(x, 6)) at(++line, 1, "HDCP: " + trim(l.HandicapText) + "   INDEX:" + l.IndexText);
    if (option(x, 7)) at(++line, 1, "GROUP: " + l.GroupText30);
}

std::string courseAbbrev(const CourseRecord& c, int tee) {
    // Tee numbers outside 1 to kTeeSlots give a single blank. Valid tees give the abbreviation
    // padded to at least one character.
    return tee >= 1 && tee <= kTeeSlots
               ? padRight(storedText(c.TeeAbbrev[static_cast<size_t>(tee - 1)]), 1)
               : " ";
}

int homeTee(const RosterHeader& h, int sexCode) {
    // SexCode 2 reads the second home tee. Every other code reads the first.
    return h.HomeTee[sexCode == 2 ? 1 : 0];
}

} // namespace

void runMailingLabels(ReportEngine& x, bool laser) {
    const int report = laser ? 6 : 8;
    x.ReportXControl(report);
    x.printMode = laser ? PrintLaserLabels : PrintDotMatrix;
    // The page length from the setup is capped at the last line a ReportPage holds.
    const int pageLength = std::min<int>(x.entry().Layout[kPageLength], ReportPage::kLastLine);
    int record = 1;
    bool any = false;
    ReportPage page;
    if (laser) {
        // The laser sheet holds three labels across, at columns 1, 34 and 67. Each row of labels
        // is eight lines tall.
        static const int columns[3] = {1, 34, 67};
        bool more = true;
        while (more) {
            x.ReportXBlankPage(page);
            int e = 0;
            x.ReportXHeader(report, page, e);
            e = 0;
            bool onPage = false;
            // Only whole eight-line rows are started. For example, a page length of 66 allows rows
            // at e = 0, 8 and so on up to 56, which makes eight rows and 24 labels.
            while (more && e + 8 <= pageLength) {
                for (int k = 0; k < 3 && more; ++k) {
                    more = nextGolfer(x, record, false);
                    if (!more) break;
                    writeMailLabel(x, page, e + 2, columns[k], 21);
                    onPage = any = true;
                }
                e += 8;
            }
            if (onPage) x.ReportXOutput(report, page);
            // A page length under 8 fits no row while golfers remain. Without this stop, the loop
            // would never end.
            if (!onPage && more) { // a sheet shorter than one row of labels
                x.addMessage(kNoRoomMessage);
                break;
            }
        }
    } else {
        while (nextGolfer(x, record, false)) {
            x.ReportXBlankPage(page);
            int headerLength = 0;
            x.ReportXHeader(report, page, headerLength);
            writeMailLabel(x, page, 2, leftMargin(x) + 1, 26);
            x.ReportXOutput(report, page);
            any = true;
        }
    }
    if (!any && x.messages().empty()) x.NoNamesMarked();
    x.ReportXClose();
}

void runHandicapCards(ReportEngine& x) {
    x.ReportXControl(7);
    x.printMode = PrintDotMatrix;
    ReportSetupEntry& en = x.entry();
    // A usable area outside 1 to 120 lines or 24 to 132 columns resets the entry's layout to 18
    // lines by 48 columns with no margins, and the engine beeps. The change is made in the entry
    // itself.
    const int usableLines =
        en.Layout[kPageLength] - en.Layout[kTopMargin] - en.Layout[kBottomMargin];
    const int usableWidth = en.Layout[kPageWidth] - en.Layout[kLeftMargin];
    if (usableLines < 1 || usableLines > 120 || usableWidth < 24 || usableWidth > 132) {
        en.Layout[kPageLength] = 18;
        en.Layout[kPageWidth] = 48;
        en.Layout[kTopMargin] = en.Layout[kBottomMargin] = en.Layout[kLeftMargin] = 0;
        x.beep();
    }
    const RosterHeader& h = x.header();
    const bool id = option(x, 1), org = option(x, 2), scoresOn = option(x, 4),
               datesOn = option(x, 5), coursesOn = option(x, 6);
    // Score histories are read only when a score, its date or its course is shown on the card.
    const bool withScores = scoresOn || datesOn || coursesOn;
    x.scoresToRead = std::clamp<int>(en.option(7), 0, 75);
    // A score alone takes 6 columns. Dates widen each item to 16 columns and courses to 24, and
    // courses win when both are on.
    int itemWidth = 6;
    if (datesOn) itemWidth = 16;
    if (coursesOn) itemWidth = 24;
    const int W = lineWidth(x);
    int record = 1;
    bool any = false;
    ReportPage page;
    while (nextGolfer(x, record, withScores)) {
        any = true;
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(7, page, headerLength);
        const ReportGolferLine& l = x.line;
        int t = 1;
        if (org) {
            put(x, page, 1, 1, storedText(h.OrgName));
            t = 2;
        }
        put(x, page, t, 1,
            trim(l.LastName13).substr(0, 15) + ", " + trim(l.FirstName10).substr(0, 10));
        if (id) put(x, page, t, 26, "ID#: " + l.IdText);
        put(x, page, t + 1, 1, "Date: " + formatDate(h.LastRevisionDate, "mm/dd/yy"));
        put(x, page, t + 1, 24, "INDEX: " + trimLeft(l.IndexText));
        const CourseRecord& home = x.source().course(h.HomeCourse);
        // The home course shows as its first 13 characters, a dash and the abbreviation of the
        // home tee for the golfer's sex.
        put(x, page, t + 2, 1,
            padRight(storedText(home.CourseName), 30).substr(0, 13) + "-" +
                courseAbbrev(home, homeTee(h, l.SexCode)));
        put(x, page, t + 2, 18, "COURSE HDCP: " + trim(l.HandicapText));
        if (withScores) {
            for (size_t i = 0; i < x.scores.size(); ++i) {
                const ReportScoreLine& s = x.scores[i];
                const int n = static_cast<int>(i) + 1;
                std::string item = (datesOn ? s.DateText : "") +
                                   (coursesOn ? " " + s.CourseShort.substr(0, 9) : "") + " " +
                                   (scoresOn ? scorePart(s, -3) : "");
                // The n-th score's row and column come from the line width and the item width. The
                // rows count from the course line.
                put(x, page, t + 2 + ReportXFGetRowy(W, itemWidth, n),
                    ReportXFGetColx(W, itemWidth, n), item);
            }
        }
        x.ReportXOutput(7, page);
    }
    if (!any) x.NoNamesMarked();
    x.ReportXClose();
}

void runDotMatrixLabels(ReportEngine& x) {
    x.ReportXControl(18);
    x.printMode = PrintDotMatrix;
    ReportSetupEntry& en = x.entry();
    // This report always uses a 12-line by 75-column form with no top or bottom margin, whatever
    // the setup held. The values are written into the entry itself.
    en.Layout[kPageLength] = 12;
    en.Layout[kPageWidth] = 75;
    en.Layout[kTopMargin] = 0;
    en.Layout[kBottomMargin] = 0;
    x.scoresToRead = 20;
    const RosterHeader& h = x.header();
    const bool id = option(x, 1), hcp = option(x, 2), ratingSlope = option(x, 3),
               rounds = option(x, 4);
    const std::string org = trimRight(storedText(h.OrgName));
    int record = 1;
    bool any = false;
    ReportPage page;
    while (nextGolfer(x, record, true)) {
        any = true;
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(18, page, headerLength);
        const ReportGolferLine& l = x.line;
        std::string name = nameWithComma(l, true);
        if (id) name = padRight(name, 16) + " #" + l.IdText;
        put(x, page, 2, 4, name);
        if (!trim(org).empty()) put(x, page, 3, 4, org);
        // Index 1 stands for SexCode 2. It picks the home-course label, the home tee's rating and
        // its slope.
        const int sex = l.SexCode == 2 ? 1 : 0;
        if (hcp) {
            put(x, page, 4, 1, x.homeCourseLabel(sex, 29));
            // The rating and slope take precedence over the round count. Both appear only when the
            // handicap lines are on.
            if (ratingSlope) {
                const CourseRecord& home = x.source().course(h.HomeCourse);
                const int tee = homeTee(h, l.SexCode);
                put(x, page, 5, 1,
                    FormatNumber(home.rating(tee, sex), "00.0") + "\\" +
                        FormatNumber(home.slope(tee, sex), "000"));
            } else if (rounds) {
                put(x, page, 5, 1, "# Rounds: " + ItoSt(l.SeasonScores, 2));
            }
        }
        const int d = hcp ? 6 : 5;
        put(x, page, d, 8, formatDate(h.LastRevisionDate, "mm/dd/yy"));
        put(x, page, d, 17, l.IndexText);
        if (hcp) put(x, page, d, 22, l.HandicapText);
        // At most 20 scores are placed, five columns each in a 28-column grid. The grid starts on
        // the line below the date and is shifted two columns right.
        for (size_t i = 0; i < x.scores.size() && i < 20; ++i) {
            const int n = static_cast<int>(i) + 1;
            put(x, page, d + 1 + ReportXFGetRowy(28, 5, n), ReportXFGetColx(28, 5, n) + 2,
                scorePart(x.scores[i], 3));
        }
        x.ReportXOutput(18, page);
    }
    if (!any) x.NoNamesMarked();
    x.ReportXClose();
}

void runLaserLabels(ReportEngine& x) {
    x.ReportXControl(19);
    x.printMode = PrintLaserLabels;
    ReportSetupEntry& en = x.entry();
    x.scoresToRead = 20;
    const RosterHeader& h = x.header();
    const bool id = option(x, 2), hcp = option(x, 3);
    const std::string org = trimRight(storedText(h.OrgName));
    // Options 0 and 1 give the column (1 or 2) and row (1 to 5) of the first label, so printing
    // can start partway down the first sheet. Both options are then set back to 1 in the entry.
    int row = std::clamp<int>(en.option(1), 1, 5);
    int column = std::clamp<int>(en.option(0), 1, 2);
    en.Options[0] = 1;
    en.Options[1] = 1;
    const int top = en.Layout[kTopMargin];
    int record = 1;
    bool any = false, onPage = false;
    ReportPage page;
    auto newSheet = [&]() {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(19, page, headerLength);
        onPage = false;
    };
    newSheet();
    while (nextGolfer(x, record, true)) {
        // A sheet holds five rows of two labels. Once the fifth row is full, the sheet is output
        // and the next golfer starts at the top left of a new sheet.
        if (row > 5) {
            x.ReportXOutput(19, page);
            newSheet();
            row = 1;
            column = 1;
        }
        any = onPage = true;
        const ReportGolferLine& l = x.line;
        // Rows are 11 lines apart below the top margin, and columns are 33 apart. For example, row
        // 3, column 2 with a top margin of 2 gives F = 25 and e = 33.
        const int F = top + 1 + 11 * (row - 1);
        const int e = 33 * (column - 1);
        std::string name = nameWithComma(l, true);
        if (id) {
            const std::string idText = trim(l.IdText);
            // The name is padded so that it, " #" and the ID fill 26 columns. For example, ID
            // "1234" pads the name to 20 characters.
            const int room = std::max(0, 24 - static_cast<int>(idText.size()));
            name = padRight(name, static_cast<size_t>(room)) + " #" + idText;
        }
        put(x, page, F, 5 + e, name);
        if (!trim(org).empty()) put(x, page, F + 1, 4 + e, org);
        if (hcp) put(x, page, F + 2, 2 + e, x.homeCourseLabel(l.SexCode == 2 ? 1 : 0, 28));
        put(x, page, F + 4, 6 + e, formatDate(h.LastRevisionDate, "mm/dd/yy"));
        // The index and handicap use their own columns: 16 and 21 on the left label, 50 and 55 on
        // the right.
        put(x, page, F + 4, column == 1 ? 16 : 50, l.IndexText);
        if (hcp) put(x, page, F + 4, column == 1 ? 21 : 55, l.HandicapText);
        for (size_t i = 0; i < x.scores.size() && i < 20; ++i) {
            const int n = static_cast<int>(i) + 1;
            put(x, page, F + 5 + ReportXFGetRowy(28, 5, n), e + ReportXFGetColx(28, 5, n) + 2,
                scorePart(x.scores[i], 3));
        }
        // Labels fill the left column, then the right, then move to the next row.
        if (++column > 2) {
            column = 1;
            ++row;
        }
    }
    // The last sheet is output only if a label was placed on it.
    if (onPage) x.ReportXOutput(19, page);
    if (!any) x.NoNamesMarked();
    x.ReportXClose();
}

} // namespace bw
