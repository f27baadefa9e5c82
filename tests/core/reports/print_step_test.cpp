// The print step: saving page files to one file, and the placed lines of the three
// print modes.
#include "report_fixture.h"
#include "reports/report_catalogue.h"
#include "reports/report_engine.h"
#include "reports/report_print.h"
#include "support/progress_lines.h"

#include <gtest/gtest.h>

namespace bw::testing {
namespace {

// Each test gets its own temporary folder; page() and positions() write a report's page file and
// positioning file for page n under the names the report code looks for.
struct PrintFixture : ::testing::Test {
    TempFolder folder;
    void page(int n, const std::string& text) {
        writeWholeFile(folder.path + reportPageFileName(n), text);
    }
    void positions(int n, const std::string& text) {
        writeWholeFile(folder.path + reportFormatFileName(n), text);
    }
    // Builds one positioning line: the quoted kPositionMarker, then x, y and pitch, ended by CRLF;
    // in the laser test marker(286, 125, 167) places the following lines at x 2.86 and y 1.5
    // inches with a line pitch of 0.167.
    std::string marker(int x, int y, int pitch) {
        return std::string("\"") + kPositionMarker + "\"," + std::to_string(x) + "," +
               std::to_string(y) + "," + std::to_string(pitch) + "\r\n";
    }
};

// Saving pages 2 to 3 of 3 copies each page's text in order, each followed by a form feed, and
// adds one progress line per page; the progress range is the page count (2), not the last page
// number.
TEST_F(PrintFixture, SavingWritesEachPageThenAFormFeed) {
    for (int n = 1; n <= 3; ++n)
        page(n, "page " + std::to_string(n) + "\r\nline 2\r\n");
    ProgressLines progress;
    SaveToFileResult r = saveReportToFile(folder.path, 2, 3, folder.path + "out.txt", progress);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pagesSaved, 2);
    EXPECT_EQ(r.message, kReportSavedMessage);
    EXPECT_EQ(folder.read("out.txt"), "page 2\r\nline 2\r\n\fpage 3\r\nline 2\r\n\f");
    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{"Saving page 2  Copy 1", "Saving page 3  Copy 1"}));
    EXPECT_EQ(progress.range, 2);
    EXPECT_EQ(progress.last, 2);
    EXPECT_EQ(progress.stops, 1);
}

// ProgressLines(2) presses stop during the second page, so pages 1 and 2 are written and pages 3
// and 4 are not, yet the save still counts as ok with two pages saved.
TEST_F(PrintFixture, SavingStopsAfterThePageBeingHandled) {
    for (int n = 1; n <= 4; ++n)
        page(n, std::to_string(n));
    // Stop pressed while the second page is handled: it is saved, the rest is not.
    ProgressLines progress(2);
    SaveToFileResult r = saveReportToFile(folder.path, 1, 4, folder.path + "out.txt", progress);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pagesSaved, 2);
    EXPECT_EQ(r.message, kReportSavedMessage);
    EXPECT_EQ(folder.read("out.txt"), "1\f2\f");
    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{"Saving page 1  Copy 1", "Saving page 2  Copy 1"}));
    EXPECT_EQ(progress.stops, 1);
}

// Page 2 is missing, so the save fails with no message and the earlier contents of out.txt stay in
// place.
TEST_F(PrintFixture, AMissingPageLeavesTheTargetFileAsItWas) {
    page(1, "one");
    writeWholeFile(folder.path + "out.txt", "earlier report");
    SaveToFileResult r = saveReportToFile(folder.path, 1, 2, folder.path + "out.txt");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.has_value());
    EXPECT_EQ(folder.read("out.txt"), "earlier report");
}

// The converter passed as the last argument is applied to each page's text before it is written;
// the form feeds are still added after each converted page.
TEST_F(PrintFixture, SavingTurnsEachPageIntoTheFileEncodingAndLeavesNoTemporaryFile) {
    page(1, "Caf\xE9 one\r\n");
    page(2, "\xA3 two\r\n");
    const auto utf8 = [](std::string_view t) { return cp1252ToUtf8(t); };
    SaveToFileResult r =
        saveReportToFile(folder.path, 1, 2, folder.path + "out.txt", noProgress(), utf8);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(folder.read("out.txt"), "Caf\xC3\xA9 one\r\n\f\xC2\xA3 two\r\n\f");
    // A missing page gives the file up: no temporary file stays beside the target.
    EXPECT_FALSE(saveReportToFile(folder.path, 1, 3, folder.path + "out.txt").ok);
    EXPECT_EQ(folder.read("out.txt"), "Caf\xC3\xA9 one\r\n\f\xC2\xA3 two\r\n\f");
    // A failed save must not leave a file matching "*tmp~" in the folder.
    EXPECT_TRUE(listFiles(folder.path, "*tmp~").empty());
}

// Reduces a job to its page and sheet steps, as "page P.C" (page, copy) and "sheet"; text steps
// are left out.
std::vector<std::string> shape(const PrintJob& job) {
    std::vector<std::string> out;
    for (const PrintStep& s : job.steps) {
        if (s.kind == PrintStep::Page)
            out.push_back("page " + std::to_string(s.page) + "." + std::to_string(s.copy));
        else if (s.kind == PrintStep::NewSheet)
            out.push_back("sheet");
    }
    return out;
}

// Pages 2 to 3 in two copies print every page of copy 1 before any page of copy 2, with a new
// sheet between pages and none after the last; the request's last value, 0.2, shows up as the y of
// a page's second line.
TEST_F(PrintFixture, PlainPagesPrintInCopiesWithSheetsBetweenButNotAfter) {
    for (int n = 1; n <= 5; ++n)
        page(n, "page " + std::to_string(n) + "\r\nsecond\r\n");
    PrintRequest r{folder.path,   PrintPlain,    2,    3,           2,  0,
                   "Courier New", "Bold Italic", "11", "Landscape", 0.2};
    auto job = layoutReportPrint(r);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(shape(*job), (std::vector<std::string>{"page 2.1", "sheet", "page 3.1", "sheet",
                                                     "page 2.2", "sheet", "page 3.2"}));
    EXPECT_EQ(job->unit, "inch");
    EXPECT_EQ(job->paper, "legal");
    EXPECT_TRUE(job->landscape);
    EXPECT_TRUE(job->bold);
    EXPECT_TRUE(job->italic);
    EXPECT_EQ(job->fontSize, 11);
    const PrintStep& second = job->steps[2];
    EXPECT_EQ(second.text, "second");
    EXPECT_DOUBLE_EQ(second.y, 0.2);
    // Only this field changes between the two layouts, and setting it to 10 switches the paper
    // from legal to letter.
    r.extendedMarginsOff = 10;
    EXPECT_EQ(layoutReportPrint(r)->paper, "letter");
}

// Label modes place the positioning file's lines and ignore the page text: y 125 plus the
// quarter-inch origin gives 1.5, the next line adds the pitch 0.167, and the second marker gives x
// 0.05 and y -0.03 + 0.25 = 0.22.
TEST_F(PrintFixture, LaserLabelsArePlacedInInchesBelowAQuarterInchOrigin) {
    page(1, "ignored");
    positions(1, marker(286, 125, 167) + "\"first\"\r\n\"second, with comma\"\r\n" +
                     marker(5, -3, 167) + "\"x\"\r\n");
    auto job = layoutReportPrint({folder.path, PrintLaserLabels, 1, 1, 1, 0, "Courier New",
                                  "Regular", "10", "Portrait", 0.16});
    ASSERT_TRUE(job.has_value());
    std::vector<PrintStep> texts;
    for (const PrintStep& s : job->steps)
        if (s.kind == PrintStep::Text) texts.push_back(s);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_DOUBLE_EQ(texts[0].x, 2.86);
    EXPECT_DOUBLE_EQ(texts[0].y, 1.5);
    // The surrounding quotes are removed, but a comma inside them stays part of the text.
    EXPECT_EQ(texts[1].text, "second, with comma");
    EXPECT_DOUBLE_EQ(texts[1].y, 1.5 + 0.167);
    EXPECT_DOUBLE_EQ(texts[2].x, 0.05);
    EXPECT_DOUBLE_EQ(texts[2].y, 0.22);
    EXPECT_FALSE(job->bold);
}

TEST_F(PrintFixture, DotMatrixLabelsRunOnSixtySixLineSheetsInPoints) {
    std::string labels = marker(0, 0, 12);
    for (int i = 1; i <= 40; ++i)
        labels += "\"line " + std::to_string(i) + "\"\r\n";
    for (int p = 1; p <= 2; ++p) {
        page(p, "x");
        positions(p, labels);
    }
    auto job = layoutReportPrint(
        {folder.path, PrintDotMatrix, 1, 2, 1, 0, "Courier New", "Regular", "12", "Portrait", 12});
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->unit, "point");
    EXPECT_EQ(job->paper, "letter");
    EXPECT_EQ(shape(*job), (std::vector<std::string>{"page 1.1", "page 2.1", "sheet"}));
    std::vector<PrintStep> texts;
    for (const PrintStep& s : job->steps)
        if (s.kind == PrintStep::Text) texts.push_back(s);
    ASSERT_EQ(texts.size(), 80u);
    EXPECT_DOUBLE_EQ(texts[0].x, 10);
    EXPECT_DOUBLE_EQ(texts[0].y, 0);
    EXPECT_DOUBLE_EQ(texts[65].y, 780); // the 66th line, at the sheet's foot
    EXPECT_DOUBLE_EQ(texts[66].y, 0);   // a new sheet after every 66 lines
    EXPECT_EQ(texts[66].text, "line 27");

    // With a taller font the lines near the foot stay on the sheet's last line.
    job = layoutReportPrint({folder.path, PrintDotMatrix, 1, 2, 1, 0, "", "", "", "", 30});
    std::vector<double> ys;
    for (const PrintStep& s : job->steps)
        if (s.kind == PrintStep::Text) ys.push_back(s.y);
    EXPECT_DOUBLE_EQ(ys.at(63), 756);
    EXPECT_DOUBLE_EQ(ys.at(64), 762);
    EXPECT_DOUBLE_EQ(ys.at(65), 762);
    EXPECT_DOUBLE_EQ(ys.at(66), 0);
}

// A label mode with no positioning file for the page gives no job at all.
TEST_F(PrintFixture, MissingPositioningFileIsAnError) {
    page(1, "x");
    EXPECT_FALSE(layoutReportPrint({folder.path, PrintLaserLabels, 1, 1, 1, 0, "", "", "", "", 0})
                     .has_value());
}

} // namespace
} // namespace bw::testing
