// REPORTS.CFG layout, the options window's storing rules and the parameters
// window's layout check, defaults and Close.
#include "report_build_helper.h"
#include "reports/report_options_form.h"
#include "reports/report_parameters_form.h"

#include <gtest/gtest.h>

namespace bw::testing {
namespace {

// Each field of entry 2 is checked at its byte offset from the entry's start. Two-byte values are
// stored low byte first, so 0x0102 in the page length appears as 0x02 at offset 4 and 0x01 at
// offset 5.
TEST(ReportSetupRecord, EntryFieldsLieAtTheirOffsets) {
    ReportSetupRecord rec;
    ReportSetupEntry& e = rec.entry(2); // entry 2 starts at byte 360
    e.SetupDone = 1;
    e.Layout[kPageLength] = 0x0102;
    e.Layout[kLeftMargin] = 0x0304;
    e.HeaderLines[10] = -1;
    e.Title = "Handicap Sheet";
    e.StyleFlags[1] = 1;
    e.Options[10] = 0x0506;
    e.ReportDate = "06/15/26";
    e.FontName = "Courier New";
    e.FontStyle = "Bold Italic";
    e.FontSize = 11;
    e.Landscape = -1;
    e.AlignX = -7;
    e.AlignY = 0x0708;
    const Bytes b = rec.encode();
    // The encoded record is 4744 bytes whatever the entries hold, so the offsets below are fixed.
    ASSERT_EQ(b.size(), 4744u);
    const size_t o = 360;
    EXPECT_EQ(b[o + 0], 1);
    EXPECT_EQ(b[o + 4], 0x02); // Layout[1]
    EXPECT_EQ(b[o + 5], 0x01);
    EXPECT_EQ(b[o + 12], 0x04); // Layout[5]
    // A 16-bit -1 is stored as two 0xFF bytes. HeaderLines[10] therefore spans offsets 44 and 45.
    EXPECT_EQ(b[o + 44], 0xFF); // HeaderLines[10]
    EXPECT_EQ(b[o + 45], 0xFF);
    // Text fields have a fixed width and are padded with blanks: the 30-byte Title holds the 14
    // letters of "Handicap Sheet" followed by 16 blanks.
    EXPECT_EQ(std::string(b.begin() + o + 46, b.begin() + o + 76), padRight("Handicap Sheet", 30));
    EXPECT_EQ(b[o + 78], 1);     // StyleFlags[1]
    EXPECT_EQ(b[o + 102], 0x06); // Options[10]
    EXPECT_EQ(std::string(b.begin() + o + 122, b.begin() + o + 130), "06/15/26");
    // Only the first 11 bytes of FontName are compared. The field runs on to offset 160, where
    // FontStyle begins, so it is 30 bytes wide.
    EXPECT_EQ(std::string(b.begin() + o + 130, b.begin() + o + 141), "Courier New");
    // FontStyle is 12 bytes wide, so the 11 letters of "Bold Italic" are followed by one blank.
    EXPECT_EQ(std::string(b.begin() + o + 160, b.begin() + o + 172), "Bold Italic ");
    EXPECT_EQ(b[o + 172], 11);
    // Landscape -1 gives 0xFF, and AlignX -7 gives 0xF9 in its low byte. AlignY 0x0708 is written
    // as 0x08 then 0x07.
    EXPECT_EQ(b[o + 174], 0xFF);
    EXPECT_EQ(b[o + 176], 0xF9);
    EXPECT_EQ(b[o + 178], 0x08);
    EXPECT_EQ(b[o + 179], 0x07);
    // Decoding the bytes and encoding them again must give back exactly the same bytes.
    EXPECT_EQ(ReportSetupRecord::decode(b).encode(), b);
}

// Bytes 4680 and 4683 are set before decoding and must come out unchanged after encoding. The
// record is therefore rebuilt from what was read, not from zeros.
TEST(ReportSetupRecord, RecordFieldsLieAtTheirOffsetsAndReservedBytesAreKept) {
    Bytes b(4744, 0);
    b[4680] = 0xAB;
    b[4683] = 0xCD;
    ReportSetupRecord rec = ReportSetupRecord::decode(b);
    rec.Course2 = "Pine Valley";
    rec.MSlope2 = 131;
    rec.LSlope2 = 140;
    rec.Course3 = "River";
    rec.MSlope3 = 0x0102;
    rec.LSlope3 = 0x0304;
    rec.ExtendedMarginsOff = 10;
    const Bytes out = rec.encode();
    EXPECT_EQ(out[4680], 0xAB);
    EXPECT_EQ(out[4683], 0xCD);
    // Course2 is 25 blank-padded bytes, followed by MSlope2 at 4709 and LSlope2 at 4711. Course3
    // starts at 4713, and only its first five bytes are compared. Its 25 bytes end at 4738, where
    // MSlope3 begins.
    EXPECT_EQ(std::string(out.begin() + 4684, out.begin() + 4709), padRight("Pine Valley", 25));
    EXPECT_EQ(out[4709], 131);
    EXPECT_EQ(out[4711], 140);
    EXPECT_EQ(std::string(out.begin() + 4713, out.begin() + 4718), "River");
    EXPECT_EQ(out[4738], 0x02);
    EXPECT_EQ(out[4740], 0x04);
    EXPECT_EQ(out[4742], 10);
}

// An opened but empty REPORTS.CFG reads as a blank record: no catalogue report is set up and
// neither extra course is present.
TEST(ReportSetupRecord, AnEmptyFileMeansNothingIsSetUpAndNoExtraCourses) {
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    ReportSetupRecord rec = readReportSetup(file);
    for (const ReportInfo& r : reportCatalogue())
        EXPECT_FALSE(rec.entry(r.report).isSetUp()) << r.report;
    EXPECT_FALSE(rec.hasCourse2());
    EXPECT_FALSE(rec.hasCourse3());
    rec.entry(5).SetupDone = 1;
    ASSERT_TRUE(writeReportSetup(file, rec));
    EXPECT_TRUE(readReportSetup(file).entry(5).isSetUp());
    // Writing the record back stores it as the file's single record.
    EXPECT_EQ(file.recordCount(), 1);
}

// Loading stamps the given day, in MM/DD/YY form, on entries 1 through 25. Entry 0 lies outside
// that range and keeps its unset date.
TEST(ReportOptions, LoadingSetsTodayOnEntriesOneToTwentyFive) {
    TempFolder folder;
    RecordFile file;
    ASSERT_TRUE(file.open(folder.path + "REPORTS.CFG", ReportSetupRecord::kSize));
    ReportSetupRecord rec = loadReportOptions(file, dateFromParts(2026, 7, 4));
    EXPECT_EQ(rec.entry(1).ReportDate, "07/04/26");
    EXPECT_EQ(rec.entry(25).ReportDate, "07/04/26");
    EXPECT_EQ(rec.entry(0).ReportDate, std::string(8, '\0'));
}

// RecalcNeeded 1 gives the stale-scores notice only while OptNotifyNotUpToDate is set.
// RecalcNeeded 2 gives the options-changed message even with OptionFlags cleared.
TEST(ReportOptions, NoticesWhenHandicapsAreStale) {
    RosterHeader h;
    h.RecalcNeeded = 1;
    h.OptionFlags = OptNotifyNotUpToDate;
    // Each call uses a fresh ScriptedAsker, so the messages of one check never add to the next.
    auto shown = [](const RosterHeader& header) {
        ScriptedAsker asker;
        reportOptionsNotices(header, asker);
        return asker.shown;
    };
    auto stale = shown(h);
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(
        stale[0].message,
        Message::notice("Notice", "New scores have been added, handicaps may not be up todate."));
    h.OptionFlags = 0;
    EXPECT_TRUE(shown(h).empty());
    h.RecalcNeeded = 2;
    auto changed = shown(h);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].message.text,
              "Handicap OPTIONS have been changed! Handicaps should be recalculated.");
}

// For each report the typed number of scores is stored in a different option slot: 10 for report
// 2, 1 for report 4 and 7 for report 7. Text outside 1..75, such as "0", "76", "-5", "100" or
// "abc", stores 20.
TEST(SaveReportSetup, NumbersOfScoresOutsideOneToSeventyFiveStoreTwenty) {
    struct Case {
        int report;
        std::string typed;
        int optionIndex;
        int stored;
    };
    // Both ends of the range are kept, as "1" and "75" show.
    const Case cases[] = {{2, "0", 10, 20},  {2, "1", 10, 1},   {2, "75", 10, 75},
                          {2, "76", 10, 20}, {4, "abc", 1, 20}, {4, "-5", 1, 20},
                          {4, "12", 1, 12},  {7, "100", 7, 20}, {7, "9", 7, 9}};
    for (const Case& c : cases) {
        ReportSetupRecord rec;
        ReportOptionsForm form = showReportOptions(rec, c.report, true);
        form.numberOfScores = c.typed;
        SaveReportSetup(rec, form);
        EXPECT_EQ(rec.entry(c.report).Options[static_cast<size_t>(c.optionIndex)], c.stored)
            << c.report << " " << c.typed;
    }
}

// The slope limits lie between the cases here: "54" and "200" store 113, while "55" and "199" are
// kept. Course names are trimmed, and an empty Course3 means no third course.
TEST(SaveReportSetup, SlopesOutsideTheirRangeStore113AndNamesAreTrimmed) {
    ReportSetupRecord rec;
    ReportOptionsForm form = showReportOptions(rec, 2, true);
    form.course2 = "  Pine Valley  ";
    form.mSlope2 = "54";
    form.lSlope2 = "55";
    form.course3 = "";
    form.mSlope3 = "199";
    form.lSlope3 = "200";
    form.numberOfScores = "20";
    SaveReportSetup(rec, form);
    EXPECT_EQ(rec.Course2, "Pine Valley");
    EXPECT_TRUE(rec.hasCourse2());
    EXPECT_FALSE(rec.hasCourse3());
    EXPECT_EQ(rec.MSlope2, 113);
    EXPECT_EQ(rec.LSlope2, 55);
    EXPECT_EQ(rec.MSlope3, 199);
    EXPECT_EQ(rec.LSlope3, 113);
}

// A check box at position k shows Options[k-1] as checked only when that value is exactly 1. With
// {0, 1, -1, 5, 1}, boxes 2 and 5 start checked.
TEST(SaveReportSetup, CheckBoxesStoreOneOrZeroAndOnlyExactlyOneShowsChecked) {
    ReportSetupRecord rec;
    rec.entry(11).Options = {0, 1, -1, 5, 1};
    ReportOptionsForm form = showReportOptions(rec, 11, true);
    EXPECT_TRUE(form.checks[2]);  // Options[1] = 1
    EXPECT_FALSE(form.checks[3]); // -1 is not "exactly 1"
    EXPECT_FALSE(form.checks[4]);
    EXPECT_TRUE(form.checks[5]);
    form.setCheck(4, true);
    // Saving writes 1 for a checked box and 0 for an unchecked one. The -1 in Options[2] therefore
    // becomes 0, and Options[3] becomes 1 after box 4 is checked.
    SaveReportSetup(rec, form);
    EXPECT_EQ(rec.entry(11).Options[1], 1);
    EXPECT_EQ(rec.entry(11).Options[2], 0);
    EXPECT_EQ(rec.entry(11).Options[3], 1);
    EXPECT_EQ(rec.entry(11).Options[4], 1);

    // The dues option of report 1 is stored as -1 when on, not as 1 like the check boxes above.
    ReportOptionsForm dues = showReportOptions(rec, 1, true);
    dues.duesInformation = true;
    SaveReportSetup(rec, dues);
    EXPECT_EQ(rec.entry(1).Options[1], -1);
}

// For report 18, checking box 4 or box 5 clears the other, so at most one of the two is ever set.
TEST(SaveReportSetup, DotMatrixLabelChecksFourAndFiveClearEachOther) {
    ReportOptionsForm form;
    form.report = 18;
    form.setCheck(4, true);
    form.setCheck(5, true);
    EXPECT_FALSE(form.checks[4]);
    EXPECT_TRUE(form.checks[5]);
    form.setCheck(4, true);
    EXPECT_FALSE(form.checks[5]);
}

// Options[0] and Options[1] of report 19 hold the start column and start row. Passing true resets
// the start to row and column 1; passing false keeps row 3 and column 2.
TEST(SaveReportSetup, LaserLabelStartGoesBackToRowAndColumnOneWhenTheWindowShows) {
    ReportSetupRecord rec;
    rec.entry(19).Options[0] = 2;
    rec.entry(19).Options[1] = 3;
    EXPECT_EQ(showReportOptions(rec, 19, true).startRow, 1);
    ReportOptionsForm kept = showReportOptions(rec, 19, false);
    EXPECT_EQ(kept.startRow, 3);
    EXPECT_EQ(kept.startColumn, 2);
}

// With true as the third argument, "Index" in a caption reads "Factor"; with false the caption
// keeps "Index".
TEST(ReportCaptions, IndexReadsFactorInMethodTwo) {
    EXPECT_EQ(reportCheckCaption(11, 2, true), "Print Factor");
    EXPECT_EQ(reportCheckCaption(15, 3, true), "Compare Handicap NOT Factor");
    EXPECT_EQ(reportCheckCaption(15, 3, false), "Compare Handicap NOT Index");
}

// A report that was never set up opens with its defaults, and the date box shows the given day.
TEST(ReportParameters, NeverSetUpShowsTheDefaults) {
    ReportSetupRecord rec;
    ReportParametersForm f = showReportParameters(rec, 1, dateFromParts(2026, 6, 15));
    EXPECT_EQ(f.title, "Directory");
    EXPECT_TRUE(f.landscape);
    EXPECT_EQ(f.layout, (std::array<std::string, 5>{"46", "112", "0", "0", "0"}));
    EXPECT_EQ(f.header, (std::array<bool, 10>{true, false, false, false, false, true, true, true,
                                              true, true}));
    EXPECT_EQ(f.fontName, "Courier New");
    EXPECT_EQ(f.fontStyle, "Regular");
    EXPECT_EQ(f.fontSize, "11");
    EXPECT_EQ(f.dateText, "06/15/26");
}

// A page length of 10 is below its minimum, so it is raised to 25 and one message is shown. The
// first Close keeps the window open and stores nothing. The second Close finds nothing to correct,
// shows no message, and stores the value.
TEST(ReportParameters, OutOfRangeLayoutIsCorrectedAndTheWindowStaysOpen) {
    ReportSetupRecord rec;
    ReportParametersForm f = showReportParameters(rec, 1, dateFromParts(2026, 6, 15));
    f.layout[0] = "10";
    ScriptedAsker asker;
    EXPECT_FALSE(closeReportParameters(rec, f, asker));
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "Page Layout Invalid");
    EXPECT_EQ(asker.shown[0].message.text, "Invalid parameter has been set to max/min allowed.");
    EXPECT_EQ(f.layout[0], "25");
    EXPECT_FALSE(rec.entry(1).isSetUp());
    EXPECT_TRUE(closeReportParameters(rec, f, asker));
    EXPECT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(rec.entry(1).Layout[kPageLength], 25);
    EXPECT_TRUE(rec.entry(1).isSetUp());
}

// checkReportLayout returns true when it corrected a box, so a second run on the corrected values
// returns false. Each report has its own limits: for report 11, 200 drops to 132 and 79 rises to
// 80. For report 19, 10 rises to 60 in the first box.
TEST(ReportParameters, LayoutCheckTakesMinimumThenMaximumPerBox) {
    struct Case {
        int report;
        std::array<std::string, 5> typed;
        std::array<std::string, 5> corrected;
    };
    const Case cases[] = {
        {11, {"200", "79", "x", "0", "21"}, {"132", "80", "x", "1", "20"}}, // "x" counts as 0
        {19, {"10", "10", "5", "5", "5"}, {"60", "80", "1", "0", "10"}},
        {7, {"0", "200", "-1", "4", "11"}, {"1", "132", "0", "3", "10"}},
    };
    for (const Case& c : cases) {
        ReportParametersForm f;
        f.report = c.report;
        f.layout = c.typed;
        EXPECT_TRUE(checkReportLayout(f)) << c.report;
        EXPECT_EQ(f.layout, c.corrected) << c.report;
        EXPECT_FALSE(checkReportLayout(f)) << c.report;
    }
}

// AlignX 100 lies outside -99..99 and is reset to 0 in both the form and the record, while -42 is
// kept. Captions count hundredths of an inch. With true, a positive value reads right; with false,
// a positive value reads down and a negative one reads up.
TEST(ReportParameters, ShowingResetsAlignmentOutsideNinetyNine) {
    ReportSetupRecord rec = setUpRecord(6);
    rec.entry(6).AlignX = 100;
    rec.entry(6).AlignY = -42;
    ReportParametersForm f = showReportParameters(rec, 6, 0);
    EXPECT_EQ(f.alignX, 0);
    EXPECT_EQ(f.alignY, -42);
    EXPECT_EQ(rec.entry(6).AlignX, 0);
    EXPECT_EQ(alignmentCaption(0, true), "No adjustment");
    EXPECT_EQ(alignmentCaption(25, true), "0.25 inches right");
    EXPECT_EQ(alignmentCaption(-42, false), "0.42 inches up");
    EXPECT_EQ(alignmentCaption(100, false), "1.00 inches down");
}

// Close converts each box to its stored form. Header box 6 sets HeaderLines[7] to -1, and the date
// is rewritten as MM/DD/YY. A left margin of "4.6" rounds to 5, landscape stores -1 and the font
// name is trimmed. With extended margins off, ExtendedMarginsOff stores 10.
TEST(ReportParameters, CloseStoresEveryValue) {
    ReportSetupRecord rec;
    ReportParametersForm f = showReportParameters(rec, 2, dateFromParts(2026, 6, 15));
    f.header = {};
    f.header[6] = true; // Title
    f.title = "Weekly Sheet";
    f.dateText = "2026-07-01";
    f.layout = {"66", "90", "1", "2", "4.6"};
    f.landscape = true;
    f.fontName = " Courier New ";
    f.fontStyle = "Bold Italic";
    f.fontSize = "10.5";
    f.doubleSpace = true;
    f.extendedMargins = false;
    ScriptedAsker asker;
    ASSERT_TRUE(closeReportParameters(rec, f, asker));
    const ReportSetupEntry& e = rec.entry(2);
    EXPECT_EQ(e.HeaderLines[7], -1);
    EXPECT_EQ(e.HeaderLines[1], 0);
    EXPECT_EQ(e.Title, "Weekly Sheet");
    EXPECT_EQ(e.ReportDate, "07/01/26");
    EXPECT_EQ(e.Layout[kLeftMargin], 5);
    EXPECT_EQ(e.Landscape, -1);
    EXPECT_EQ(e.FontName, "Courier New");
    EXPECT_EQ(e.FontSize, 10); // halves to even
    EXPECT_EQ(e.StyleFlags[1], 1);
    EXPECT_EQ(rec.ExtendedMarginsOff, 10);
    EXPECT_EQ(e.SetupDone, 1);
}

// Building report 18 from the fixture stores a page width of 75. Showing its parameters with an
// asker reports the layout as invalid and corrects the width box to 80.
TEST(ReportParameters, DotMatrixLabelsStoredAtWidthSeventyFiveFailTheCheck) {
    FixtureSource source = fixtureRoster();
    Built b = buildReport(source, 18);
    EXPECT_EQ(b.setup.entry(18).Layout[kPageWidth], 75);
    ScriptedAsker shown;
    ReportParametersForm f = showReportParameters(b.setup, 18, 0, &shown);
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].message, kLayoutInvalidMessage);
    EXPECT_EQ(f.layout[1], "80");
}

} // namespace
} // namespace bw::testing
