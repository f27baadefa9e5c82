/*
 * Checks the HTML and tab-text exports of a Sheet. A sheet built with many kinds of formatting
 * must render exactly as a stored page. The file written by each export must hold the same bytes
 * as the text built in memory, even when that text is large enough to be written in several
 * pieces. A failed tab-text export must report its message and leave no temporary file beside the
 * target. All output goes to a folder under the system temporary directory that is named after the
 * run's random seed.
 */
#include "views/sheet.h"
#include "views/sheet_export.h"

#include "common/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace bw {
namespace {

// Runs with different random seeds get different folders. The trailing slash lets callers append a
// file name directly.
std::string tempDir() {
    std::string dir =
        (std::filesystem::temp_directory_path() /
         ("bw_html_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())))
            .string() +
        "/";
    // create_directories also makes missing parents and does nothing when the folder already
    // exists, so repeated calls in one run are harmless.
    std::filesystem::create_directories(dir);
    return dir;
}

// A sheet whose cells use many formats: fonts, colours, alignments, every border
// style, multi-line and check box cells, a hidden row and column, a page break.
Sheet multiFormatSheet(int rows) {
    // Row 0 and column 0 take headings and row numbers, so the loops below index rows 0..rows and
    // columns 0..6 on a sheet of rows by 6.
    Sheet s(rows, 6);
    s.gridColor = 0x102030;
    s.setText(0, 0, "#");
    for (int c = 1; c <= 6; ++c)
        s.setText(0, c, "Col <" + std::to_string(c) + ">");
    s.setColWidth(2, 2000);
    s.setColHidden(5, true);
    // A row of -1 formats a whole column; here column 4 shows check boxes fed by the "1"/"0" texts
    // set in the loop.
    s.setKind(-1, 4, CellKind::CheckBox);
    s.setHAlign(-1, 3, HAlign::Right);
    s.setFont(-1, 6, FontSpec{"Courier New", 9.5, false, true});
    for (int r = 1; r <= rows; ++r) {
        s.setText(r, 0, std::to_string(r));
        s.setText(r, 1, "Name \"" + std::to_string(r) + "\" & co");
        // Every third row holds a CR LF, which column 2 may show on several lines once
        // setMultiLine is applied below.
        s.setText(r, 2, r % 3 == 0 ? "two\r\nlines" : "one");
        s.setText(r, 3, std::to_string(r * 7) + ".5");
        s.setText(r, 4, r % 2 ? "1" : "0");
        s.setText(r, 5, "hidden");
        s.setText(r, 6, "\xC3\xA9t\xC3\xA9");
        // Heights cycle through 240, 255, 270 and 285 by r % 4; for example r = 1 gives 255 and r
        // = 4 gives 240.
        s.setRowHeight(r, 240 + 15 * (r % 4));
        // A column of -1 colours the whole row, here rows 1, 5, 9 and so on.
        if (r % 4 == 1) s.setBackColor(r, -1, 0xFFFFC0);
        if (r % 5 == 2) s.setFont(r, 1, FontSpec{"Arial", 14, true, false, true});
        if (r % 7 == 3) s.setForeColor(r, 2, 0x0000FF);
    }
    s.setMultiLine(-1, 2, true);
    s.setBorder(1, 1, EdgeAll, BorderStyle::Solid, 0xFF0000);
    s.setBorder(2, 2, EdgeLeft | EdgeTop, BorderStyle::Dashed, 0x00FF00);
    s.setBorder(3, 3, EdgeRight | EdgeBottom, BorderStyle::Dotted, 0x0000FF);
    // Clamping to rows keeps the hidden row and the page break inside small sheets; with 6 rows,
    // row 4 is hidden and the break is set on row 3.
    s.setRowHidden(rows > 4 ? 4 : rows, true);
    s.setPageBreak(rows > 3 ? 3 : rows, true);
    // modifyFormat edits one cell's format in place, giving cells that differ from their column
    // only in vertical or horizontal alignment.
    s.modifyFormat(2, 6, [](CellFormat& f) { f.vAlign = VAlign::Top; });
    s.modifyFormat(3, 6, [](CellFormat& f) { f.vAlign = VAlign::Bottom; });
    s.modifyFormat(5, 1, [](CellFormat& f) { f.hAlign = HAlign::Center; });
    return s;
}

// The in-memory page and the written file must both equal the stored expected page byte for byte.
TEST(SheetHtml, MultiFormatSheetMatchesTheExpectedPage) {
    const Sheet s = multiFormatSheet(6);
    ExportOptions o;
    o.title = "Dues & <List>";
    const auto expected =
        readWholeFile(std::string(BRACKWELL_TEST_DATA) + "/views/multi_format.html");
    ASSERT_TRUE(expected);
    EXPECT_EQ(sheetToHtml(s, o), *expected);
    std::string error;
    const std::string path = tempDir() + "multi.htm";
    ASSERT_TRUE(exportHtml(s, path, error, o)) << error;
    // Both sides are optionals, so a missing file also fails this comparison.
    EXPECT_EQ(readWholeFile(path), expected);

    // A copy with no heading column and no grid lines must drop the grid border colour and the
    // row-number cells.
    ExportOptions noGrid = o;
    noGrid.rowHeadings = 0;
    Sheet plain = s;
    plain.showHGrid = plain.showVGrid = false;
    const std::string html = sheetToHtml(plain, noGrid);
    EXPECT_EQ(html.find("border:1px solid #102030"), std::string::npos);
    EXPECT_EQ(html.find(">1</td>"), std::string::npos); // no row headings
}

TEST(SheetHtml, LargeSheetFileEqualsThePageText) {
    // Far more than one piece of the file.
    const Sheet s = multiFormatSheet(2500);
    // Default options, so headings are included.
    const std::string page = sheetToHtml(s);
    // Ensures the page is larger than 1,000,000 bytes.
    ASSERT_GT(page.size(), 1'000'000u);
    std::string error;
    const std::string path = tempDir() + "large.html";
    ASSERT_TRUE(exportHtml(s, path, error)) << error;
    EXPECT_EQ(readWholeFile(path), page);
}

TEST(SheetTabText, CellBreaksBecomeSpacesAndTheFileEqualsTheText) {
    Sheet s(3, 2);
    s.setText(1, 1, "a\tb");
    s.setText(1, 2, "two\r\nlines");
    s.setText(2, 1, "lone\rcr and\nlf");
    s.setText(3, 2, "plain");
    ExportOptions noHeads;
    noHeads.columnHeadings = 0;
    noHeads.rowHeadings = 0;
    // A tab and each line break (CR LF, lone CR, lone LF) become one space each. Cells are joined
    // by tabs and every row ends in CR LF. Empty cells leave empty fields, so row 2 ends in a tab
    // and row 3 starts with one.
    EXPECT_EQ(sheetToTabText(s, noHeads), "a b\ttwo lines\r\nlone cr and lf\t\r\n\tplain\r\n");

    // Far more than one piece of the file.
    const Sheet large = multiFormatSheet(5000);
    const std::string text = sheetToTabText(large);
    ASSERT_GT(text.size(), 200'000u);
    std::string error;
    const std::string path = tempDir() + "large.txt";
    ASSERT_TRUE(exportTabText(large, path, error)) << error;
    EXPECT_EQ(readWholeFile(path), text);
}

// The target name is taken by a folder, so the export is expected to fail after writing its text,
// and the folder's contents must survive.
TEST(SheetTabText, AFailedWriteSaysSoAndLeavesNothingBehind) {
    // A folder stands where the file should go: the rename over it fails after the
    // whole text was written beside it.
    const std::string dir = tempDir() + "blocked/";
    std::filesystem::create_directories(dir + "roster.txt");
    // A file inside the blocking folder proves that the folder is left untouched.
    ASSERT_TRUE(writeWholeFile(dir + "roster.txt/kept", "old"));
    std::string error;
    EXPECT_FALSE(exportTabText(multiFormatSheet(3000), dir + "roster.txt", error));
    EXPECT_EQ(error, "File Print NOT successful.");
    EXPECT_EQ(readWholeFile(dir + "roster.txt/kept"), std::optional<std::string>("old"));
    // Counts what remains in "blocked/"; only the "roster.txt" folder may be there.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1); // no temporary file left beside it

    error.clear();
    // A missing parent folder fails with the same message.
    EXPECT_FALSE(exportTabText(multiFormatSheet(3), dir + "missing/roster.txt", error));
    EXPECT_EQ(error, "File Print NOT successful.");
}

} // namespace
} // namespace bw
