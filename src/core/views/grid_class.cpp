/*
 * Prepares, fills and finishes a Sheet for one view or one report from the column order and the
 * catalogue in GridColProp. A view goes through FormatGridList, FormatColumnsList, one
 * BuildRowList per golfer and then EndListBuild. A report goes through FormatGridReport,
 * FormatColumnsReport, one BuildRowReport per golfer and then EndReportBuild. GolferSlot,
 * CurrentRow, PageCount and SeparatorCount carry a report's position from one BuildRowReport call
 * to the next, and the two report format steps reset them. The load counters decide whether column
 * widths and row heights are measured from the text or kept as loaded.
 */
#include "views/grid_class.h"

#include "common/text.h"
#include "store/roster_store.h"

#include <algorithm>

namespace bw {

namespace {

constexpr Color kHeaderGreen = 0xC0FFC0;
constexpr Color kGray = 0xC0C0C0;
constexpr Color kLightGray = 0xE0E0E0;
// Most characters any cell accepts, set on the whole sheet by both format steps.
constexpr int kCellTextLimit = 100;

// A size of zero or less falls back to 8. Style bit 1 sets bold and bit 2 sets italic, so style 3
// gives bold italic.
FontSpec fontOf(const std::string& name, int16_t size, int16_t style) {
    FontSpec f;
    f.name = cp1252ToUtf8(name);
    f.size = size > 0 ? size : 8;
    f.bold = (style & 1) != 0;
    f.italic = (style & 2) != 0;
    return f;
}

// Matches by case-insensitive prefix, so any key starting with "VerticalLines" is treated as a
// drawn line column rather than data.
bool isVerticalLines(const std::string& key) {
    return startsWith(toLower(key), "verticallines");
}

} // namespace

GridClass::GridClass(RosterStore& store, GridEnvironment environment)
    : GridColProp(store), store_(&store), env_(environment) {}

// Without a measurer in the environment, the member FixedPitchMeasure is used. That keeps the
// returned reference valid for the object's lifetime.
const TextMeasure& GridClass::measure() const {
    return env_.measure ? *env_.measure : fallbackMeasure_;
}

std::string GridClass::ColumnOrder(int i) const {
    // Positions outside 1..columnCount() give an empty key instead of indexing out of range.
    if (i < 1 || i > columnCount()) return "";
    return columnOrder_[static_cast<size_t>(i - 1)];
}

void GridClass::SetColumnOrder(int i, const std::string& key) {
    if (i < 1) return;
    // Resizing to i drops every entry after position i. Setting position 3 on a five-column list
    // leaves three columns, and setting position 7 pads positions 6 and 7 with empty keys before
    // the new one.
    columnOrder_.resize(static_cast<size_t>(i));
    const GridColumn* e = GridColProp.find(key);
    columnOrder_[static_cast<size_t>(i - 1)] = e ? e->DataFieldName : key;
}

GridColumn* GridClass::entryAt(int i) {
    return GridColProp.find(ColumnOrder(i));
}

// ---- views

void GridClass::FormatGridList(Sheet& grid, int rebuild, int ColumnToStartAt) {
    grid.reset(0, columnCount());
    FontSpec bold = grid.defaultFormat().font;
    bold.bold = true;
    grid.setFont(0, -1, bold);
    // The clamp keeps a saved frozen count inside 0..columnCount() even when the view has fewer
    // columns than when it was saved.
    grid.frozenCols = std::clamp<int>(ListNumberofColsFrozen, 0, columnCount());
    grid.showRowHeaders = false;
    // Column 0 gets zero width, so the row-header column takes no space in a view.
    grid.setColWidth(0, 0);
    grid.setMaxLength(-1, -1, kCellTextLimit);
    if (rebuild != 0) {
        // On a built catalogue this stops at the first key and keeps what it holds.
        GridColProp.AssignColumnProperties(0, ReportType);
        FormatColumnsList(grid, ColumnToStartAt);
    }
}

void GridClass::FormatColumnsList(Sheet& grid, int ColumnToStartAt) {
    if (grid.colCount() < columnCount()) grid.setColCount(columnCount());
    // Starting at ColumnToStartAt lets a caller reformat only the columns after the ones it
    // already set up. Values below 1 are raised to 1.
    for (int i = std::max(ColumnToStartAt, 1); i <= columnCount(); ++i) {
        const GridColumn* e = entryAt(i);
        // A key the catalogue does not know leaves its column unformatted and its heading empty.
        if (!e) continue;
        grid.setColWidth(i, e->Width);
        grid.modifyFormat(-1, i, [&](CellFormat& f) {
            f.kind = cellKindOf(e->DataType);
            f.hAlign = hAlignOf(e->Alignment);
        });
        grid.setItemData(i, e->ColumnFlag);
        // The heading cell shows the header text, centred, on as many lines as it has.
        grid.modifyFormat(0, i, [](CellFormat& f) {
            f.kind = CellKind::Text;
            f.hAlign = HAlign::Center;
            f.multiLine = true;
        });
        grid.setText(0, i,
                     cp1252ToUtf8(GridColumnClass::SetWildCardsForHeader(e->ColumnHeaderName)));
    }
}

void GridClass::BuildRowList(Sheet& grid, int row, int ColumnToStartAt) {
    for (int i = std::max(ColumnToStartAt, 1); i <= columnCount(); ++i) {
        // The data row passed is the sheet row minus the frozen rows, so with no frozen rows sheet
        // row 5 reads data row 5.
        CellValue v = GridColProp.RetrieveDataforGrid(columnOrder_[static_cast<size_t>(i - 1)],
                                                      row - grid.frozenRows);
        grid.setText(row, i, std::move(v.text));
    }
}

std::vector<GridColumnClass::ResolvedColumn> GridClass::resolvedColumns() const {
    std::vector<GridColumnClass::ResolvedColumn> out;
    out.reserve(columnOrder_.size());
    for (const std::string& key : columnOrder_)
        out.push_back(GridColumnClass::resolve(key));
    return out;
}

void GridClass::BuildRowList(Sheet& grid, int row,
                             const std::vector<GridColumnClass::ResolvedColumn>& columns,
                             int ColumnToStartAt) {
    // Stops at the shorter of the column list and the resolved list, so a resolved list made
    // before columns were added cannot be read past its end.
    const int last = std::min(columnCount(), static_cast<int>(columns.size()));
    for (int i = std::max(ColumnToStartAt, 1); i <= last; ++i) {
        const GridColumnClass::ResolvedColumn& column = columns[static_cast<size_t>(i - 1)];
        // Skipped columns keep whatever text the cell already holds.
        if (!column.skipped) grid.setText(row, i, GridColProp.RetrieveDataforGrid(column).text);
    }
}

GolferTexts GridClass::textsUsed() const {
    GolferTexts texts = GolferText::None;
    for (const std::string& key : columnOrder_)
        texts |= GridColumnClass::textsUsedBy(key);
    return texts;
}

void GridClass::EndListBuild(Sheet& grid) {
    // Only the first load fits widths to the text. Setting the counter to 2 makes later calls keep
    // the widths that were loaded or saved. Each column is first set very wide and then fitted to
    // its text.
    if (NumTimesListLoaded <= 1) {
        for (int c = 1; c <= grid.colCount(); ++c) {
            grid.setColWidth(c, 10000);
            SetColWidth(grid, c);
        }
        NumTimesListLoaded = 2;
    }
    // Only the heading row's height is fitted here.
    SetRowHeight(grid, 0);
}

// Column 0 is accepted, so the row-header column can be fitted too.
void GridClass::SetColWidth(Sheet& grid, int col) {
    if (col < 0 || col > grid.colCount()) return;
    int widest = 0;
    const TextMeasure& m = measure();
    // Rows run from 0 through rowCount() inclusive, and empty cells are skipped, so a column with
    // no text gets width 0.
    for (int r = 0; r <= grid.rowCount(); ++r) {
        const std::string& t = grid.text(r, col);
        if (t.empty()) continue;
        widest = std::max(widest, m.textWidth(t, grid.format(r, col).font));
    }
    // A column is never fitted wider than a fifth of the grid. With the default 18000-twip grid, a
    // 5000-twip text gives a 3600-twip column.
    int cap = env_.gridWidth / 5;
    grid.setColWidth(col, std::min(widest, cap));
}

void GridClass::SetRowHeight(Sheet& grid, int row) {
    if (row < 0 || row > grid.rowCount()) return;
    int tallest = 0;
    const TextMeasure& m = measure();
    for (int c = 1; c <= grid.colCount(); ++c) {
        // Hidden columns do not count toward the height.
        if (grid.colHidden(c)) continue;
        const std::string& t = grid.text(row, c);
        tallest = std::max(tallest, m.textHeight(t, grid.format(row, c).font));
    }
    // Row 1, a report's heading row, may grow to 3000 twips but has no lower bound. Every other
    // row stays within 255..1500, so a 100-twip measure becomes 255.
    if (row == 1)
        tallest = std::min(tallest, 3000);
    else
        tallest = std::clamp(tallest, 255, 1500);
    grid.setRowHeight(row, tallest);
}

// ---- reports

void GridClass::FormatGridReport(Sheet& grid) {
    // Row 0 shows the column numbers. Row 1 is frozen as the heading row, and golfer rows start at
    // 2.
    grid.reset(1, columnCount());
    grid.frozenRows = 1;
    grid.showRowHeaders = true;
    grid.showColHeaders = true;
    grid.setColWidth(0, 250);
    grid.showHGrid = ReportShowHGrid;
    grid.showVGrid = ReportShowVGrid;
    grid.gridStyle = BorderStyle::Solid;
    grid.gridColor = kBlack;
    grid.setMaxLength(-1, -1, kCellTextLimit);
    // Starts the separator count afresh. GolferSlot becomes 1 only in FormatColumnsReport.
    GolferSlot = 0;
    SeparatorCount = 0;
}

void GridClass::FormatColumnsReport(Sheet& grid) {
    grid.setRowCount(0);
    // Dropping to zero rows and back to one clears every golfer row left from an earlier build.
    grid.setRowCount(1);
    if (grid.colCount() < columnCount()) grid.setColCount(columnCount());
    FontSpec body = fontOf(ReportBodyFont, ReportBodyFontSize, ReportBodyFontStyle);
    FontSpec header =
        fontOf(ReportColumnHeaderFont, ReportColumnHeaderFontSize, ReportColumnHeaderFontStyle);
    // The heading edges are black when vertical grid lines show and gray otherwise.
    Color edge = ReportShowVGrid ? kBlack : kGray;
    for (int i = 1; i <= columnCount(); ++i) {
        const GridColumn* e = entryAt(i);
        if (!e) continue;
        grid.setText(0, i, cp1252ToUtf8(e->ColumnNumber));
        grid.setColWidth(i, e->Width);
        grid.modifyFormat(-1, i, [&](CellFormat& f) {
            f.kind = cellKindOf(e->DataType);
            f.hAlign = hAlignOf(e->Alignment);
            f.font = body;
        });
        grid.setItemData(i, e->ColumnFlag);
        grid.modifyFormat(1, i, [&](CellFormat& f) {
            f.kind = CellKind::Text;
            f.hAlign = HAlign::Center;
            f.font = header;
            f.back = kHeaderGreen;
            f.fore = kBlack;
            f.borders[1] = f.borders[2] = f.borders[3] = Border{BorderStyle::Solid, edge};
            // Line columns get black borders at indices 0 and 1, whatever the grid settings.
            if (isVerticalLines(e->DataFieldName))
                f.borders[0] = f.borders[1] = Border{BorderStyle::Solid, kBlack};
        });
        grid.setText(1, i,
                     cp1252ToUtf8(GridColumnClass::SetWildCardsForHeader(e->ColumnHeaderName)));
    }
    // Row 0 always uses the fixed small font, independent of the layout's fonts.
    grid.modifyFormat(0, -1, [](CellFormat& f) { f.font = FontSpec{"MS Sans Serif", 8}; });
    // CurrentRow 1 is the heading row, so the first BuildRowReport writes row 2.
    GolferSlot = 1;
    CurrentRow = 1;
    PageCount = 0;
}

// Writes one golfer into the next row of the current slot and returns that slot (1..3). With
// several golfers per row, reaching the page's last row starts the next slot at the top of the
// same page. After the last slot, it moves to slot 1 of a new page. Example with 50 rows per page
// and 2 per row: slot 1 fills rows 2..50, slot 2 fills rows 2..50 again, and then page 2 starts at
// row 52 with a page break there.
int GridClass::BuildRowReport(Sheet& grid) {
    int perRow = std::clamp<int>(ReportGolferPerRow, 1, 3);
    if (perRow > 1 && CurrentRow >= static_cast<int32_t>(NumberRowsPerPage) * (PageCount + 1)) {
        ++GolferSlot;
        if (GolferSlot > perRow) {
            GolferSlot = 1;
            ++PageCount;
        }
        CurrentRow = static_cast<int32_t>(NumberRowsPerPage) * PageCount + 1;
        if (GolferSlot == 1) {
            if (grid.rowCount() < CurrentRow + 1) grid.setRowCount(CurrentRow + 1);
            grid.setPageBreak(CurrentRow + 1, true);
        }
    }
    ++CurrentRow;
    if (grid.rowCount() < CurrentRow) grid.setRowCount(CurrentRow);
    if (GolferSlot < 1) GolferSlot = 1;

    int n = columnCount();
    // Columns are split into equal blocks, one per slot. With 6 columns and 2 per row, columns
    // 1..3 are slot 1 and 4..6 are slot 2. With 7 columns, column 7 lands in block 3, which no
    // slot fills.
    int block = std::max(n / perRow, 1);
    BlockIndex = 1;
    for (int i = 1; i <= n; ++i) {
        if (BlockIndex == GolferSlot) {
            const GridColumn* e = entryAt(i);
            CellValue v =
                GridColProp.RetrieveDataforGrid(ColumnOrder(i), CurrentRow - grid.frozenRows);
            if (e && !v.text.empty()) {
                // Left-aligned text gets a leading space and right-aligned text a trailing space,
                // keeping it off the cell border.
                if (e->Alignment == kAlignLeft)
                    v.text = " " + v.text;
                else if (e->Alignment == kAlignRight)
                    v.text += " ";
            }
            grid.setText(CurrentRow, i, std::move(v.text));
            if (isVerticalLines(ColumnOrder(i))) {
                // A line column gets left and right borders in every slot but the last. In the
                // last of several slots it is narrowed to 8 twips instead.
                if (GolferSlot < perRow || perRow == 1)
                    grid.setBorder(CurrentRow, i, EdgeLeft | EdgeRight, BorderStyle::Solid, kBlack);
                else
                    grid.setColWidth(i, 8);
            }
        }
        if (i % block == 0) ++BlockIndex;
    }

    // After the first load, every row takes the body height saved by EndReportBuild. The first
    // load measures each row.
    if (NumTimesReportLoaded > 1)
        grid.setRowHeight(CurrentRow, ReportBodyRowHeight);
    else
        SetRowHeight(grid, CurrentRow);

    // Separators count only rows written in slot 1, so one line serves all golfers across the row.
    // A setting of 3 or -3 draws a line under every third row.
    if (GolferSlot == 1 && ReportSeparatorLine != 0) {
        ++SeparatorCount;
        if (SeparatorCount == std::abs(ReportSeparatorLine)) {
            DrawSeparatorLine(grid, ReportSeparatorLineColor, EdgeBottom);
            SeparatorCount = 0;
        }
    }
    return GolferSlot;
}

void GridClass::DrawSeparatorLine(Sheet& grid, int32_t colour, int edges) {
    // Colour code 1 is light gray, 2 is gray, and any other value is black.
    Color c = colour == 1 ? kLightGray : colour == 2 ? kGray : kBlack;
    grid.setRangeBorder(CurrentRow, 1, grid.colCount(), edges, BorderStyle::Solid, c);
}

void GridClass::EndReportBuild(Sheet& grid) {
    // Only the first load fits column widths to the report text.
    if (NumTimesReportLoaded <= 1)
        for (int c = 1; c <= grid.colCount(); ++c)
            SetColWidth(grid, c);
    grid.setMultiLine(1, -1, true);
    SetRowHeight(grid, 1);
    // Row 2's height becomes the body height that later loads apply to every row without
    // measuring.
    if (grid.rowCount() > 1) ReportBodyRowHeight = grid.rowHeight(2);
}

} // namespace bw
