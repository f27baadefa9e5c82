/*
 * Splits a sheet's printed rows and columns into page-sized bands, measured in twips.
 * layoutSheetPages takes the area left inside the margins and removes the page header, heading row
 * and heading column from it. It then packs visible columns and rows into bands, in order, with
 * pack; smart mode instead scales the whole width onto one band. Pages list every row band of one
 * column band before moving to the next, so printing runs down before across.
 */
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace bw::print {

namespace {

// The smallest printable area kept when the margins eat the paper, so that every
// page still holds at least one row and column (drawn clipped).
constexpr int kMinArea = 720;
// White space between the page header and the table.
constexpr int kHeaderGap = 120;

int lastPrintedRow(const Sheet& sheet, const SheetPrintSetup& setup) {
    return setup.wholeGrid ? sheet.rowCount() : sheet.lastDataRow();
}

int lastPrintedCol(const Sheet& sheet, const SheetPrintSetup& setup) {
    if (setup.wholeGrid) return sheet.colCount();
    int last = sheet.lastDataCol();
    // Headings name columns a view has even before any golfer fills them.
    if (setup.columnHeaders)
        for (int c = sheet.colCount(); c > last; --c)
            if (!sheet.text(0, c).empty()) {
                last = c;
                break;
            }
    return last;
}

// Packs items of the given sizes into bands no larger than room; an item larger than
// room gets a band of its own. breakBefore(item) forces a new band.
template <class Size, class Break>
std::vector<std::vector<int>> pack(const std::vector<int>& items, double room, Size size,
                                   Break breakBefore) {
    std::vector<std::vector<int>> bands;
    std::vector<int> band;
    double used = 0;
    for (int item : items) {
        const double s = size(item);
        // A band closes only if it already holds something, so an item larger than room still gets
        // placed. 1e-6 absorbs rounding in the sums. With room 100 and sizes 40, 40, 40, the bands
        // are {1,2} and {3}.
        if (!band.empty() && (used + s > room + 1e-6 || breakBefore(item))) {
            bands.push_back(std::move(band));
            band.clear();
            used = 0;
        }
        band.push_back(item);
        used += s;
    }
    // Empty input gives one empty band, so every layout has at least one page.
    if (!band.empty() || bands.empty()) bands.push_back(std::move(band));
    return bands;
}

} // namespace

std::vector<int> SheetPageLayout::pageFirstRows() const {
    std::vector<int> rows;
    rows.reserve(pages.size());
    for (const PagePart& p : pages) {
        const auto& band = rowBands[static_cast<size_t>(p.rowBand)];
        // A page whose row band is empty reports row 0.
        rows.push_back(band.empty() ? 0 : band.front());
    }
    return rows;
}

int headerLineHeight(const PageHeaderLine& line) {
    const double points = std::max(line.sideFont.size, line.centreFont.size);
    // Twenty twips per point, plus a quarter for spacing: 12 points give 12 × 20 × 1.25 = 300.
    // Sizes under 1 count as 1.
    return static_cast<int>(std::lround(std::max(points, 1.0) * 20 * 1.25));
}

SheetPageLayout layoutSheetPages(const Sheet& sheet, const SheetPrintSetup& setup, int paperWidth,
                                 int paperHeight, double headingHeight) {
    SheetPageLayout out;
    const auto& m = setup.marginsTwips;
    const int width = std::max(kMinArea, paperWidth - std::max(0, m[0]) - std::max(0, m[1]));
    const int height = std::max(kMinArea, paperHeight - std::max(0, m[2]) - std::max(0, m[3]));

    for (const PageHeaderLine& line : setup.header)
        out.headerHeight += headerLineHeight(line);
    // The gap is added only when there is at least one header line.
    if (out.headerHeight > 0) out.headerHeight += kHeaderGap;

    out.rowHeadingCol = setup.rowHeaders && !sheet.colHidden(0) && sheet.colWidth(0) > 0;
    out.colHeadingRow = setup.columnHeaders && !sheet.rowHidden(0) && sheet.rowHeight(0) > 0;
    const double headingWidth = out.rowHeadingCol ? sheet.colWidth(0) : 0;
    // The heading row is at least headingHeight tall, so it can print taller than sheet row 0.
    out.headingHeight = out.colHeadingRow ? std::max<double>(sheet.rowHeight(0), headingHeight) : 0;

    std::vector<int> cols;
    double tableWidth = headingWidth;
    for (int c = 1, last = lastPrintedCol(sheet, setup); c <= last; ++c)
        if (!sheet.colHidden(c) && sheet.colWidth(c) > 0) {
            cols.push_back(c);
            tableWidth += sheet.colWidth(c);
        }
    std::vector<int> rows;
    for (int r = 1, last = lastPrintedRow(sheet, setup); r <= last; ++r)
        if (!sheet.rowHidden(r) && sheet.rowHeight(r) > 0) rows.push_back(r);

    // Smart mode only ever shrinks. A width of 10000 with a table of 12500 gives scale 0.8; a
    // table that fits leaves out.scale unchanged.
    if (setup.smart && tableWidth > width) out.scale = width / tableWidth;

    const double roomWidth = width / out.scale - headingWidth;
    out.colBands = setup.smart ? std::vector<std::vector<int>>{cols}
                               : pack(
                                     cols, roomWidth, [&](int c) { return sheet.colWidth(c); },
                                     [](int) { return false; });
    // The header is printed unscaled, so it is removed before dividing by scale. The repeated
    // heading row is then taken from the scaled room.
    const double bodyHeight =
        std::max(0, height - out.headerHeight) / out.scale - out.headingHeight;
    out.rowBands = pack(
        rows, bodyHeight, [&](int r) { return sheet.rowHeight(r); },
        [&](int r) { return sheet.pageBreak(r); });

    for (int cb = 0; cb < static_cast<int>(out.colBands.size()); ++cb)
        for (int rb = 0; rb < static_cast<int>(out.rowBands.size()); ++rb)
            out.pages.push_back({rb, cb});
    return out;
}

} // namespace bw::print
