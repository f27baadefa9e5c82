// How a Sheet falls into printed pages: which rows and columns each page holds, the
// scale of smart printing and the height of the page header. Pure arithmetic in
// twips, so the page count and the rows at which pages begin are known without a
// printer; sheet_printer draws what this decides.
#pragma once
#include "sheet_print_setup.h"

#include <vector>

namespace bw::print {

struct PagePart {
    int rowBand = 0; // index into SheetPageLayout::rowBands
    int colBand = 0; // index into SheetPageLayout::colBands
};

struct SheetPageLayout {
    double scale = 1.0;         // the sheet is drawn at this size (below 1 only when smart)
    int headerHeight = 0;       // twips of the page header and the gap under it, unscaled
    bool rowHeadingCol = false; // column 0 printed at the left of every page
    bool colHeadingRow = false; // row 0 printed at the top of every page
    double headingHeight = 0;   // twips of row 0 as printed (0 when it is not)
    // The data rows (1..) and columns (1..) printed, in bands; a page is one row band
    // of one column band. Never empty: a sheet without data gives one empty band.
    std::vector<std::vector<int>> rowBands;
    std::vector<std::vector<int>> colBands;
    // Pages in print order: down the rows of the first column band, then the next.
    std::vector<PagePart> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The first sheet row of each page (0 for a page without rows).
    std::vector<int> pageFirstRows() const;
};

// The height a header line takes: its largest font, with line spacing.
int headerLineHeight(const PageHeaderLine& line);

// paperWidth and paperHeight are the whole sheet of paper in twips; the setup's
// margins are taken off it. Rows start a new page where the sheet has a page break.
// headingHeight: row 0's height as printed when it is taller than the sheet's own
// (headings wrapped onto more lines); 0 keeps the sheet's.
SheetPageLayout layoutSheetPages(const Sheet& sheet, const SheetPrintSetup& setup, int paperWidth,
                                 int paperHeight, double headingHeight = 0);

} // namespace bw::print
