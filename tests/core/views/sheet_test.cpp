/*
 * Exercises Sheet's sorting, row and column structure, layered formats, its text file format and
 * its exports. Sheets are built with a label in column 0, so a test can see whole rows move when
 * they are sorted or inserted. File tests save to and load from a per-process temporary folder.
 * They also feed sheetFromText hand-built texts, checking that each refusal names its cause and
 * leaves the target sheet unchanged. The export tests check tab text, HTML escaping and
 * formatting, and the choice of format by file ending.
 */
#include "views/sheet.h"
#include "views/sheet_export.h"
#include "views/sheet_file.h"

#include "common/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace bw;

namespace {

// Names the folder by process id, so concurrent test processes write apart.
std::string tempDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("bw_views_sheet_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// Column 0 holds a row label so that tests see whole rows move.
Sheet sheetOf(const std::vector<std::vector<std::string>>& rows) {
    // Column 0 is the label, so the sheet has one column fewer than each input row. Input rows go
    // to sheet rows 1..n, leaving heading row 0 empty.
    Sheet s(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()) - 1);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            s.setText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
    return s;
}

// Reads rows 1..rowCount, skipping heading row 0.
std::vector<std::string> column(const Sheet& s, int col) {
    std::vector<std::string> out;
    for (int r = 1; r <= s.rowCount(); ++r)
        out.push_back(s.text(r, col));
    return out;
}

} // namespace

TEST(SheetSort, StableByThreeKeysWithDirections) {
    // label, group (text), score (whole), name
    Sheet s = sheetOf({{"a", "B", "80", "x"},
                       {"b", "a", "72", "y"},
                       {"c", "b", "80", "z"},
                       {"d", "A", "72", "w"},
                       {"e", "b", "90", "v"},
                       {"f", "a", "72", "u"}});
    s.setKind(-1, 2, CellKind::Whole);
    // Sorts by column 1 ascending as text and then by column 2 descending as whole numbers. The
    // a/A group holds b, d and f, all at 72, so they keep their order. The b/B group sorts e (90)
    // ahead of a and c (both 80), and a and c keep their order.
    s.sortRows(1, 6, {{1, true}, {2, false}});
    // Groups compare without regard to case; equal rows keep their order (b before d
    // before f; a before c).
    EXPECT_EQ(column(s, 0), (std::vector<std::string>{"b", "d", "f", "e", "a", "c"}));
    EXPECT_EQ(column(s, 3), (std::vector<std::string>{"y", "w", "u", "v", "x", "z"}));
}

// Column 1 becomes whole numbers and column 2 dates, so each sorts by value rather than by text.
TEST(SheetSort, NumbersDatesAndEmptyCells) {
    Sheet s = sheetOf(
        {{"a", "10", "01/02/99"}, {"b", "9", "12/31/98"}, {"c", "", "02/01/05"}, {"d", "100", ""}});
    s.setKind(-1, 1, CellKind::Whole);
    s.setKind(-1, 2, CellKind::Date);
    // Ascending whole numbers: the empty cell c comes first, then 9 (b), 10 (a) and 100 (d).
    s.sortRows(1, 4, {{1, true}});
    EXPECT_EQ(column(s, 0), (std::vector<std::string>{"c", "b", "a", "d"}));
    // Descending dates put 02/01/05 (c) above 01/02/99 (a) and 12/31/98 (b), with the empty date
    // (d) last.
    s.sortRows(1, 4, {{2, false}});
    EXPECT_EQ(column(s, 0), (std::vector<std::string>{"c", "a", "b", "d"}));
    // A text column holding the same numbers compares as text.
    s.setKind(-1, 1, CellKind::Text);
    s.sortRows(1, 4, {{1, true}});
    // As text, "100" sorts before "9" and the empty text comes first.
    EXPECT_EQ(column(s, 1), (std::vector<std::string>{"", "10", "100", "9"}));
}

TEST(SheetSort, MovesFormatsAndHeightsButNotPageBreaksOrOutsideRows) {
    Sheet s = sheetOf({{"top", "0"}, {"x", "3"}, {"y", "1"}, {"z", "2"}});
    s.setKind(-1, 1, CellKind::Whole);
    s.setBackColor(2, 1, 0xFF0000);
    s.setRowHeight(2, 999);
    s.setPageBreak(3, true);
    // The sort covers rows 2 to 4, so "top" in row 1 stays put. Row x, with its red background and
    // height 999, moves from row 2 to row 4, while the page break stays on row 3.
    s.sortRows(2, 4, {{1, true}});
    EXPECT_EQ(column(s, 0), (std::vector<std::string>{"top", "y", "z", "x"}));
    EXPECT_EQ(s.format(4, 1).back, 0xFF0000u);
    EXPECT_EQ(s.rowHeight(4), 999);
    EXPECT_EQ(s.format(2, 1).back, kWhite);
    EXPECT_EQ(s.pageBreakRows(), std::vector<int>{3});
}

TEST(SheetStructure, InsertAndDeleteRowsAndColumns) {
    Sheet s = sheetOf({{"r1", "a", "b", "c"}, {"r2", "d", "e", "f"}});
    s.setColWidth(2, 777);
    // Inserting at column 2 shifts the old column 2 and its width 777 to column 3 and leaves
    // column 2 empty.
    s.insertCols(2, 1);
    EXPECT_EQ(s.colCount(), 4);
    EXPECT_EQ(s.text(1, 3), "b");
    EXPECT_EQ(s.text(1, 2), "");
    EXPECT_EQ(s.colWidth(3), 777);
    // Removes columns 1 and 2 (a and the inserted blank), leaving b/e and c/f as columns 1 and 2.
    s.deleteCols(1, 2);
    EXPECT_EQ(s.colCount(), 2);
    EXPECT_EQ(s.text(2, 1), "e");
    // Two rows inserted at row 1 push r1 down to row 3.
    s.insertRows(1, 2);
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.text(3, 0), "r1");
    // Asking for 10 rows from row 3 removes only rows 3 and 4.
    s.deleteRows(3, 10); // clamped to the rows that exist
    EXPECT_EQ(s.rowCount(), 2);
    // Out-of-range indexes are ignored, not fatal.
    s.setText(99, 99, "x");
    s.deleteRows(0, 1);
    EXPECT_EQ(s.text(99, 99), "");
}

TEST(SheetFormat, ColumnFormatAppliesUnderCellOverrides) {
    Sheet s(3, 2);
    s.setBackColor(2, 1, 0x00FF00);
    // Setting the column's alignment after the cell's own background still reaches that cell,
    // while the cell keeps its green background.
    s.setHAlign(-1, 1, HAlign::Right);
    EXPECT_EQ(s.format(1, 1).hAlign, HAlign::Right);
    EXPECT_EQ(s.format(2, 1).hAlign, HAlign::Right); // the override takes the column change
    EXPECT_EQ(s.format(2, 1).back, 0x00FF00u);
    EXPECT_EQ(s.format(1, 2).hAlign, HAlign::Left);
    // Row 0 with a column of -1 formats the heading row only, so the data row below stays not
    // bold.
    s.setFont(0, -1, FontSpec{"Arial", 12, true});
    EXPECT_TRUE(s.format(0, 2).font.bold);
    EXPECT_FALSE(s.format(1, 2).font.bold);
}

TEST(SheetFile, RoundTripKeepsTextsAndFormatting) {
    Sheet s(4, 3);
    s.frozenRows = 1;
    s.frozenCols = 2;
    s.showHGrid = false;
    s.gridColor = 0x123456;
    s.showRowHeaders = false;
    s.defaultRowHeight = 300;
    // The CR, tab, backslash, comma and quotes give the file format characters it must escape and
    // restore.
    s.setText(0, 1, "Hole\r#1");
    s.setText(1, 0, "00007");
    s.setText(1, 1, "tab\there\\back");
    s.setText(2, 2, "Zoë, \"quoted\"");
    s.setText(4, 3, "last");
    s.setKind(-1, 2, CellKind::Decimal);
    s.setHAlign(-1, 2, HAlign::Center);
    s.setFont(0, -1, FontSpec{"Courier New", 9.5, true, true, false});
    s.setForeColor(3, 3, 0xAA0000);
    s.setBackColor(3, 3, 0xC0FFC0);
    s.setLocked(1, 1, true);
    s.setMultiLine(0, 1, true);
    s.setMaxLength(-1, 1, 100);
    s.setBorder(2, 1, EdgeRight | EdgeBottom, BorderStyle::Dotted, 0xE0E0E0);
    // Column 0 is both zero-width and hidden, to check that both settings round-trip.
    s.setColWidth(0, 0);
    s.setColHidden(0, true);
    s.setColWidth(3, 2500);
    s.setItemData(2, 2);
    s.setRowHeight(0, 510);
    s.setRowHidden(3, true);
    s.setPageBreak(4, true);

    std::string dir = tempDir();
    std::string error;
    ASSERT_TRUE(saveSheet(s, dir + "round.sheet", error)) << error;
    Sheet back;
    ASSERT_TRUE(loadSheet(back, dir + "round.sheet", error)) << error;

    // sheetToText is the text that is saved, so equal texts mean nothing was lost beyond the
    // fields checked one by one below.
    EXPECT_EQ(sheetToText(back), sheetToText(s));
    EXPECT_EQ(back.rowCount(), 4);
    EXPECT_EQ(back.colCount(), 3);
    EXPECT_EQ(back.frozenCols, 2);
    EXPECT_FALSE(back.showHGrid);
    EXPECT_EQ(back.gridColor, 0x123456u);
    EXPECT_EQ(back.text(0, 1), "Hole\r#1");
    EXPECT_EQ(back.text(1, 1), "tab\there\\back");
    EXPECT_EQ(back.text(2, 2), "Zoë, \"quoted\"");
    EXPECT_EQ(back.format(4, 2).kind, CellKind::Decimal);
    EXPECT_EQ(back.format(4, 2).hAlign, HAlign::Center);
    EXPECT_EQ(back.format(0, 3).font, (FontSpec{"Courier New", 9.5, true, true, false}));
    EXPECT_EQ(back.format(3, 3).back, 0xC0FFC0u);
    EXPECT_EQ(back.format(3, 3).fore, 0xAA0000u);
    EXPECT_TRUE(back.format(1, 1).locked);
    EXPECT_TRUE(back.format(0, 1).multiLine);
    EXPECT_EQ(back.format(3, 1).maxLength, 100);
    // The dotted right and bottom edges land in borders[3], while borders[0] stays without a
    // border.
    EXPECT_EQ(back.format(2, 1).borders[3], (Border{BorderStyle::Dotted, 0xE0E0E0}));
    EXPECT_EQ(back.format(2, 1).borders[0].style, BorderStyle::None);
    EXPECT_TRUE(back.colHidden(0));
    EXPECT_EQ(back.colWidth(3), 2500);
    // A column whose width was never set loads with the default width.
    EXPECT_EQ(back.colWidth(1), Sheet::kDefaultColWidth);
    EXPECT_EQ(back.itemData(2), 2);
    EXPECT_EQ(back.rowHeight(0), 510);
    // Row 1 was never sized, so it takes defaultRowHeight, 300.
    EXPECT_EQ(back.rowHeight(1), 300);
    EXPECT_TRUE(back.rowHidden(3));
    EXPECT_EQ(back.pageBreakRows(), std::vector<int>{4});
}

TEST(SheetFile, CorruptFilesAreRefusedAndLeaveTheSheetAlone) {
    Sheet good(2, 2);
    good.setText(1, 1, "keep");
    const std::string valid = sheetToText(good);
    struct Case {
        const char* name;
        std::string text;
        const char* expect; // part of the message
    };
    // The valid text cut just before its "end" line.
    std::string noEnd = valid.substr(0, valid.find("end\n"));
    std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"not a sheet", "hello\n", "line 1: this is not a sheet file"},
        {"newer version", "BRACKWELL-SHEET\t9\nsize\t1\t1\nend\n", "newer version"},
        {"cell outside", valid.substr(0, valid.find("end\n")) + "cell\t3\t1\t-1\tx\nend\n",
         "out of range"},
        {"huge count", "BRACKWELL-SHEET\t1\nsize\t99999999\t1\nend\n", "out of range"},
        {"unknown format", "BRACKWELL-SHEET\t1\nsize\t1\t1\ncell\t1\t1\t5\tx\nend\n",
         "out of range"},
        {"bad number", "BRACKWELL-SHEET\t1\nsize\t1x\t1\nend\n", "not a whole number"},
        {"bad escape", "BRACKWELL-SHEET\t1\nsize\t1\t1\ncell\t1\t1\t-1\ta\\q\nend\n", "escape"},
        {"cut short", noEnd, "ends too early"},
        {"missing field", "BRACKWELL-SHEET\t1\nsize\t1\t1\nrow\t1\t300\nend\n", "missing"},
        {"cells beyond any use",
         [] {
             // A large declared size followed by 700 cells in column 15999, which the parser must
             // refuse as too many cells.
             std::string t = "BRACKWELL-SHEET\t1\nsize\t1000000\t16000\n";
             for (int r = 1; r <= 700; ++r)
                 t += "cell\t" + std::to_string(r) + "\t15999\t-1\tx\n";
             return t + "end\n";
         }(),
         "too many cells"},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy of good; after a refusal the copy must still hold "keep"
        // and 2 rows, so no partial load may show.
        Sheet s = good;
        std::string error;
        EXPECT_FALSE(sheetFromText(c.text, s, error)) << c.name;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(s.text(1, 1), "keep") << c.name;
        EXPECT_EQ(s.rowCount(), 2) << c.name;
    }
    std::string error;
    Sheet s = good;
    EXPECT_FALSE(loadSheet(s, tempDir() + "missing.sheet", error));
    EXPECT_EQ(s.text(1, 1), "keep");
}

TEST(SheetFile, UnknownLinesFromALaterAdditionAreSkipped) {
    Sheet s;
    std::string error;
    // A line the reader does not know ("zoom") is skipped, and the cell after it still loads.
    ASSERT_TRUE(sheetFromText("BRACKWELL-SHEET\t1\nsize\t1\t1\nzoom\t150\ncell\t1\t1\t-1\tx\nend\n",
                              s, error))
        << error;
    EXPECT_EQ(s.text(1, 1), "x");
}

TEST(SheetExport, TabTextSkipsHiddenColumnsAndFlattensBreaks) {
    Sheet s(2, 3);
    s.setColHidden(0, true);
    s.setText(0, 1, "Print?");
    s.setText(0, 2, "Hole\r#1");
    s.setText(0, 3, "Name");
    s.setText(1, 0, "00001");
    s.setKind(-1, 1, CellKind::CheckBox);
    s.setText(1, 1, "1");
    s.setText(1, 2, "4");
    s.setText(1, 3, "Smith,\tJo");
    s.setText(2, 1, "0");
    // Column 0 is hidden and column 3 has zero width, so both are left out of the export.
    s.setColWidth(3, 0); // zero width counts as hidden
    // The checked box exports as "Yes" and the unchecked one as an empty field. The CR in the
    // heading becomes a space, and row 2 is just a tab between its two empty fields.
    EXPECT_EQ(sheetToTabText(s), "Print?\tHole #1\r\nYes\t4\r\n\t\r\n");
    ExportOptions noHeads;
    noHeads.columnHeadings = 0;
    EXPECT_EQ(sheetToTabText(s, noHeads), "Yes\t4\r\n\t\r\n");
}

TEST(SheetExport, HtmlEscapesAndCarriesFormatting) {
    Sheet s(1, 2);
    s.showRowHeaders = false;
    s.setText(0, 1, "A<B");
    s.setText(1, 1, "x & \"y\"");
    s.setText(1, 2, "two\rlines");
    s.setFont(1, 1, FontSpec{"Arial", 14, true});
    s.setHAlign(-1, 2, HAlign::Right);
    s.setBackColor(1, 2, 0xC0FFC0);
    // Row headers are off, so any "<th" can only come from the column headings.
    std::string html = sheetToHtml(s);
    EXPECT_NE(html.find("<th"), std::string::npos);
    EXPECT_NE(html.find("A&lt;B</th>"), std::string::npos);
    EXPECT_NE(html.find("x &amp; &quot;y&quot;</td>"), std::string::npos);
    // A CR inside a cell becomes a <br> in the page.
    EXPECT_NE(html.find("two<br>lines"), std::string::npos);
    EXPECT_NE(html.find("font-weight:bold"), std::string::npos);
    EXPECT_NE(html.find("text-align:right"), std::string::npos);
    EXPECT_NE(html.find("background:#C0FFC0"), std::string::npos);
}

TEST(SheetExport, ChoosesTheFormatByTheFileEnding) {
    Sheet s(1, 1);
    s.setText(1, 1, "84");
    std::string dir = tempDir();
    std::string error;
    // The ending is matched without regard to case, so ".HtM" still writes HTML.
    EXPECT_TRUE(exportSheetByName(s, dir + "list.HtM", error)) << error;
    EXPECT_NE(readWholeFile(dir + "list.HtM")->find("<table"), std::string::npos);
    EXPECT_TRUE(exportSheetByName(s, dir + "list.txt", error));
    EXPECT_TRUE(exportSheetByName(s, dir + "list.xlsx", error)) << error;
    auto xlsx = readWholeFile(dir + "list.xlsx");
    ASSERT_TRUE(xlsx);
    // The workbook file begins with "PK", the signature of a zip container.
    EXPECT_EQ(xlsx->substr(0, 2), "PK"); // a zip container
    // An unknown ending is refused with the export message and no file is created.
    EXPECT_FALSE(exportSheetByName(s, dir + "list.doc", error));
    EXPECT_EQ(error, "File Print NOT successful.");
    EXPECT_FALSE(FileExists(dir + "list.doc"));
    EXPECT_FALSE(exportSheetByName(s, dir + "no/such/folder/list.htm", error));
}
