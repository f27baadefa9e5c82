// The page engine: overwriting writes, number texts, the item grid, the header,
// the output wording, and the walk over the golfers marked to print.
#include "common/lineformat.h"
#include "common/numbers.h"
#include "report_build_helper.h"
#include "reports/report_page.h"
#include "reports/report_routines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace bw::testing {
namespace {

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(ReportPage, WritesOverwriteAndAreCutAtColumn132) {
    ReportPage page;
    page.write(1, 1, "ABCDEF");
    page.write(1, 3, "xy");
    EXPECT_EQ(page.line(1).substr(0, 7), "ABxyEF ");
    page.write(2, 130, "12345");
    EXPECT_EQ(page.line(2).substr(128), " 123");
    page.write(3, 133, "skipped");
    page.write(133, 1, "skipped");
    page.write(-1, 1, "skipped");
    page.write(4, -1, "abcd");
    EXPECT_EQ(page.line(3), std::string(132, ' '));
    EXPECT_EQ(page.line(4).substr(0, 3), "cd ");
    for (int n = 0; n <= 132; ++n)
        EXPECT_EQ(page.line(n).size(), 132u);
}

TEST(ItoSt, WidthCodes) {
    struct Case {
        int number, code;
        const char* text;
    };
    const Case cases[] = {
        {123, -14, "12.3"}, {85, 3, " 85"},   {-4, -5, "   -4"}, {7, 2, " 7"},
        {12, 2, "12"},      {1234, 3, "234"}, {-7, -14, "-0.7"}, {0, -14, " 0.0"},
        {5, 12, ".5"},      {5, 13, "0.5"},   {100, -3, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItoSt(c.number, c.code), c.text) << c.number << "," << c.code;
}

TEST(ItoSt, TenthsAgreeWithTheNumberPatternFormatter) {
    for (int n = -2000; n <= 12000; n += 7)
        ASSERT_EQ(ItoSt(n, -16), padLeft(FormatNumber(n / 10.0, "#0.0"), 6)) << n;
}

TEST(ItemGrid, RowsAndColumnsOfItems) {
    struct Case {
        int w, iw, n, row, col;
    };
    const Case cases[] = {
        {80, 6, 1, 1, 1},  {80, 6, 13, 1, 73}, {80, 6, 14, 2, 1}, {80, 6, 20, 2, 37},
        {28, 5, 1, 1, 1},  {28, 5, 5, 1, 21},  {28, 5, 6, 2, 1},  {80, 26, 4, 2, 1},
        {20, 24, 3, 3, 1}, // a line narrower than an item still places one per row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportXFGetRowy(c.w, c.iw, c.n), c.row) << c.w << "/" << c.iw << "/" << c.n;
        EXPECT_EQ(ReportXFGetColx(c.w, c.iw, c.n), c.col) << c.w << "/" << c.iw << "/" << c.n;
    }
}

struct EngineFixture : ::testing::Test {
    FixtureSource source = fixtureRoster();
    TempFolder folder;
    ReportSetupRecord setup = setUpRecord(2);
};

TEST_F(EngineFixture, HeaderCentresTheTitleAndPlacesPageAndDate) {
    ReportSetupEntry& e = setup.entry(2);
    e.Layout[kPageWidth] = 40;
    e.Layout[kLeftMargin] = 0;
    e.Title = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    e.HeaderLines.fill(0);
    e.HeaderLines[HeaderTitle] = -1;
    e.HeaderLines[HeaderPageNumber] = -1;
    e.HeaderLines[HeaderReportDate] = -1;
    ReportEngine x(folder.path, source, setup, kFixtureGrid);
    x.ReportXControl(2);
    ReportPage page;
    int length = -5;
    x.ReportXHeader(2, page, length);
    EXPECT_EQ(length, 1);
    // The title starts at column 6; the page number and date (column 26) are written over it.
    EXPECT_EQ(page.line(1).substr(0, 40), "PAGE 1BCDEFGHIJKLMNOPQRSTDate: 06/15/26 ");
    EXPECT_EQ(e.Layout[kPageCounter], 2);

    e.HeaderLines[HeaderPageNumber] = 0;
    e.HeaderLines[HeaderReportDate] = 0;
    page.clear();
    x.ReportXHeader(2, page, length);
    EXPECT_EQ(page.line(1).substr(0, 40), "     ABCDEFGHIJKLMNOPQRSTUVWXYZ1234     ");
}

// The stored page counter is 16 bits; a build of more pages (report 4 prints one
// golfer a page) goes on numbering, names its files and reports its page count.
TEST_F(EngineFixture, PagesPast32767KeepTheirNumbers) {
    setup = setUpRecord(4);
    ReportSetupEntry& e = setup.entry(4);
    e.HeaderLines.fill(0);
    e.HeaderLines[HeaderPageNumber] = -1;
    ReportEngine x(folder.path, source, setup, kFixtureGrid);
    x.ReportXControl(4);
    ReportPage page;
    int length = 0;
    for (int n = 1; n < 32768; ++n)
        x.ReportXHeader(4, page, length);
    EXPECT_EQ(e.Layout[kPageCounter], 32767);
    page.clear();
    x.ReportXHeader(4, page, length);
    EXPECT_NE(page.line(e.Layout[kTopMargin] + 1).find("PAGE 32768 "), std::string::npos);
    EXPECT_EQ(e.Layout[kPageCounter], 32767); // the stored field stops at its top
    EXPECT_EQ(x.pageCounter(), 32769);
    x.ReportXOutput(4, page);
    x.ReportXClose();
    ASSERT_TRUE(x.commitPages());
    EXPECT_EQ(x.pagesOutput(), 32768);
    EXPECT_NE(folder.read("PAGE32768.TXT").find("PAGE 32768"), std::string::npos);
}

// Score lines: the type letter by precedence P, A, C, T, I; the short course name of
// a library course (13 characters) or of an away course (rating/slope).
TEST_F(EngineFixture, ScoreLinesTakeTypeLetterAndCourseName) {
    struct Case {
        int course, tee;
        uint8_t flags;
        char letter;
        const char* shortName;
        const char* teeLetter;
    };
    const Case cases[] = {
        {1, 1, ScorePenalty | ScoreAway | ScoreUsed, 'P', "Oak Hills Cou", "W"},
        {0, 1, ScoreAway | ScoreCombined, 'A', "71.2/113", " "},
        {2, 3, ScoreCombined | ScoreTournament, 'C', "Pine Valley L", "W"},
        {1, 2, ScoreTournament | ScoreInternet, 'T', "Oak Hills Cou", "R"},
        {1, 9, ScoreInternet, 'I', "Oak Hills Cou", " "}, // a tee number out of range
        {3, 1, 0, ' ', "River Nine   ", "W"},
    };
    ScoreHistory h;
    int n = 0;
    for (const Case& c : cases)
        h.at(++n) = makeScore(c.course, c.tee, 71.2f, 113, dateFromParts(2026, 6, 1), 80, c.flags);
    ReportEngine x(folder.path, source, setup, kFixtureGrid);
    x.line.TotalScores = n;
    x.fillScoreLines(h, 20);
    ASSERT_EQ(x.scores.size(), static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const Case& c = cases[i - 1];
        EXPECT_EQ(x.scores[static_cast<size_t>(i - 1)].TypeLetter, c.letter) << i;
        EXPECT_EQ(x.BuildCourseName(i), c.shortName) << i;
        EXPECT_EQ(x.scores[static_cast<size_t>(i - 1)].TeeLetter, c.teeLetter) << i;
    }
    EXPECT_EQ(x.scores[1].CourseLong, "(Away course) 71.2/113");
    EXPECT_EQ(x.BuildCourseName(0), "");
    EXPECT_EQ(x.BuildCourseName(n + 1), "");
    x.fillScoreLines(h, 2); // fewer asked than the golfer has
    EXPECT_EQ(x.scores.size(), 2u);
}

TEST_F(EngineFixture, HeaderWithNothingOnLeavesTopMarginButStillNumbersThePage) {
    ReportSetupEntry& e = setup.entry(2);
    e.HeaderLines.fill(0);
    e.HeaderLines[HeaderPageNumber] = -1;
    e.Layout[kTopMargin] = 2;
    ReportEngine x(folder.path, source, setup, kFixtureGrid);
    x.ReportXControl(2);
    ReportPage page;
    int length = 0;
    x.ReportXHeader(2, page, length);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(page.line(3).substr(0, 10), "   PAGE 1 ");
}

TEST_F(EngineFixture, OutputWordsIndexAsFactorInMethodTwoAndQuotesAsApostrophes) {
    ReportEngine x(folder.path, source, setup, kFixtureGrid);
    EXPECT_EQ(x.outputLine("INDEX: 12.3 index  \"Q\" Index:", 132),
              "INDEX: 12.3 index  'Q' Index:");
    source.hdr.HandicapMode = 2;
    EXPECT_EQ(x.outputLine("INDEX: 12.3 index  \"Q\" Index:", 132),
              "FACTOR: 12.3 FACTOR 'Q' FACTOR:");
    EXPECT_EQ(x.outputLine("abcdef", 4), "abcd");
}

TEST_F(EngineFixture, PageFilesUseLineEndsAndHoldPageLengthLines) {
    FixtureSource src = fixtureRoster();
    Built b = buildReport(src, 1);
    ASSERT_EQ(b.pages.size(), 1u);
    const std::string& text = b.pages[0];
    EXPECT_EQ(splitLines(text).size(), 46u);
    EXPECT_EQ(text.substr(112, 2), "\r\n");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(ReportBuild, ABuildReplacesTheEarlierPagesAndLeavesNoTemporaryFile) {
    FixtureSource source = fixtureRoster();
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    for (int report : {4, 1}) {
        ReportSetupRecord rec = setUpRecord(report);
        ReportBuildRequest request{
            folder.path, source, file, rec, showReportOptions(rec, report, false), kFixtureGrid};
        ASSERT_TRUE(BuildReport(request).built);
    }
    // Report 4 left four pages; report 1 rewrote page 1 only and the count says 1.
    EXPECT_NE(folder.read("PAGE0001.TXT").find("Directory"), std::string::npos);
    EXPECT_NE(folder.read("PAGE0004.TXT").find("Doe, Jane"), std::string::npos);
    EXPECT_EQ(readReportSetup(file).entry(1).Layout[kPageCounter], 2);
    EXPECT_TRUE(listFiles(folder.path, "*~").empty());
}

// A build that cannot be saved whole leaves the earlier build's pages and the stored
// setup as they were: a page that cannot be put in place (a folder stands there), or
// a last step (the command line's copy to a file) that fails after all was saved.
TEST(ReportBuild, ABuildThatCannotBeSavedWholeLeavesTheEarlierOne) {
    FixtureSource source = fixtureRoster();
    for (const char* how : {"page blocked", "last step fails"}) {
        SCOPED_TRACE(how);
        TempFolder folder;
        RecordFile file;
        ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
        ReportSetupRecord first = setUpRecord(1);
        ReportBuildRequest earlier{
            folder.path, source, file, first, showReportOptions(first, 1, false), kFixtureGrid};
        ASSERT_TRUE(BuildReport(earlier).built);
        const std::string page1 = folder.read("PAGE0001.TXT");
        const std::optional<std::string> setup = readWholeFile(folder.path + "REPORTS.CFG");

        ReportSetupRecord rec = setUpRecord(4);
        ReportBuildRequest request{folder.path, source, file, rec, showReportOptions(rec, 4, false),
                                   kFixtureGrid};
        int finished = 0;
        const bool blocked = std::string(how) == "page blocked";
        if (blocked) {
            ASSERT_TRUE(makeFolder(folder.path + "PAGE0003.TXT"));
        } else {
            request.finishing = [&](int pages) {
                finished = pages;
                EXPECT_NE(folder.read("PAGE0001.TXT"), page1) << "the pages are in place";
                return false;
            };
        }
        ReportBuildResult r = BuildReport(request);
        EXPECT_TRUE(r.writeFailed);
        EXPECT_EQ(folder.read("PAGE0001.TXT"), page1);
        EXPECT_FALSE(folder.exists("PAGE0002.TXT"));
        EXPECT_EQ(readWholeFile(folder.path + "REPORTS.CFG"), setup);
        EXPECT_TRUE(listFiles(folder.path, "*~").empty());
        EXPECT_EQ(finished, blocked ? 0 : 4);
    }
}

TEST(ReportBuild, StoppedBuildKeepsTheWholePagesBuiltAndSaysHowMany) {
    FixtureSource source = fixtureRoster();
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    ReportSetupRecord rec = setUpRecord(4);
    ReportBuildRequest request{folder.path, source, file, rec, showReportOptions(rec, 4, false),
                               kFixtureGrid};
    ScriptedProgress progress(1); // stopped once the first page is done
    ReportBuildResult r = BuildReport(request, progress);
    EXPECT_TRUE(r.built);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.pageCount, 1);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back(), Message::notice("Notice", "Report stopped: 1 pages were built."));
    EXPECT_EQ(progress.stops, 1);
    EXPECT_EQ(splitLines(folder.read("PAGE0001.TXT")).size(),
              static_cast<size_t>(rec.entry(4).Layout[kPageLength]));
    EXPECT_FALSE(folder.exists("PAGE0002.TXT"));
    EXPECT_TRUE(listFiles(folder.path, "*~").empty());
}

TEST(ReportBuild, MethodTwoRosterSaysFactor) {
    FixtureSource source = fixtureRoster();
    source.hdr.HandicapMode = 2;
    Built b = buildReport(source, 4, [](ReportSetupRecord& r) { r.entry(4).Options[1] = 20; });
    ASSERT_FALSE(b.pages.empty());
    const std::string first = splitLines(b.pages[0]).at(4);
    EXPECT_NE(first.find("FACTOR: 25.1"), std::string::npos) << first;
    EXPECT_EQ(first.find("INDEX"), std::string::npos);
}

TEST(ReportBuild, NeverSetUpBuildsNothingAndAsksForTheParameters) {
    FixtureSource source = fixtureRoster();
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    ReportSetupRecord rec = readReportSetup(file);
    ReportOptionsForm form = showReportOptions(rec, 3, true);
    form.setCheck(5, true);
    ReportBuildRequest request{folder.path, source, file, rec, form, kFixtureGrid};
    ReportBuildResult r = BuildReport(request);
    EXPECT_FALSE(r.built);
    EXPECT_TRUE(r.openParameters);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].title, "Report never setup");
    EXPECT_EQ(r.messages[0].text, "Report must first be setup");
    EXPECT_FALSE(folder.exists("PAGE0001.TXT"));
    // The options were stored before the check.
    EXPECT_EQ(readReportSetup(file).entry(3).Options[4], 1);
}

TEST(ReportBuild, NoGolferMarkedGivesTheMessageAndNoPage) {
    FixtureSource source = fixtureRoster();
    for (auto& [slot, g] : source.golfers)
        g.PrintFlag = 0;
    for (int report : {1, 2, 3, 4, 5, 6, 7, 8, 11, 13, 14, 15, 18, 19}) {
        Built b = buildReport(source, report);
        EXPECT_EQ(b.result.pageCount, 0) << report;
        ASSERT_EQ(b.result.messages.size(), 1u) << report;
        EXPECT_EQ(b.result.messages[0].title, "NO NAMES ARE MARKED to PRINT");
        EXPECT_EQ(b.result.messages[0].text, "You must mark names to print in the PRINT column");
    }
    Built empty = buildReport(source, 15, nullptr, {});
    EXPECT_EQ(empty.result.messages.at(0), kNoNamesMarkedMessage);
}

// Every marked golfer appears exactly once, in grid order, however the pages break.
TEST(ReportBuild, PageBreaksLoseAndRepeatNoGolfer) {
    FixtureSource source = fixtureRoster();
    std::vector<int> grid;
    for (int slot = 10; slot < 75; ++slot) {
        source.golfers[slot] = makeGolfer(
            {slot, slot, "First", "Golfer" + std::to_string(slot), 0, "10.0", "12", slot % 7 != 0});
        grid.push_back(slot);
    }
    struct Case {
        int report;
        SetupTweak tweak;
    };
    const Case cases[] = {
        {1, [](ReportSetupRecord& r) { r.entry(1).Layout[kPageLength] = 25; }},
        {2, [](ReportSetupRecord& r) { r.entry(2).Layout[kPageLength] = 30; }},
        {3, [](ReportSetupRecord& r) { r.entry(3).Layout[kPageLength] = 27; }},
        {11, [](ReportSetupRecord& r) { r.entry(11).Layout[kPageLength] = 25; }},
        {13,
         [](ReportSetupRecord& r) {
             r.entry(13).StyleFlags[1] = 1;
             r.entry(13).Layout[kPageLength] = 30;
         }},
        {14, nullptr},
        {15, [](ReportSetupRecord& r) { r.entry(15).Layout[kPageLength] = 40; }},
        {6, nullptr},
    };
    for (const Case& c : cases) {
        Built b = buildReport(source, c.report, c.tweak, grid);
        EXPECT_GT(b.result.pageCount, 1) << c.report;
        std::string all;
        for (const std::string& p : b.pages)
            all += p;
        std::vector<int> seen;
        for (size_t at = all.find("Golfer"); at != std::string::npos;
             at = all.find("Golfer", at + 1))
            if (std::isdigit(static_cast<unsigned char>(
                    all[at + 6]))) // not the title "Most Improved Golfer"
                seen.push_back(std::stoi(all.substr(at + 6, 2)));
        std::vector<int> expected;
        for (int slot : grid)
            if (slot % 7 != 0) expected.push_back(slot);
        // Ranked or laid out in columns: compare the sets.
        if (c.report == 15 || c.report == 11 || c.report == 13 || c.report == 6)
            std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, expected) << "report " << c.report;
    }
}

TEST(ReportBuild, IndividualSheetStopsScoresAndKeepsTheRoundsLine) {
    FixtureSource source = fixtureRoster();
    ScoreHistory many;
    for (int i = 1; i <= 40; ++i)
        many.at(i) =
            makeScore(1, 1, 70.1f, 125, dateFromParts(2026, 6, 1) - i, 80 + i % 10, ScoreUsed);
    source.histories[1] = many;
    source.golfers[1].TotalScores = 40;
    struct Case {
        int ds, bottom, lastScoreLine;
    };
    // Scores stop before line 25 - bottom - 1; with double spacing and no bottom
    // margin one line earlier, or the rounds line would fall off the page.
    for (const Case& c : {Case{0, 0, 23}, Case{1, 0, 22}, Case{1, 1, 22}, Case{0, 1, 22}}) {
        Built b = buildReport(source, 4,
                              [c](ReportSetupRecord& r) {
                                  r.entry(4).Options[1] = 40;
                                  r.entry(4).Layout[kPageLength] = 25;
                                  r.entry(4).Layout[kBottomMargin] = static_cast<int16_t>(c.bottom);
                                  r.entry(4).StyleFlags[1] = static_cast<int16_t>(c.ds);
                              },
                              {1});
        ASSERT_EQ(b.pages.size(), 1u);
        std::vector<std::string> lines = splitLines(b.pages[0]);
        ASSERT_EQ(lines.size(), 25u);
        // One empty line (two with double spacing) after the last score, as an index.
        const size_t rounds = static_cast<size_t>(c.lastScoreLine + 1 + c.ds);
        const std::string where =
            "double space " + std::to_string(c.ds) + ", bottom " + std::to_string(c.bottom);
        EXPECT_EQ(trim(lines.at(rounds)).rfind("Rounds since revision on 05/15/26: 1", 0), 0u)
            << where;
        EXPECT_EQ(trim(lines.at(static_cast<size_t>(c.lastScoreLine - 1))).rfind("05/", 0), 0u)
            << where;
        EXPECT_EQ(trim(lines.at(static_cast<size_t>(c.lastScoreLine))), "") << where;
    }
}

// Group sheet: a golfer is begun only when its score rows stay on the page (5 scores
// on an 80-column line take one row, though 5 \ 10 reserves none; the bottom margin
// may hold it), no golfer's row reaches the rounds legend, and the legend stands at
// the foot of page 1 only.
TEST(ReportBuild, GroupSheetKeepsEveryScoreRowAndTheLegendOnPageOne) {
    FixtureSource source = fixtureRoster();
    std::vector<int> grid;
    ScoreHistory five;
    for (int i = 1; i <= 5; ++i)
        five.at(i) = makeScore(1, 1, 70.1f, 125, dateFromParts(2026, 6, 1) - i, 90, ScoreUsed);
    for (int slot = 10; slot < 40; ++slot) {
        source.golfers[slot] =
            makeGolfer({slot, slot, "Al", "Row" + std::to_string(slot), 0, "10.0", "12"});
        source.golfers[slot].TotalScores = 5;
        source.histories[slot] = five;
        grid.push_back(slot);
    }
    struct Case {
        int length, bottom;
        bool rounds;
        size_t onFirstPage; // golfers from line 7, one every 2 lines
    };
    for (const Case& c : {Case{29, 0, false, 11}, Case{30, 1, false, 12}, Case{29, 0, true, 10}}) {
        Built b = buildReport(
            source, 2,
            [c](ReportSetupRecord& r) {
                r.entry(2).Options[7] = 1;
                r.entry(2).Options[10] = 5;
                r.entry(2).Options[5] = c.rounds ? 1 : 0;
                r.entry(2).Layout[kPageLength] = static_cast<int16_t>(c.length);
                r.entry(2).Layout[kBottomMargin] = static_cast<int16_t>(c.bottom);
            },
            grid);
        ASSERT_GT(b.pages.size(), 1u) << c.length;
        size_t items = 0;
        for (const std::string& page : b.pages)
            items += occurrences(page, "90*");
        EXPECT_EQ(items, 5 * grid.size()) << c.length;
        EXPECT_EQ(occurrences(b.pages[0], "Row"), c.onFirstPage) << c.length;
        for (size_t p = 0; p < b.pages.size(); ++p) {
            std::vector<std::string> lines = splitLines(b.pages[p]);
            ASSERT_EQ(lines.size(), static_cast<size_t>(c.length));
            const bool legend = c.rounds && p == 0;
            EXPECT_EQ(lines[27].substr(33, 38) == "HR - rounds since Handicap Revision on", legend)
                << p;
            EXPECT_EQ(lines[28].substr(33, 42) == "SN - rounds since Season start on 04/01/26",
                      legend)
                << p;
        }
    }
}

// Block reports (posting sheets 1 and 3, course detail): a block begins on a usable
// line and may run into the bottom margin, but never past the page length.
TEST(ReportBuild, BlocksMayUseTheBottomMarginButNeverPassThePage) {
    FixtureSource source = fixtureRoster();
    std::vector<int> grid;
    for (int slot = 10; slot < 40; ++slot) {
        source.golfers[slot] =
            makeGolfer({slot, slot, "First", "Golfer" + std::to_string(slot), 0, "10.0", "12"});
        grid.push_back(slot);
    }
    struct Case {
        int report, length, bottom;
        const char* marker; // counted on page 1
        size_t onFirstPage;
    };
    const Case cases[] = {
        // Header 1 line, headings on 2 and 3, golfers from line 4 every 4 lines.
        {5, 63, 3, "Golfer", 15}, // last usable 60: the block 60..63 ends on the page
        {5, 62, 1, "Golfer", 14}, // last usable 61, but a block from 60 would end on 63
        // Blocks of 20 lines from line 1.
        {14, 60, 3, "Golfer", 3}, // the third block 41..60 fills the bottom margin
        {14, 61, 0, "Golfer", 3},
        // Header 4 lines, headings on 5 and 6, course blocks from 7 every 9 lines.
        {9, 31, 3, "TEES:", 3}, // the third block 25..31 begins above line 28
        {9, 30, 0, "TEES:", 2}, // it would end on line 31
    };
    for (const Case& c : cases) {
        Built b = buildReport(
            source, c.report,
            [c](ReportSetupRecord& r) {
                r.entry(c.report).Layout[kPageLength] = static_cast<int16_t>(c.length);
                r.entry(c.report).Layout[kBottomMargin] = static_cast<int16_t>(c.bottom);
            },
            grid);
        ASSERT_FALSE(b.pages.empty()) << c.report;
        EXPECT_EQ(occurrences(b.pages[0], c.marker), c.onFirstPage)
            << "report " << c.report << ", length " << c.length;
        EXPECT_EQ(splitLines(b.pages[0]).size(), static_cast<size_t>(c.length));
    }
}

TEST(ReportBuild, IndividualSheetWithoutScoresHasTheRoundsLineRightAfterTheHeadings) {
    FixtureSource source = fixtureRoster();
    for (int ds : {0, 1}) {
        // Slot 3 has no scores: header length 4, L = 5, rounds line on L + 8 either way.
        Built b = buildReport(
            source, 4,
            [ds](ReportSetupRecord& r) { r.entry(4).StyleFlags[1] = static_cast<int16_t>(ds); },
            {3});
        ASSERT_EQ(b.pages.size(), 1u);
        std::vector<std::string> lines = splitLines(b.pages[0]);
        EXPECT_EQ(lines.at(13 - 1).substr(3, 25), "Rounds since revision on ") << ds;
        EXPECT_EQ(trim(lines.at(12 - 1)), "") << ds;
    }
}

// Ranked by factor, largest first; an index of -5 or lower ranks with factor 0 and
// prints that factor in plain decimals, never in exponent form.
TEST(ReportBuild, MostImprovedPrintsAZeroFactorAsZero) {
    FixtureSource source = fixtureRoster();
    source.golfers[5].Index = -5.0f;
    Built b = buildReport(source, 15);
    ASSERT_EQ(b.pages.size(), 1u);
    std::vector<std::string> lines = splitLines(b.pages[0]);
    // Header of 4 lines and 3 heading lines; Jane (ID 12) is the last of four.
    const std::string& last = lines.at(11 - 1);
    EXPECT_EQ(last.substr(3, 15), "00012 Doe, Jane");
    EXPECT_EQ(last.substr(3 + 64, 7), " 0.0000");
    EXPECT_EQ(lines.at(8 - 1).substr(3 + 64, 7), " 1.0699"); // John: (14 + 12) / (12.3 + 12)
}

TEST(ReportBuild, LabelBuildsStoreTheirLayoutAndStartPosition) {
    FixtureSource source = fixtureRoster();
    Built dot = buildReport(source, 18);
    EXPECT_EQ(dot.setup.entry(18).Layout[kPageLength], 12);
    EXPECT_EQ(dot.setup.entry(18).Layout[kPageWidth], 75);
    EXPECT_EQ(dot.result.printMode, PrintDotMatrix);

    Built laser = buildReport(source, 19, [](ReportSetupRecord& r) {
        r.entry(19).Options[0] = 2;
        r.entry(19).Options[1] = 5;
    });
    EXPECT_EQ(laser.setup.entry(19).Options[0], 1);
    EXPECT_EQ(laser.setup.entry(19).Options[1], 1);
    EXPECT_EQ(laser.result.printMode, PrintLaserLabels);
    // Row 5, column 2 holds the first label; the other three start a second sheet.
    ASSERT_EQ(laser.pages.size(), 2u);
    EXPECT_NE(splitLines(laser.pages[0]).at(45).find("ALEXANDERSON"), std::string::npos);
    EXPECT_NE(splitLines(laser.pages[1]).at(1).find("Smith, John"), std::string::npos);

    Built cards =
        buildReport(source, 7, [](ReportSetupRecord& r) { r.entry(7).Layout[kPageWidth] = 10; });
    EXPECT_EQ(cards.result.beeps, 1);
    EXPECT_EQ(cards.setup.entry(7).Layout[kPageLength], 18);
    EXPECT_EQ(cards.setup.entry(7).Layout[kPageWidth], 48);
    EXPECT_EQ(cards.result.pageCount, 4);
}

TEST(ReportBuild, ThirtyOneMailingLabelsFillTwoSheets) {
    FixtureSource source = fixtureRoster();
    std::vector<int> grid;
    for (int slot = 10; slot < 41; ++slot) {
        source.golfers[slot] =
            makeGolfer({slot, slot, "Ann", "Label" + std::to_string(slot), 1, "1.0", "1"});
        grid.push_back(slot);
    }
    Built b = buildReport(source, 6, nullptr, grid);
    ASSERT_EQ(b.pages.size(), 2u);
    std::vector<std::string> second = splitLines(b.positions[1]);
    ASSERT_EQ(second.size(), 240u); // 30 positions of one record and seven lines
    EXPECT_EQ(second[0], std::string("\"") + kPositionMarker + "\",0,25,167");
    EXPECT_EQ(second[1], "\"Ann Label40\"");
    EXPECT_EQ(second[8], std::string("\"") + kPositionMarker + "\",286,25,167");
    EXPECT_EQ(second[9], "\"\"");
    EXPECT_EQ(splitLines(b.positions[0])[3 * 8 * 9],
              std::string("\"") + kPositionMarker + "\",0,925,167");
}

// A build writes over the page files of the last one: each page holds exactly its
// own text even where the old page was longer; pages past the new count stay.
TEST(ReportBuild, RebuildOverwritesTheLastReportsPages) {
    FixtureSource source = fixtureRoster();
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    auto build = [&](int width, std::vector<int> grid, const std::string& appFolder) {
        ReportSetupRecord rec = setUpRecord(4);
        rec.entry(4).Layout[kPageWidth] = static_cast<int16_t>(width);
        ReportOptionsForm form = showReportOptions(rec, 4, false);
        ReportBuildRequest request{appFolder, source, file, rec, form, std::move(grid)};
        return BuildReport(request);
    };
    ASSERT_EQ(build(120, kFixtureGrid, folder.path).pageCount, 4);
    const ReportBuildResult again = build(80, {3}, folder.path);
    EXPECT_EQ(again.pageCount, 1);
    EXPECT_FALSE(again.writeFailed);
    const Built fresh = buildReport(
        source, 4, [](ReportSetupRecord& r) { r.entry(4).Layout[kPageWidth] = 80; }, {3});
    EXPECT_EQ(folder.read("PAGE0001.TXT"), fresh.pages.at(0));
    EXPECT_TRUE(folder.exists("PAGE0002.TXT"));

    const ReportBuildResult nowhere = build(80, {3}, folder.path + "gone/");
    EXPECT_TRUE(nowhere.built);
    EXPECT_TRUE(nowhere.writeFailed);
}

TEST(ReportBuild, LayoutWithNoRoomForAGolferEndsWithANotice) {
    FixtureSource source = fixtureRoster();
    Built b =
        buildReport(source, 14, [](ReportSetupRecord& r) { r.entry(14).Layout[kPageLength] = 15; });
    EXPECT_EQ(b.result.pageCount, 0);
    ASSERT_EQ(b.result.messages.size(), 1u);
    EXPECT_EQ(b.result.messages[0], reportkit::kNoRoomMessage);
}

} // namespace
} // namespace bw::testing
