/*
 * Round-trips the files views and reports are stored in: view columns (.lt1), report columns and
 * titles (.rt1, .rt2) and print settings (.lt2, .rt3). Tests copy data files into the data folder
 * or write content directly, load through GridClass or the print settings functions, then save
 * under a new name and compare byte for byte. A view file has 21 lines before one line per column,
 * and a report's .rt1 has 59. A column line holds a quoted key, a width and a quoted header;
 * report lines add a column number after the key.
 */
#include "views/grid_class.h"
#include "views/print_settings.h"
#include "views_fixture.h"

#include <filesystem>

using namespace bw;
using bw::test::ViewsFixture;

namespace {

// BRACKWELL_TEST_DATA is a macro naming the test data folder. The trailing slash lets file names
// be appended directly.
const std::string kData = std::string(BRACKWELL_TEST_DATA) + "/views/";

class DefinitionFiles : public ViewsFixture {
  protected:
    // Overwrite is needed because copy_file otherwise fails when the target already exists.
    void copyFixture(const std::string& name) {
        std::filesystem::copy_file(kData + name, env.DataFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Widths read from a file are capped at screenWidth less 400, which is 11600 here.
    GridEnvironment gridEnv() {
        GridEnvironment e;
        e.measure = &measure;
        e.screenWidth = 12000;
        e.gridWidth = 10000;
        return e;
    }
};

} // namespace

TEST_F(DefinitionFiles, ViewFileReadsAndWritesLineForLine) {
    copyFixture("Dues List.lt1");
    GridClass view(*store, gridEnv());
    ASSERT_EQ(view.LoadGridList("Dues List "), 3); // the name is trimmed
    EXPECT_EQ(view.ColumnOrder(1), "IDNum");
    EXPECT_EQ(view.ColumnOrder(3), "SCORE#01");
    // A position past the last column reads as an empty key rather than failing.
    EXPECT_EQ(view.ColumnOrder(4), "");
    EXPECT_EQ(view.ListNumberofColsFrozen, 1);
    EXPECT_EQ(view.NumTimesListLoaded, 2);
    EXPECT_EQ(view.entryAt(2)->Width, 2400);
    // A comma inside a quoted header stays part of the header instead of splitting the line.
    EXPECT_EQ(view.entryAt(2)->ColumnHeaderName, "Name, as filed"); // a comma inside quotes
    EXPECT_EQ(view.entryAt(3)->ColumnHeaderName, "Last<L>Score");

    // Comparing whole files shows that every line is written back exactly, including the 20 after
    // the first that this test never reads.
    ASSERT_TRUE(view.SaveGridList("Copy"));
    EXPECT_EQ(readWholeFile(env.DataFolder + "Copy.lt1"), readWholeFile(kData + "Dues List.lt1"));
}

TEST_F(DefinitionFiles, NewViewHasTwentyOneLinesBeforeItsColumns) {
    GridClass view(*store, gridEnv());
    // Selects the view catalogue; the report tests pass 1. SetColumnOrder then finds printflag
    // regardless of case.
    view.GridColProp.AssignColumnProperties(0);
    const char* keys[] = {"printflag", "IDNum", "LFName", "HomePhone", "Comments"};
    for (int i = 0; i < 5; ++i)
        view.SetColumnOrder(i + 1, keys[i]);
    EXPECT_EQ(view.ColumnOrder(1), "PrintFlag"); // the catalogue's spelling
    view.entryAt(4)->ColumnHeaderName = "Phone \"home\"";
    view.entryAt(5)->Width = 20000;
    ASSERT_TRUE(view.SaveGridList("Five"));
    std::vector<std::string> lines = fileLines(env.DataFolder + "Five.lt1");
    // 26 is the 21 lines before the columns plus five columns. A column given no width or header
    // takes the catalogue's, for example 500 and Print? for PrintFlag.
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "5,0,0");
    EXPECT_EQ(lines[20], "\"\",0,0");
    EXPECT_EQ(lines[21], "\"PrintFlag\",500,\"Print?\"");
    EXPECT_EQ(lines[24], "\"HomePhone\",500,\"Phone home\""); // a quote cannot be stored

    GridClass back(*store, gridEnv());
    ASSERT_EQ(back.LoadGridList("Five"), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(back.ColumnOrder(i), view.ColumnOrder(i));
    EXPECT_EQ(back.entryAt(5)->Width, 12000 - 400); // capped at the screen width less 400

    // Setting a position makes the list exactly that long.
    back.SetColumnOrder(2, "Sex");
    EXPECT_EQ(back.columnCount(), 2);
}

TEST_F(DefinitionFiles, BrokenOrMissingViewFilesFailToLoad) {
    GridClass view(*store, gridEnv());
    EXPECT_EQ(view.LoadGridList("Nothing"), 0);
    // Names that would leave the data folder are refused before any file is touched.
    copyFixture("Dues List.lt1");
    // A real file outside the data folder, so refusing ../Outside cannot be put down to a missing
    // file. Each name is tried with all four load and save calls.
    std::filesystem::copy_file(kData + "Dues List.lt1", env.AppFolder + "Outside.lt1");
    for (const char* name : {"../Outside", "sub/Dues List", "..", "  ", "a\\b"}) {
        EXPECT_EQ(view.LoadGridList(name), 0) << name;
        EXPECT_FALSE(view.SaveGridList(name)) << name;
        EXPECT_EQ(view.LoadGridReport(name), 0) << name;
        EXPECT_FALSE(view.SaveGridReport(name)) << name;
    }
    // Each content must be refused. The cases are a count of 2 with too few lines (a single
    // filler, or 20 fillers and one column), a key not in the catalogue, a negative count and an
    // empty file.
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"short", "2,0,0\r\n\"\",0,0\r\n"},
        {"missing column", std::string("2,0,0\r\n") +
                               [] {
                                   std::string s;
                                   for (int i = 0; i < 20; ++i)
                                       s += "\"\",0,0\r\n";
                                   return s + "\"IDNum\",500,\"ID#\"\r\n";
                               }()},
        {"unknown key", std::string("1,0,0\r\n") +
                            [] {
                                std::string s;
                                for (int i = 0; i < 20; ++i)
                                    s += "\"\",0,0\r\n";
                                return s + "\"NoSuchKey\",500,\"X\"\r\n";
                            }()},
        {"negative count", "-5,0,0\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeWholeFile(env.DataFolder + "bad.lt1", c.content));
        GridClass v(*store, gridEnv());
        EXPECT_EQ(v.LoadGridList("bad"), 0) << c.name;
    }

    // Out-of-range numbers are limited where they are read.
    std::string odd = "2,99999,1e308\r\n";
    for (int i = 0; i < 20; ++i)
        odd += "\"\",0,0\r\n";
    odd += "\"IDNum\",1e308,\"ID\"\r\n\"Sex\",-5,\"G\"\r\n";
    ASSERT_TRUE(writeWholeFile(env.DataFolder + "odd.lt1", odd));
    GridClass v(*store, gridEnv());
    ASSERT_EQ(v.LoadGridList("odd"), 2);
    EXPECT_EQ(v.entryAt(1)->Width, 12000 - 400);
    EXPECT_EQ(v.entryAt(2)->Width, 0);
    EXPECT_EQ(v.ListNumberofColsFrozen, INT16_MAX);
    Sheet grid;
    v.FormatGridList(grid, 0);
    EXPECT_EQ(grid.frozenCols, 2); // no more than the view's columns
}

// The file holds two golfers per row, so its six entries are one three-column block twice. Entry 5
// is the second column of the second copy, hence number 2.
TEST_F(DefinitionFiles, ReportFilesReadAndWriteLineForLine) {
    copyFixture("Two Up.rt1");
    copyFixture("Two Up.rt2");
    GridClass report(*store, gridEnv());
    ASSERT_EQ(report.LoadGridReport("Two Up"), 6);
    EXPECT_EQ(report.ReportGolferPerRow, 2);
    EXPECT_EQ(report.NumTimesReportLoaded, 3);
    EXPECT_EQ(report.ReportBodyFont, "Times New Roman");
    EXPECT_EQ(report.ReportBodyRowHeight, 300);
    EXPECT_TRUE(report.ReportShowHGrid);
    EXPECT_FALSE(report.ReportShowVGrid);
    EXPECT_EQ(report.ReportSeparatorLine, 3);
    EXPECT_EQ(report.ColumnSorted[1], 2);
    EXPECT_EQ(report.ColumnSortedHow[1], -1);
    EXPECT_EQ(report.ColumnSorted[2], 1);
    EXPECT_EQ(report.FilteredHowStr[1], "Flight");
    EXPECT_EQ(report.FilteredHowInt[1], 1);
    EXPECT_EQ(report.ColumnOrder(4), "LFName");
    EXPECT_EQ(report.entryAt(5)->ColumnNumber, "2");
    EXPECT_EQ(report.ReportTitle[1], "Spring League");
    EXPECT_EQ(report.reportnum, "12");
    EXPECT_TRUE(report.ReportHeaderItem[2]);
    EXPECT_FALSE(report.ReportHeaderItem[3]);
    EXPECT_EQ(report.ReportTitleFontStyle, 3);

    // Saving under a new name must reproduce both files exactly: 59 lines before the six columns
    // in .rt1, and 23 lines in .rt2.
    ASSERT_TRUE(report.SaveGridReport("Again"));
    EXPECT_EQ(readWholeFile(env.DataFolder + "Again.rt1"), readWholeFile(kData + "Two Up.rt1"));
    EXPECT_EQ(readWholeFile(env.DataFolder + "Again.rt2"), readWholeFile(kData + "Two Up.rt2"));
    EXPECT_EQ(fileLines(env.DataFolder + "Again.rt1").size(), 59u + 6u);
    EXPECT_EQ(fileLines(env.DataFolder + "Again.rt2").size(), 23u);

    // Without its title block the report does not load.
    std::filesystem::remove(env.DataFolder + "Two Up.rt2");
    GridClass partial(*store, gridEnv());
    EXPECT_EQ(partial.LoadGridReport("Two Up"), 0);
}

// Four keys repeated for two golfers give eight columns. Numbers are set on the first block only,
// yet the saved copies carry the same numbers.
TEST_F(DefinitionFiles, SavingFromTheGridRaisesNarrowColumns) {
    GridClass report(*store, gridEnv());
    report.GridColProp.AssignColumnProperties(1);
    const char* keys[] = {"LFName", "Verticallines1", "IDNum", "BlankColumn1"};
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < 4; ++i)
            report.SetColumnOrder(copy * 4 + i + 1, keys[i]);
    report.ReportGolferPerRow = 2;
    for (int i = 1; i <= 4; ++i)
        report.entryAt(i)->ColumnNumber = std::to_string(i);
    Sheet grid;
    report.FormatGridReport(grid);
    report.FormatColumnsReport(grid);
    // Widths are taken from the grid. Data and non-final blank columns under 125 are saved as 125,
    // the vertical-lines column at 10 as 25, and 3000 is kept. Blank column 8, after the last data
    // column, keeps 60.
    grid.setColWidth(1, 60); // a data column
    grid.setColWidth(2, 10); // vertical lines
    grid.setColWidth(3, 3000);
    grid.setColWidth(4, 60); // a blank column: its header is empty, so it holds no data
    grid.setText(1, 4, "");
    for (int c = 5; c <= 8; ++c)
        grid.setColWidth(c, 60);
    grid.setText(1, 8, "");
    ASSERT_TRUE(report.SaveGridReport("Widths", &grid));
    std::vector<std::string> lines = fileLines(env.DataFolder + "Widths.rt1");
    ASSERT_EQ(lines.size(), 59u + 8u);
    EXPECT_EQ(lines[0], "8,2,0");
    EXPECT_EQ(lines[59], "\"LFName\",\"1\",125,\"Name\"");
    EXPECT_EQ(lines[60], "\"Verticallines1\",\"2\",25,\"\"");
    EXPECT_EQ(lines[61], "\"IDNum\",\"3\",3000,\"ID#\"");
    EXPECT_EQ(lines[62], "\"BlankColumn1\",\"4\",125,\"\""); // not beyond the data columns
    EXPECT_EQ(lines[63], "\"LFName\",\"1\",125,\"Name\"");   // the copy shares its number
    EXPECT_EQ(lines[66], "\"BlankColumn1\",\"4\",60,\"\"");  // beyond the last data column
}

TEST_F(DefinitionFiles, PrintSettingsFiles) {
    ViewPrintSettings v;
    // A missing file returns false yet fills in defaults, with title1 set to the view name.
    EXPECT_FALSE(loadViewPrintSettings(env.DataFolder + "none.lt2", "My View", v));
    EXPECT_EQ(v.title1, "My View");
    EXPECT_FALSE(v.standardPrinting);
    EXPECT_TRUE(v.shadowHeaders);

    ASSERT_TRUE(loadViewPrintSettings(kData + "Dues List.lt2", "Dues List", v));
    EXPECT_EQ(v.title2, "as of today");
    EXPECT_FALSE(v.rowHeaders);
    EXPECT_EQ(v.margins[2], 0.5);
    ASSERT_TRUE(saveViewPrintSettings(env.DataFolder + "d.lt2", v));
    EXPECT_EQ(readWholeFile(env.DataFolder + "d.lt2"), readWholeFile(kData + "Dues List.lt2"));

    // Saving trims the title and writes any margin outside 0 to 3 as 0. So 3.5 and -1 both become
    // 0, while 3.0 is written as 3.
    v.margins = {3.5, 3.0, -1, 0.25};
    v.title1 = "  Padded  ";
    ASSERT_TRUE(saveViewPrintSettings(env.DataFolder + "m.lt2", v));
    std::vector<std::string> lines = fileLines(env.DataFolder + "m.lt2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1,\"Padded\",\"as of today\"");
    EXPECT_EQ(lines[2], "0,3,0,0.25");

    ReportPrintSettings r;
    ASSERT_TRUE(loadReportPrintSettings(kData + "Two Up.rt3", r));
    EXPECT_TRUE(r.standardPrinting);
    EXPECT_EQ(r.margins[3], 0.4);
    EXPECT_TRUE(r.headerShading);
    EXPECT_FALSE(r.border);
    ASSERT_TRUE(saveReportPrintSettings(env.DataFolder + "t.rt3", r));
    EXPECT_EQ(readWholeFile(env.DataFolder + "t.rt3"), readWholeFile(kData + "Two Up.rt3"));

    // A file cut short keeps the values read before the break and the defaults after.
    ASSERT_TRUE(writeWholeFile(env.DataFolder + "cut.rt3", "#FALSE#\r\n0.5,0.5\r\n"));
    EXPECT_FALSE(loadReportPrintSettings(env.DataFolder + "cut.rt3", r));
    EXPECT_FALSE(r.standardPrinting);
    EXPECT_EQ(r.margins[0], 0);
    EXPECT_TRUE(r.headerShading);
}
