// Reports 3, 5 and 14: the posting sheets.
#include "common/text.h"
#include "reports/report_routines.h"

namespace bw {

using namespace reportkit;

namespace {

// Appends piece times times, so a zero or negative count gives an empty string; repeat("+----",
// 13) is 65 characters.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// One golfer of posting sheets 1 and 2: four lines from line t. A block is begun
// only on a usable line and when all four lines stay on the page.
struct PostingBoxes {
    // border is the rule under the headings and under each golfer, box is the row of empty cells
    // written at column 15, and center is the second line's pattern. On the wide sheet border is
    // 14 + 110 + 1 = 125 characters and box is 111.
    std::string border, box, center;
};

// Picks the report, then has golferPages call start for the headings and the lambda below for each
// golfer. The lambda writes lines t to t+3 and returns t+3, the golfer's last line. indexOnLine3
// chooses between the two third-line layouts.
void postingSheet(ReportEngine& x, int report, const PostingBoxes& b,
                  const std::function<int(ReportPage&, int)>& start, bool indexOnLine3) {
    x.ReportXControl(report);
    // Option 2 puts the plain box row on the second line instead of center, option 3 adds the
    // handicap text and option 4 the ID.
    const bool noCenter = option(x, 2), handicap = option(x, 3), id = option(x, 4);
    golferPages(x, false, lastBlockStart(x, 4), start, [&](ReportPage& page, int t) {
        const ReportGolferLine& l = x.line;
        // The last name is cut to 14 characters so that it ends before the boxes, which begin at
        // column 15.
        put(x, page, t, 1, l.LastName13.substr(0, 14));
        put(x, page, t, 15, b.box);
        put(x, page, t + 1, 15, noCenter ? b.box : b.center);
        put(x, page, t + 1, 1, l.FirstName10.substr(0, 14));
        // On the wide sheet the index goes at column 1 and the handicap at 9. The ID is written
        // afterwards at the same column 1 as the index.
        if (indexOnLine3) {
            if (handicap) {
                put(x, page, t + 2, 1, l.IndexText);
                put(x, page, t + 2, 9, l.HandicapText);
            }
            if (id) put(x, page, t + 2, 1, "#" + trim(l.IdText));
        } else {
            if (id) put(x, page, t + 2, 1, "#" + trim(l.IdText));
            if (handicap) put(x, page, t + 2, 9, l.HandicapText);
        }
        put(x, page, t + 2, 15, b.box);
        put(x, page, t + 3, 1, b.border);
        // The border on t+3 is this golfer's last line, and the next block starts from it.
        return t + 3;
    });
}

} // namespace

// Report 3 has 22 score cells per golfer. The center row alternates blank and ruled cells, eleven
// pairs in all.
void runPostingSheetWide(ReportEngine& x) {
    const PostingBoxes b{std::string(14, '-') + repeat("+----", 22) + "+",
                         repeat("|    ", 22) + "|", "|" + repeat("    +----+", 11)};
    const bool crsl = x.setup().entry(3).option(1) != 0;
    postingSheet(
        x, 3, b,
        [&](ReportPage& page, int t) {
            // The line after the header is skipped even without the CR/SL heading, which leaves it
            // empty. The border below it is returned as the last heading line.
            ++t;
            if (crsl)
                put(x, page, t, 1,
                    "NAME/HANDICAP:     CR/SL     CR/SL     CR/SL     CR/SL     CR/SL     CR/SL    "
                    " "
                    "CR/SL     CR/SL     CR/SL     CR/SL     CR/SL");
            put(x, page, ++t, 1, b.border);
            return t;
        },
        true);
}

// Report 5 has 13 cells per golfer, and its second line is fully ruled ("+----" cells).
void runPostingSheet1(ReportEngine& x) {
    const PostingBoxes b{std::string(14, '-') + repeat("+----", 13) + "+",
                         repeat("|    ", 13) + "|", repeat("+----", 13) + "+"};
    const bool crsl = x.setup().entry(5).option(1) != 0;
    const bool handicap = x.setup().entry(5).option(3) != 0;
    postingSheet(
        x, 5, b,
        [&](ReportPage& page, int t) {
            ++t;
            // Without CR/SL, option 3 of entry 5 still writes a plain NAME/HANDICAP heading. With
            // neither option the heading line stays empty.
            if (crsl)
                put(x, page, t, 1,
                    "NAME/HANDICAP: CR/SL     CR/SL     CR/SL     CR/SL     CR/SL     CR/SL");
            else if (handicap)
                put(x, page, t, 1, "NAME/HANDICAP");
            put(x, page, ++t, 1, b.border);
            return t;
        },
        false);
}

// Report 14 gives each golfer a 20-line block. Its heading callback writes nothing and returns 0.
void runPostingSheetDetailed(ReportEngine& x) {
    x.ReportXControl(14);
    // With double spacing every line of the block moves one down, so the last allowed block start
    // is lowered by the same one line.
    const int ds = x.entry().doubleSpace() ? 1 : 0;
    static const std::string courseRow =
        "  Course # / TEE   ___|__  ___|__  ___|__  ___|__  ___|__  ___|__  ___|__";
    static const std::string dateRow =
        "  Date of Play     ______  ______  ______  ______  ______  ______  ______";
    static const std::string ratingRow =
        " *Rating(Unlisted) ______  ______  ______  ______  ______  ______  ______";
    static const std::string slopeRow =
        "**Slope (Unlisted) ______  ______  ______  ______  ______  ______  ______";
    static const std::string scoreRow =
        "  Adjusted Score   ______  ______  ______  ______  ______  ______  ______";
    static const std::string courseSlopeRow =
        "**Slope ( Course ) ______  ______  ______  ______  ______  ______  ______";
    // "+" and 24 dashes, 25 characters in all, drawn at column 56 above and below the title, ID
    // and name line.
    const std::string nameBox = "+" + std::string(24, '-');
    // A block of 20 lines (one line lower with double spacing) is begun only when
    // its first line is usable and all of it stays on the page.
    golferPages(
        x, false, lastBlockStart(x, 20) - ds, [](ReportPage&, int) { return 0; },
        [&](ReportPage& page, int t) {
            const ReportGolferLine& l = x.line;
            const int L = t + ds;
            put(x, page, L, 8, std::string(80, '-'));
            put(x, page, L + 1, 8, courseRow);
            put(x, page, L + 2, 8, dateRow);
            put(x, page, L + 3, 8, ratingRow);
            put(x, page, L + 4, 8, slopeRow);
            put(x, page, L + 5, 8, scoreRow);
            put(x, page, L + 6, 56, nameBox);
            // The title is padded to 30 characters from column 8, so it ends at column 37, before
            // "ID#:" at 45.
            put(x, page, L + 7, 8, padRight(storedText(x.entry().Title), 30));
            put(x, page, L + 7, 45, "ID#:" + trim(l.IdText));
            put(x, page, L + 7, 56, "| " + nameWithComma(l, true));
            put(x, page, L + 8, 56, nameBox);
            put(x, page, L + 9, 8, courseRow);
            put(x, page, L + 10, 8, dateRow);
            put(x, page, L + 11, 8, ratingRow);
            put(x, page, L + 12, 8, courseSlopeRow);
            put(x, page, L + 13, 8, scoreRow);
            put(x, page, L + 15, 21, "(Please enter a 'T' beside 'Tournament' scores)");
            put(x, page, L + 17, 8, "* Enter Course Rating     ** Enter Slope Rating");
            put(x, page, L + 19, 8, std::string(80, '-'));
            // The closing rule at L+19 is returned as the block's last line, so the block spans L
            // to L+19.
            return L + 19;
        });
}

} // namespace bw
