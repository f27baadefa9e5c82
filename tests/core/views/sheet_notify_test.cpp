// What a Sheet tells its listener: the changed cells, inserted and removed rows and
// columns, sorts, sizes and resets; held back while an update is open and told as
// one reset at its end.
#include "views/sheet.h"
#include "views/sheet_file.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bw {
namespace {

// Records each callback as a short string so that tests can compare whole event lists in order.
class Recorder : public SheetListener {
  public:
    std::vector<std::string> events;

    // Reports the changed block as "cells r1,c1-r2,c2", top-left corner to bottom-right corner.
    void cellsChanged(int r1, int c1, int r2, int c2) override {
        add("cells " + std::to_string(r1) + "," + std::to_string(c1) + "-" + std::to_string(r2) +
            "," + std::to_string(c2));
    }
    void rowsInserted(int at, int count) override { add("rows+ ", at, count); }
    void rowsRemoved(int at, int count) override { add("rows- ", at, count); }
    void colsInserted(int at, int count) override { add("cols+ ", at, count); }
    void colsRemoved(int at, int count) override { add("cols- ", at, count); }
    void sorted(int firstRow, int lastRow) override { add("sorted ", firstRow, lastRow); }
    void sizesChanged() override { add("sizes"); }
    void reset() override { add("reset"); }

  private:
    void add(std::string e) { events.push_back(std::move(e)); }
    // For example, add("rows+ ", 2, 3) records "rows+ 2,3".
    void add(const std::string& what, int a, int b) {
        add(what + std::to_string(a) + "," + std::to_string(b));
    }
};

using Events = std::vector<std::string>;

// A 4 x 3 sheet with texts in column 1, watched by a fresh recorder.
struct Watched {
    // Four data rows and three data columns beyond heading row 0 and column 0; whole-sheet changes
    // therefore report "cells 0,0-4,3".
    Sheet sheet{4, 3};
    Recorder rec;
    Watched() {
        const char* texts[] = {"d", "b", "c", "a"};
        for (int r = 1; r <= 4; ++r)
            sheet.setText(r, 1, texts[r - 1]);
        // The listener is attached only after the texts are set, so the setup itself records
        // nothing.
        sheet.setListener(&rec);
    }
};

// Each case applies one change to a fresh Watched sheet and compares every event told, so a change
// that should say nothing expects an empty list.
TEST(SheetNotify, EachChangeTellsWhatChanged) {
    struct Case {
        const char* name;
        std::function<void(Sheet&)> change;
        Events expected;
    };
    const Case cases[] = {
        {"text", [](Sheet& s) { s.setText(2, 3, "x"); }, {"cells 2,3-2,3"}},
        {"heading text", [](Sheet& s) { s.setText(0, 1, "Name"); }, {"cells 0,1-0,1"}},
        {"empty text into an empty cell", [](Sheet& s) { s.setText(2, 3, ""); }, {}},
        {"text outside the sheet", [](Sheet& s) { s.setText(9, 1, "x"); }, {}},
        {"one cell's format", [](Sheet& s) { s.setForeColor(3, 2, 0xFF0000); }, {"cells 3,2-3,2"}},
        {"a column's format",
         [](Sheet& s) { s.setKind(-1, 2, CellKind::Whole); },
         {"cells 0,2-4,2"}},
        {"a row's format", [](Sheet& s) { s.setLocked(1, -1, true); }, {"cells 1,0-1,3"}},
        {"the whole sheet's format",
         [](Sheet& s) { s.setHAlign(-1, -1, HAlign::Right); },
         {"cells 0,0-4,3"}},
        {"cell format index",
         [](Sheet& s) {
             // internFormat returns the index that setCellFormatIndex takes; an index such as 99
             // that was never interned changes nothing and tells nothing.
             int f = s.internFormat(CellFormat{.kind = CellKind::Date});
             s.setCellFormatIndex(2, 2, f);
         },
         {"cells 2,2-2,2"}},
        {"cell format index out of range", [](Sheet& s) { s.setCellFormatIndex(2, 2, 99); }, {}},
        {"column format index",
         [](Sheet& s) {
             int f = s.internFormat(CellFormat{.locked = true});
             s.setColFormatIndex(3, f);
         },
         {"cells 0,3-4,3"}},
        {"column format index outside the sheet", [](Sheet& s) { s.setColFormatIndex(7, 0); }, {}},
        {"default format",
         [](Sheet& s) { s.setDefaultFormat(CellFormat{.fore = 0x0000FF}); },
         {"cells 0,0-4,3"}},
        {"rows inserted", [](Sheet& s) { s.insertRows(2, 3); }, {"rows+ 2,3"}},
        {"rows removed, cut at the end", [](Sheet& s) { s.deleteRows(3, 10); }, {"rows- 3,2"}},
        {"rows removed before row 1", [](Sheet& s) { s.deleteRows(0, 1); }, {}},
        {"columns inserted", [](Sheet& s) { s.insertCols(4, 2); }, {"cols+ 4,2"}},
        {"columns removed", [](Sheet& s) { s.deleteCols(1, 1); }, {"cols- 1,1"}},
        {"sorted",
         [](Sheet& s) {
             // Each key pairs a column with a direction; true sorts ascending, as the next test's
             // a-to-d result shows.
             s.sortRows(2, 4, {{1, true}});
         },
         {"sorted 2,4"}},
        {"column width", [](Sheet& s) { s.setColWidth(2, 2000); }, {"sizes"}},
        {"hidden column", [](Sheet& s) { s.setColHidden(1, true); }, {"sizes"}},
        {"row height", [](Sheet& s) { s.setRowHeight(1, 400); }, {"sizes"}},
        {"hidden row", [](Sheet& s) { s.setRowHidden(4, true); }, {"sizes"}},
        {"row count", [](Sheet& s) { s.setRowCount(10); }, {"reset"}},
        {"cells cleared", [](Sheet& s) { s.clearCells(); }, {"reset"}},
        {"reset to a new size", [](Sheet& s) { s.reset(100, 5); }, {"reset"}},
    };
    for (const Case& c : cases) {
        // A new sheet and recorder per case keep events from earlier cases out of the comparison.
        Watched w;
        c.change(w.sheet);
        EXPECT_EQ(w.rec.events, c.expected) << c.name;
    }
}

TEST(SheetNotify, SortingMovesTheRowsItTellsOf) {
    Watched w;
    // Column 1 holds d, b, c, a, so an ascending sort over rows 1 to 4 gives a, b, c, d.
    w.sheet.sortRows(1, 4, {{1, true}});
    EXPECT_EQ(w.rec.events, Events{"sorted 1,4"});
    EXPECT_EQ(w.sheet.text(1, 1), "a");
    EXPECT_EQ(w.sheet.text(4, 1), "d");
}

// The end of the inner update tells nothing; only the end of the outer one tells a single reset
// for all the held changes.
TEST(SheetNotify, AnUpdateHoldsEverythingAndTellsOneReset) {
    Watched w;
    {
        SheetUpdate outer(w.sheet);
        for (int r = 1; r <= 4; ++r)
            w.sheet.setText(r, 2, "x");
        {
            SheetUpdate inner(w.sheet);
            w.sheet.insertRows(1, 100);
            // The sort spans 104 rows: the 4 original rows plus the 100 just inserted.
            w.sheet.sortRows(1, 104, {{1, false}});
        }
        EXPECT_TRUE(w.rec.events.empty()) << "told before the outer update ended";
        // Even a size change made after the inner update is held until the outer one ends.
        w.sheet.setColWidth(1, 3000);
    }
    EXPECT_EQ(w.rec.events, Events{"reset"});

    // After the update the sheet tells changes one by one again.
    w.sheet.setText(1, 1, "z");
    EXPECT_EQ(w.rec.events, (Events{"reset", "cells 1,1-1,1"}));
}

TEST(SheetNotify, AnUpdateWithoutChangesTellsNothing) {
    Watched w;
    {
        SheetUpdate u(w.sheet);
        // A change outside the sheet changes nothing, so the update ends without telling anything.
        w.sheet.setText(9, 9, "outside");
    }
    EXPECT_TRUE(w.rec.events.empty());
    // Nor does a reset told earlier linger into a later, empty update.
    w.sheet.reset(3, 3);
    { SheetUpdate u(w.sheet); }
    EXPECT_EQ(w.rec.events, Events{"reset"});
}

TEST(SheetNotify, ACopyIsNotWatched) {
    Watched w;
    // The copy carries the cells but not the listener, and changes to it reach neither the
    // recorder nor the original.
    Sheet copy = w.sheet;
    EXPECT_EQ(copy.listener(), nullptr);
    copy.setText(1, 1, "changed");
    copy.insertRows(1, 1);
    EXPECT_TRUE(w.rec.events.empty());
    EXPECT_EQ(w.sheet.text(1, 1), "d");
}

TEST(SheetNotify, AssigningIntoAWatchedSheetKeepsItsListenerAndTellsReset) {
    Watched w;
    Sheet other(2, 2);
    other.setText(1, 1, "new");
    // Assignment takes the other sheet's size and texts but keeps this sheet's listener, and tells
    // one reset.
    w.sheet = other;
    EXPECT_EQ(w.rec.events, Events{"reset"});
    EXPECT_EQ(w.sheet.listener(), &w.rec);
    EXPECT_EQ(w.sheet.rowCount(), 2);
    EXPECT_EQ(w.sheet.text(1, 1), "new");

    // Inside an update the assignment is held like any other change.
    w.rec.events.clear();
    {
        SheetUpdate u(w.sheet);
        // An assignment made inside an update is held and told as one reset when the update ends.
        w.sheet = Sheet(5, 5);
        EXPECT_TRUE(w.rec.events.empty());
    }
    EXPECT_EQ(w.rec.events, Events{"reset"});
}

TEST(SheetNotify, LoadingAFileTellsOneResetAndAFailedLoadNothing) {
    test::TempFolder folder;
    Sheet big(500, 20);
    for (int r = 1; r <= 500; ++r)
        for (int c = 1; c <= 20; ++c)
            big.setText(r, c, "x");
    std::string error;
    ASSERT_TRUE(saveSheet(big, folder.path() + "big.sheet", error)) << error;

    Watched w;
    // Loading 10,000 cells into the watched sheet tells a single reset rather than an event per
    // cell.
    ASSERT_TRUE(loadSheet(w.sheet, folder.path() + "big.sheet", error)) << error;
    EXPECT_EQ(w.rec.events, Events{"reset"});
    EXPECT_EQ(w.sheet.rowCount(), 500);

    w.rec.events.clear();
    // The failed load tells nothing and keeps the 500 rows loaded before.
    EXPECT_FALSE(loadSheet(w.sheet, folder.path() + "absent.sheet", error));
    EXPECT_TRUE(w.rec.events.empty());
    EXPECT_EQ(w.sheet.rowCount(), 500);
}

TEST(SheetNotify, NoListenerNoNews) {
    Watched w;
    // A null listener stops all events, including resets.
    w.sheet.setListener(nullptr);
    w.sheet.setText(1, 1, "x");
    w.sheet.reset(2, 2);
    EXPECT_TRUE(w.rec.events.empty());
}

} // namespace
} // namespace bw
