// Preparing, filling and finishing view and report grids.
#include "views/grid_class.h"
#include "views_fixture.h"

using namespace bw;
using bw::test::ViewsFixture;

namespace {

class GridFill : public ViewsFixture {
  protected:
    GridEnvironment gridEnv() {
        GridEnvironment e;
        e.measure = &measure; // 100 twips a character, 200 a line at 10 points
        e.gridWidth = 10000;
        return e;
    }
    // A report of the given keys repeated for perRow golfers.
    void makeReport(GridClass& r, std::vector<std::string> keys, int perRow) {
        r.GridColProp.AssignColumnProperties(1);
        int pos = 0;
        for (int copy = 0; copy < perRow; ++copy)
            for (size_t i = 0; i < keys.size(); ++i) {
                r.SetColumnOrder(++pos, keys[i]);
                r.entryAt(pos)->ColumnNumber = std::to_string(i + 1);
            }
        r.ReportGolferPerRow = static_cast<int16_t>(perRow);
        r.ReportBodyFontSize = 10;
        r.ReportColumnHeaderFontSize = 10;
    }
    // Fills golfers with IDs 1..count into the report, as the custom reports window does.
    void fillReport(GridClass& r, Sheet& grid, int count) {
        for (int id = 1; id <= count; ++id) {
            store->CurrentGolfer = golfer(id, id, "G" + std::to_string(id), "F");
            r.BuildRowReport(grid);
        }
    }
};

} // namespace

TEST_F(GridFill, ViewGridIsPreparedFilledAndFittedOnce) {
    GridClass view(*store, gridEnv());
    view.GridColProp.AssignColumnProperties(0);
    view.SetColumnOrder(1, "IDNum");
    view.SetColumnOrder(2, "LFName");
    view.SetColumnOrder(3, "Hole#01");
    view.SetColumnOrder(4, "IndexScreen");
    view.ListNumberofColsFrozen = 2;
    Sheet grid;
    view.FormatGridList(grid, 0, 1);
    view.FormatColumnsList(grid, 1);
    EXPECT_EQ(grid.colCount(), 4);
    EXPECT_EQ(grid.frozenCols, 2);
    EXPECT_EQ(grid.colWidth(0), 0);
    EXPECT_FALSE(grid.showRowHeaders);
    EXPECT_EQ(grid.text(0, 3), "Hole\r#1");
    EXPECT_TRUE(grid.format(0, 1).font.bold);
    EXPECT_EQ(grid.format(1, 1).kind, CellKind::Whole);
    EXPECT_EQ(grid.format(1, 4).hAlign, HAlign::Right);
    EXPECT_EQ(grid.itemData(4), kFlagHandicapLike);
    EXPECT_EQ(grid.format(5, 2).maxLength, 100);

    grid.setRowCount(2);
    store->CurrentGolfer = golfer(1, 7, "Longname-Jones", "Christopher");
    view.BuildRowList(grid, 1);
    store->CurrentGolfer = golfer(2, 12345, "Li", "Bo");
    view.BuildRowList(grid, 2);
    EXPECT_EQ(grid.text(2, 1), "12345");
    EXPECT_EQ(grid.text(1, 2), "Longname-Jones, Christopher");

    view.NumTimesListLoaded = 1;
    view.EndListBuild(grid);
    EXPECT_EQ(view.NumTimesListLoaded, 2);
    // 8-point text at 80 twips a character; the name is capped at a fifth of the grid.
    EXPECT_EQ(grid.colWidth(1), 5 * 80);
    EXPECT_EQ(grid.colWidth(2), 2000);
    EXPECT_EQ(grid.colWidth(3), 4 * 80); // the longer line of the two-line header
    EXPECT_EQ(grid.rowHeight(0), 2 * 160 > 255 ? 2 * 160 : 255);

    // Once fitted, the stored widths stay.
    grid.setColWidth(1, 999);
    view.EndListBuild(grid);
    EXPECT_EQ(grid.colWidth(1), 999);
}

TEST_F(GridFill, ReportGridHeaderRowAndColumnFormats) {
    GridClass r(*store, gridEnv());
    makeReport(r, {"LFName", "Verticallines1", "HandicapScreen"}, 1);
    r.ReportShowVGrid = false;
    r.ReportColumnHeaderFont = "Arial";
    r.ReportColumnHeaderFontStyle = 3;
    Sheet grid;
    r.FormatGridReport(grid);
    r.FormatColumnsReport(grid);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.frozenRows, 1);
    EXPECT_EQ(grid.colWidth(0), 250);
    EXPECT_EQ(grid.text(0, 3), "3");
    EXPECT_EQ(grid.format(0, 3).font, (FontSpec{"MS Sans Serif", 8}));
    EXPECT_EQ(grid.text(1, 1), "Name");
    const CellFormat& head = grid.format(1, 1);
    EXPECT_EQ(head.back, 0xC0FFC0u);
    EXPECT_EQ(head.hAlign, HAlign::Center);
    EXPECT_TRUE(head.font.bold && head.font.italic);
    EXPECT_EQ(head.borders[1], (Border{BorderStyle::Solid, 0xC0C0C0}));
    EXPECT_EQ(head.borders[0].style, BorderStyle::None);
    EXPECT_EQ(grid.format(1, 2).borders[0], (Border{BorderStyle::Solid, kBlack}));
    EXPECT_EQ(grid.format(2, 3).hAlign, HAlign::Right);

    grid.setRowCount(3);
    fillReport(r, grid, 2);
    EXPECT_EQ(grid.text(2, 1), " G1, F"); // left-aligned text gets a leading space
    EXPECT_EQ(grid.text(3, 3), "");
    EXPECT_EQ(grid.format(2, 2).borders[1], (Border{BorderStyle::Solid, kBlack}));
}

TEST_F(GridFill, TwoGolfersPerRowFillPageBandsWithPageBreaks) {
    GridClass r(*store, gridEnv());
    makeReport(r, {"IDNum", "LFName"}, 2);
    r.NumberRowsPerPage = 5;
    Sheet grid;
    r.FormatGridReport(grid);
    r.FormatColumnsReport(grid);
    fillReport(r, grid, 9);

    // Block 1 (columns 1-2) holds golfers 1-4 in rows 2-5, block 2 (columns 3-4)
    // golfers 5-8; golfer 9 starts the next page at row 7.
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(grid.text(row, 1), std::to_string(row - 1)) << row;
        EXPECT_EQ(grid.text(row, 3), std::to_string(row + 3)) << row;
    }
    EXPECT_EQ(grid.text(6, 1), "");
    EXPECT_EQ(grid.text(7, 1), "9");
    EXPECT_EQ(grid.text(7, 3), "");
    EXPECT_EQ(grid.pageBreakRows(), std::vector<int>{7});
    EXPECT_EQ(r.GolferSlot, 1);
    EXPECT_EQ(r.PageCount, 1);
}

TEST_F(GridFill, SeparatorLinesUnderEveryNthRowAcrossAllBlocks) {
    GridClass r(*store, gridEnv());
    makeReport(r, {"IDNum", "Verticallines1"}, 2);
    r.NumberRowsPerPage = 8;
    r.ReportSeparatorLine = 3;
    r.ReportSeparatorLineColor = 1;
    Sheet grid;
    r.FormatGridReport(grid);
    r.FormatColumnsReport(grid);
    fillReport(r, grid, 10);
    // Golfers 1-7 go down block 1 (rows 2-8); lines fall under the 3rd and 6th.
    for (int row = 2; row <= 8; ++row) {
        bool line = row == 4 || row == 7;
        for (int col = 1; col <= 4; ++col) {
            Border bottom = grid.format(row, col).borders[3];
            EXPECT_EQ(bottom.style, line ? BorderStyle::Solid : BorderStyle::None)
                << row << "," << col;
            if (line) {
                EXPECT_EQ(bottom.color, 0xE0E0E0u);
            }
        }
    }
    // The second block's vertical-lines column is the last block: it becomes 8 twips wide.
    EXPECT_EQ(grid.colWidth(4), 8);
    EXPECT_EQ(grid.format(2, 2).borders[0].style, BorderStyle::Solid);
}

TEST_F(GridFill, ReportRowHeightsFollowTheLoadCount) {
    GridClass r(*store, gridEnv());
    makeReport(r, {"IDNum"}, 1);
    r.ReportBodyRowHeight = 444;
    r.NumTimesReportLoaded = 2;
    Sheet grid;
    r.FormatGridReport(grid);
    r.FormatColumnsReport(grid);
    fillReport(r, grid, 2);
    EXPECT_EQ(grid.rowHeight(2), 444);
    grid.setColWidth(1, 777);
    r.EndReportBuild(grid);
    EXPECT_EQ(grid.colWidth(1), 777); // a report shown before keeps its widths

    r.NumTimesReportLoaded = 1;
    r.FormatGridReport(grid);
    r.FormatColumnsReport(grid);
    fillReport(r, grid, 2);
    EXPECT_EQ(grid.rowHeight(2), 255); // fitted, at least 255
    r.EndReportBuild(grid);
    EXPECT_EQ(r.ReportBodyRowHeight, 255);
    EXPECT_TRUE(grid.format(1, 1).multiLine);
}
