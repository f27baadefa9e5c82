// A custom report filled from marked golfers: its title block, its messages, and
// the widths and heights kept alike across the copies of a column.
#include "common/asker.h"
#include "common/dates.h"
#include "views/custom_report.h"
#include "views_fixture.h"

using namespace bw;
using bw::test::ViewsFixture;

namespace {

// Fills custom reports from the "Board" layout; asker and progress record the messages shown and
// the progress title for the checks.
class CustomReportTest : public ViewsFixture {
  protected:
    // A layout of IDNum and LFName, perRow golfers side by side, saved as "Board".
    void saveLayout(int perRow, const std::string& secondHeader = "Name") {
        // For each copy, an IDNum column numbered 1 and an LFName column numbered 2 take the next
        // two positions, so two per row gives positions 1 to 4 as ID, name, ID, name.
        GridClass r(*store);
        r.GridColProp.AssignColumnProperties(1);
        int pos = 0;
        for (int copy = 0; copy < perRow; ++copy) {
            r.SetColumnOrder(++pos, "IDNum");
            r.entryAt(pos)->ColumnNumber = "1";
            r.SetColumnOrder(++pos, "LFName");
            r.entryAt(pos)->ColumnNumber = "2";
            r.entryAt(pos)->ColumnHeaderName = secondHeader;
        }
        r.ReportGolferPerRow = static_cast<int16_t>(perRow);
        r.ReportTitle = {"", "(Organization Name)", "(No line)", "Handicap board"};
        // Three header items are turned on, and CST is the report number that later shows as
        // Rpt#CST.
        r.ReportHeaderItem[1] = r.ReportHeaderItem[2] = r.ReportHeaderItem[3] = true;
        r.reportnum = "CST";
        ASSERT_TRUE(r.SaveGridReport("Board"));
    }
    // Each golfer gets ID 100 plus its slot, and a PrintFlag of 1 when marked, 0 when not.
    void golfers(std::initializer_list<std::pair<int, bool>> slotsMarked) {
        for (auto [slot, marked] : slotsMarked) {
            GolferRecord g = golfer(slot, 100 + slot, "Last" + std::to_string(slot), "F");
            g.PrintFlag = marked ? 1 : 0;
            put(slot, g);
        }
    }
    ScriptedAsker asker;
    ScriptedProgress progress;
};

TEST_F(CustomReportTest, FillsMarkedGolfersInTheGivenOrderUnderItsTitleBlock) {
    saveLayout(1);
    golfers({{1, true}, {2, false}, {3, true}});
    store->CurrentHeader.OrgName = "Pine Hollow GC";
    CustomReport report(*store);
    ASSERT_TRUE(report.load("Board"));
    // Slot 2 is unmarked, so 2 golfers are filled under the header row, in the order given: golfer
    // 3 (ID 103) in row 2, then golfer 1 (ID 101).
    EXPECT_EQ(report.build({3, 2, 1}, asker, progress, {}, dateFromParts(2026, 5, 4)), 2);
    EXPECT_TRUE(asker.shown.empty());
    EXPECT_EQ(report.grid.rowCount(), 3);
    EXPECT_EQ(trim(report.grid.text(2, 1)), "103");
    EXPECT_EQ(trim(report.grid.text(3, 1)), "101");
    EXPECT_EQ(progress.title, "Building Line...");

    // "(No line)" in the middle leaves no gap; report number above the page number.
    const auto& c = report.title.cells;
    // The org name takes the place of "(Organization Name)", and "Handicap board" moves up past
    // "(No line)", so two title rows are used.
    EXPECT_EQ(c[0][1], "Pine Hollow GC");
    EXPECT_EQ(c[1][1], "Handicap board");
    EXPECT_EQ(c[0][0], "Rpt#CST");
    EXPECT_EQ(c[1][0], kPageNumberMark);
    EXPECT_EQ(c[0][2], "05/04/26");
    EXPECT_EQ(report.title.rowsUsed, 2);
    EXPECT_TRUE(report.sortRefusal().empty());
}

TEST_F(CustomReportTest, NoMarkedGolferLeavesTheHeaderRowAndSaysSo) {
    saveLayout(1);
    golfers({{1, false}});
    CustomReport report(*store);
    ASSERT_TRUE(report.load("Board"));
    // With no golfer marked, build returns 0, keeps only the header row and shows one message.
    EXPECT_EQ(report.build({1}, asker, progress), 0);
    EXPECT_EQ(report.grid.rowCount(), 1);
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "No golfers printed");
    EXPECT_EQ(asker.shown[0].message.text,
              "No golfers were selected to print.  Go back to the main list and mark at least "
              "one golfer to print.");
}

TEST_F(CustomReportTest, FactorRosterRenamesIndexHeadersInAnyCase) {
    saveLayout(1, "Golfer index");
    golfers({{1, true}});
    // HandicapMode 2 makes a factor roster, so the lower-case "index" in the saved header is
    // replaced as well.
    store->CurrentHeader.HandicapMode = 2;
    CustomReport report(*store);
    ASSERT_TRUE(report.load("Board"));
    report.build({1}, asker, progress);
    EXPECT_EQ(report.grid.text(1, 2), "Golfer Factor");
}

TEST_F(CustomReportTest, TwoGolferReportKeepsCopiesOfAColumnAlikeAndRefusesSorting) {
    saveLayout(2);
    golfers({{1, true}, {2, true}, {3, true}});
    CustomReport report(*store);
    ASSERT_TRUE(report.load("Board"));
    report.build({1, 2, 3}, asker, progress, [](Sheet&) { return 4; }); // 2 rows a page
    EXPECT_EQ(report.layout.NumberRowsPerPage, 2);
    // With two golfers a row, columns 2 and 4 are the two name columns. Widening column 4 must
    // widen column 2 but leave ID column 1 alone.
    report.grid.setColWidth(4, 1777); // the second golfer's name column
    report.columnWidthChanged(4);
    EXPECT_EQ(report.grid.colWidth(2), 1777);
    EXPECT_NE(report.grid.colWidth(1), 1777);
    EXPECT_EQ(report.sortRefusal().title, "Notice");

    // The width is kept with the layout and comes back on the next showing.
    ASSERT_TRUE(report.save());
    CustomReport again(*store);
    ASSERT_TRUE(again.load("Board"));
    again.build({1, 2, 3}, asker, progress, [](Sheet&) { return 4; });
    EXPECT_EQ(again.grid.colWidth(2), 1777);

    asker.answers = {Answer::No};
    // Refusing the new height returns false but marks the report for a rebuild. Accepting a
    // request of 9000 leaves 1500 as the last row's height and the layout's body height.
    EXPECT_FALSE(again.rowHeightChanged(2, 900, 255, asker));
    EXPECT_TRUE(again.rebuildNeeded); // several golfers per row: rebuilt before printing
    asker.answers = {Answer::Yes};
    EXPECT_TRUE(again.rowHeightChanged(2, 9000, 255, asker));
    EXPECT_EQ(again.grid.rowHeight(again.grid.rowCount()), 1500);
    EXPECT_EQ(again.layout.ReportBodyRowHeight, 1500);
}

// A layout that cannot be read leaves the report unshown with no rows at all.
TEST_F(CustomReportTest, UnreadableLayoutEmptiesTheReport) {
    CustomReport report(*store);
    EXPECT_FALSE(report.load("Missing"));
    EXPECT_FALSE(report.shown());
    EXPECT_EQ(report.grid.rowCount(), 0);
}

} // namespace
