/*
 * Loads a saved report layout into a Sheet and fills it with one line per golfer marked to print.
 * It also builds the title block from the layout's title lines and header items, and applies the
 * window's width, height and sort rules. load must succeed, which sets name, before save writes
 * anything, because save requires shown(). build clears rebuildNeeded, makes a new title block,
 * passes each printed golfer to the layout's BuildRowReport, then finishes with EndReportBuild.
 * build and rowHeightChanged raise rebuildNeeded again for layouts of several golfers per row.
 */
#include "views/custom_report.h"

#include "common/routines.h"
#include "common/text.h"
#include "store/roster_store.h"

#include <algorithm>

namespace bw {

namespace {

// Rows laid out only to measure a page when a row holds several golfers; with no page-break
// callback, build uses this count as the break row.
constexpr int kMeasureRows = 400;
// Upper bound for a row height in rowHeightChanged; it also caps the lower bound, so a
// neededHeight above it cannot push the height past it.
constexpr int kTallestRow = 1500;

// Compares trimmed and case-insensitive, so " (no line) " matches "(No line)".
bool sameText(const std::string& a, const char* b) {
    return toLower(trim(a)) == toLower(b);
}

} // namespace

CustomReport::CustomReport(RosterStore& store, GridEnvironment environment)
    : layout(store, environment), store_(store) {}

Message CustomReport::cannotLoad() {
    return Message::notice("Notice", "This Report cannot be loaded, you may want to delete it and "
                                     "create a new one.");
}

bool CustomReport::load(const std::string& layoutName) {
    // A zero result from the layout read means failure; clear() then empties name, so shown() is
    // false and save refuses.
    if (layout.LoadGridReport(layoutName, &grid) == 0) {
        clear();
        return false;
    }
    name = layoutName;
    return true;
}

void CustomReport::clear() {
    name.clear();
    title = {};
    grid.reset(0, 0);
    rebuildNeeded = false;
}

bool CustomReport::save() {
    return shown() && layout.SaveGridReport(name, &grid);
}

Sheet CustomReport::titleSheet() const {
    // At least one row even when the title uses none; makeTitleBlock keeps rowsUsed at 3 or less,
    // the number of rows in cells.
    const int rows = std::max(1, title.rowsUsed);
    Sheet s(rows, 3);
    s.setColWidth(1, 1440);
    s.setColWidth(2, 7920);
    s.setColWidth(3, 1440);
    const HAlign align[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c) {
            s.setText(r, c, title.cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)]);
            // Bit 1 of the style gives bold and bit 2 gives italic, so style 3 is bold italic.
            s.modifyFormat(r, c, [&](CellFormat& f) {
                f.kind = CellKind::Text;
                f.hAlign = align[c - 1];
                f.font.name = cp1252ToUtf8(layout.ReportTitleFont);
                f.font.size = layout.ReportTitleFontSize;
                f.font.bold = (layout.ReportTitleFontStyle & 1) != 0;
                f.font.italic = (layout.ReportTitleFontStyle & 2) != 0;
            });
        }
    return s;
}

ReportTitleBlock CustomReport::makeTitleBlock(Date today) const {
    ReportTitleBlock block;
    const RosterHeader& h = store_.CurrentHeader;
    int row = 0;
    for (size_t k = 1; k <= 3; ++k) {
        const std::string& line = layout.ReportTitle[k];
        if (trim(line).empty() || sameText(line, "(No line)")) continue;
        std::string text = line;
        if (sameText(line, "(Organization Name)"))
            text = h.OrgName;
        else if (sameText(line, "(Organization Phone#)"))
            text = h.OrgPhone;
        else if (sameText(line, "(Home Course)"))
            text = store_.CourseTeeLabel(2, 50, h.HomeCourse, h.HomeTee[0], h.HomeTee[1]);
        block.cells[static_cast<size_t>(row++)][1] = cp1252ToUtf8(trim(text));
    }
    int left = 0;
    if (layout.ReportHeaderItem[3])
        block.cells[static_cast<size_t>(left++)][0] = "Rpt#" + cp1252ToUtf8(layout.reportnum);
    if (layout.ReportHeaderItem[1]) block.cells[static_cast<size_t>(left++)][0] = kPageNumberMark;
    if (layout.ReportHeaderItem[2]) block.cells[0][2] = formatDate(today);
    block.rowsUsed = std::max({row, left, layout.ReportHeaderItem[2] ? 1 : 0});
    return block;
}

int CustomReport::build(const std::vector<int>& slots, Asker& asker, Progress& progress,
                        const PageBreakRow& pageBreakRow, Date today) {
    rebuildNeeded = false;
    title = makeTitleBlock(today);
    // One header row plus one row per slot; rows left unfilled are trimmed after the loop through
    // lastDataRow.
    int rows = static_cast<int>(slots.size()) + 1;
    grid.setRowCount(rows);
    progress.start("Building Line...", static_cast<long>(slots.size()), 0);

    // With handicap mode 2, "INDEX" in the header row's texts becomes "Factor".
    if (store_.CurrentHeader.HandicapMode == 2)
        for (int c = 1; c <= grid.colCount(); ++c)
            grid.setText(1, c, ReplaceText(grid.text(1, c), "INDEX", "Factor", 2));

    // Several golfers per row: the page is measured first. The header row is fitted alone, a body
    // height under 100 becomes 200, and 400 body rows are laid out for the break callback.
    if (layout.ReportGolferPerRow > 1) {
        grid.setRowCount(1);
        grid.setMultiLine(1, -1, true);
        layout.SetRowHeight(grid, 1);
        if (layout.ReportBodyRowHeight < 100) {
            layout.ReportBodyRowHeight = 200;
            rebuildNeeded = true;
        }
        grid.setRowCount(kMeasureRows);
        for (int r = 2; r <= kMeasureRows; ++r)
            grid.setRowHeight(r, layout.ReportBodyRowHeight);
        int breakRow = pageBreakRow ? pageBreakRow(grid) : kMeasureRows;
        // Rows 2 to breakRow-1 are the first page's body rows, so a break at row 42 gives 40 rows
        // per page.
        layout.NumberRowsPerPage = static_cast<int16_t>(std::clamp(breakRow - 2, 1, 32000));
        grid.setRowCount(rows);
    }

    int filled = 0;
    long step = 0;
    // step counts every slot, skipped ones included, so progress ends at slots.size(). A skipped
    // slot is one whose read fails or whose PrintFlag is off. BuildRowReport runs right after the
    // golfer is read, while it is the store's current golfer.
    for (int slot : slots) {
        ++step;
        if (progress.cancelled()) break;
        if (!store_.readGolfer(slot) || !store_.CurrentGolfer.PrintFlag) continue;
        progress.step(step);
        layout.BuildRowReport(grid);
        ++filled;
    }
    // At least row 1 is kept, so the header survives when nothing was filled.
    grid.setRowCount(std::max(grid.lastDataRow(), 1));
    layout.EndReportBuild(grid);
    progress.stop();
    if (filled == 0)
        asker.show(Message::notice("No golfers printed",
                                   "No golfers were selected to print.  Go back to the main list "
                                   "and mark at least one golfer to print."));
    return filled;
}

// Row 0 holds the column number; every column showing the same number takes col's width. An empty
// number changes only col.
void CustomReport::columnWidthChanged(int col) {
    if (col < 1 || col > grid.colCount()) return;
    const std::string number = grid.text(0, col);
    int width = grid.colWidth(col);
    if (!number.empty())
        for (int c = 1; c <= grid.colCount(); ++c)
            if (c != col && grid.text(0, c) == number) grid.setColWidth(c, width);
    layout.SetRowHeight(grid, 1);
}

bool CustomReport::rowHeightChanged(int row, int height, int neededHeight, Asker& asker) {
    // The question comes first. For several golfers per row, rebuildNeeded is raised even when the
    // answer is no.
    bool yes = asker.yes(
        Message::yesNo("Change all rows?", "Change all rows to this height?", Answer::Yes));
    if (layout.ReportGolferPerRow > 1) rebuildNeeded = true;
    if (!yes) return false;
    // Example: height 50 with neededHeight 300 gives 300, and 2000 gives 1500. A header-row change
    // still sets ReportBodyRowHeight to h.
    int h = std::clamp(height, std::min(neededHeight, kTallestRow), kTallestRow);
    if (row > 1)
        for (int r = 2; r <= grid.rowCount(); ++r)
            grid.setRowHeight(r, h);
    else
        grid.setRowHeight(row, h);
    layout.ReportBodyRowHeight = h;
    return true;
}

Message CustomReport::sortRefusal() const {
    // An empty Message means sorting is allowed.
    if (layout.ReportGolferPerRow <= 1) return {};
    return Message::notice("Notice", "Reports with more than one golfer per row, cannot be sorted "
                                     "here.  To change the sort order, close reports, sort the "
                                     "main roster, and re-issue this report.");
}

} // namespace bw
