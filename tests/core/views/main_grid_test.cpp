#include "views/main_grid.h"
#include "views_fixture.h"

#include <array>

using namespace bw;
using bw::test::ViewsFixture;

namespace {

class MainGridTest : public ViewsFixture {
  protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        struct G {
            const char* last;
            int sex;
            const char* hcp;
        } golfers[] = {{"Young", 0, "  12"}, {"Adams", 1, "  +2"}, {"Moss", 0, "   5"}};
        int slot = 0;
        for (const G& x : golfers) {
            ++slot;
            GolferRecord g = golfer(slot, 100 + slot, x.last, "A", x.sex);
            g.HandicapScreen = padRight(x.hcp, 6);
            g.GroupText = padRight("Tuesday", 20);
            put(slot, g);
        }
        put(4, GolferRecord{}); // free slot
        GolferRecord late = golfer(5, 90, "Baker", "Z");
        late.HandicapScreen = "     0";
        put(5, late);
    }
    GridEnvironment gridEnv() {
        GridEnvironment e;
        e.measure = &measure;
        return e;
    }
    std::vector<std::string> column(const Sheet& s, int col) {
        std::vector<std::string> out;
        for (int r = 1; r <= s.rowCount(); ++r)
            out.push_back(s.text(r, col));
        return out;
    }
};

} // namespace

TEST_F(MainGridTest, DefaultViewRowsOrderAndColumns) {
    RosterHeader& h = store->CurrentHeader;
    h.SortColumn = {3, 1, 1}; // by name
    h.SortHow = {-1, -1, -1};
    MainGrid main(*store, gridEnv());
    ASSERT_TRUE(main.LoadMainView(padRight("..Default View..", 60)));
    const Sheet& g = main.grid;
    EXPECT_EQ(g.colCount(), 11);
    EXPECT_EQ(g.frozenCols, 3);
    EXPECT_EQ(main.RosterView.ColumnOrder(9), "SeasonScores");
    EXPECT_EQ(g.colWidth(3), 2000); // the given widths are kept
    EXPECT_EQ(g.colWidth(4), 700);
    EXPECT_EQ(g.text(0, 3), "Name");
    // The free slot is left out; rows come in name order; column 0 holds the slot.
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"00002", "00005", "00003", "00001"}));
    EXPECT_EQ(column(g, 3),
              (std::vector<std::string>{"Adams, A", "Baker, Z", "Moss, A", "Young, A"}));
    EXPECT_EQ(column(g, 11)[0], "Tuesday             ");
    EXPECT_EQ(main.PrintColumn, 1);
    EXPECT_EQ(main.IdColumn, 2);
    EXPECT_EQ(main.NameColumn, 3);
    EXPECT_TRUE(store->Ids.IdListContains(90));
    EXPECT_EQ(store->Ids.count(), 4);

    // Descending handicap: plus handicaps sort below zero.
    h.SortColumn = {5, 3, 3};
    h.SortHow = {0, -1, -1};
    ASSERT_TRUE(main.FillGrid());
    EXPECT_EQ(column(g, 3),
              (std::vector<std::string>{"Young, A", "Moss, A", "Baker, Z", "Adams, A"}));
}

// A command that wants only the order (reports, the score export) fills the key and
// print columns alone, and gets the rows and marks of a full fill.
TEST_F(MainGridTest, OrderOnlyFillGivesTheFullFillsRowsAndMarks) {
    GolferRecord marked;
    ASSERT_TRUE(store->readGolfer(3, marked));
    marked.PrintFlag = 255;
    put(3, marked);
    RosterHeader& h = store->CurrentHeader;
    struct Keys {
        std::array<int16_t, 3> col, how;
    } cases[] = {{{3, 1, 1}, {-1, -1, -1}},  // name
                 {{5, 3, 3}, {0, -1, -1}},   // handicap descending, then name
                 {{11, 2, 3}, {-1, 0, -1}},  // group (all equal), then ID descending
                 {{1, 3, 3}, {-1, -1, -1}}}; // print marks first
    for (const Keys& k : cases) {
        h.SortColumn = k.col;
        h.SortHow = k.how;
        MainGrid full(*store, gridEnv());
        ASSERT_TRUE(full.LoadMainView(kDefaultViewName));
        MainGrid order(*store, gridEnv());
        order.orderOnly = true;
        ASSERT_TRUE(order.LoadMainView(kDefaultViewName));
        EXPECT_EQ(column(order.grid, 0), column(full.grid, 0)) << "sort column " << k.col[0];
        EXPECT_EQ(column(order.grid, order.PrintColumn), column(full.grid, full.PrintColumn));
        // Columns the order does not need stay empty (the group column shows
        // "Tuesday" in a full fill).
        const bool groupIsKey = k.col[0] == 11 || k.col[1] == 11 || k.col[2] == 11;
        EXPECT_EQ(order.grid.text(1, 11), groupIsKey ? full.grid.text(1, 11) : "");
    }
}

// Golfers are read many slots at a time: a roster longer than one read, with free
// slots and filtered golfers on both sides of the boundaries, still gives each
// golfer shown exactly one row with its own cells.
TEST_F(MainGridTest, LongRosterFillsEveryGolferAcrossReads) {
    std::vector<std::string> expected;
    for (int slot = 6; slot <= 700; ++slot) {
        if (slot % 7 == 0) {
            put(slot, GolferRecord{}); // free slot
            continue;
        }
        GolferRecord g = golfer(slot, 1000 + slot, "L" + std::to_string(slot), "F", slot % 2);
        g.GroupText = padRight("G" + std::to_string(slot), 20);
        put(slot, g);
    }
    store->CurrentHeader.SortColumn = {2, 2, 2}; // by ID, which follows the slot here
    store->CurrentHeader.SortHow = {-1, -1, -1};
    env.ShowFilter = 1; // ladies only
    MainGrid main(*store, gridEnv());
    main.UseDefaultView();
    for (int slot = 6; slot <= 700; ++slot)
        if (slot % 7 != 0 && slot % 2 == 1) expected.push_back(std::to_string(1000 + slot));
    std::vector<std::string> ids = column(main.grid, 2);
    ids.erase(ids.begin()); // Adams, the lady of the first five slots, has ID 102
    EXPECT_EQ(ids, expected);
    for (int r = 2; r <= main.grid.rowCount(); ++r) {
        const int slot = main.slotOfRow(r);
        EXPECT_EQ(main.grid.text(r, 3), "L" + std::to_string(slot) + ", F") << r;
        EXPECT_EQ(trim(main.grid.text(r, 11)), "G" + std::to_string(slot)) << r;
    }
    // The ID list takes the golfers the filter keeps.
    EXPECT_EQ(store->Ids.count(), static_cast<int>(ids.size()) + 1);
    EXPECT_TRUE(store->Ids.IdListContains(1000 + 699));
    EXPECT_FALSE(store->Ids.IdListContains(1000 + 700));
}

// The user pressed Stop before the fill began.
class StoppedProgress : public NoProgress {
  public:
    bool cancelled() const override { return true; }
};

TEST_F(MainGridTest, StoppedFillKeepsItsRowsAndEveryIdInTheIdList) {
    MainGrid main(*store, gridEnv());
    main.UseDefaultView();
    StoppedProgress stop;
    main.FillGrid(stop);
    EXPECT_TRUE(main.fillStopped);
    EXPECT_EQ(main.grid.rowCount(), 1);
    EXPECT_EQ(main.slotOfRow(1), 1);
    // A new golfer's ID is still checked against every golfer of the roster.
    EXPECT_EQ(store->Ids.count(), 4);
    EXPECT_TRUE(store->Ids.IdListContains(90));

    main.FillGrid();
    EXPECT_FALSE(main.fillStopped);
    EXPECT_EQ(main.grid.rowCount(), 4);
}

TEST_F(MainGridTest, FilterFactorLabelCustomModeAndMissingSortColumn) {
    RosterHeader& h = store->CurrentHeader;
    h.HandicapMode = 2;
    h.OptionFlags = OptAlternatingColors;
    h.SortColumn = {2, 2, 2};
    h.SortHow = {-1, -1, -1};
    env.ShowFilter = 0; // men only
    env.IndexLabel = "Factor";
    MainGrid main(*store, gridEnv());
    main.UseDefaultView();
    EXPECT_EQ(main.grid.rowCount(), 3);
    EXPECT_EQ(column(main.grid, 2), (std::vector<std::string>{"90", "101", "103"}));
    EXPECT_FALSE(store->Ids.IdListContains(102));
    EXPECT_EQ(main.grid.text(0, 4), "Factor");
    EXPECT_EQ(main.grid.format(2, 5).back, 0xFFFFC0u);
    EXPECT_EQ(main.grid.format(1, 5).back, kWhite);

    // A sort key outside the view: rows stay unsorted and the caller is told.
    h.SortColumn = {40, 1, 1};
    EXPECT_FALSE(main.FillGrid());

    h.HandicapMode = 100;
    env.ShowFilter = -1;
    main.UseDefaultView();
    EXPECT_EQ(main.grid.colWidth(4), 0);
}

TEST_F(MainGridTest, SavedViewsLoadAndFitOnFirstDisplay) {
    GridClass def(*store, gridEnv());
    def.GridColProp.AssignColumnProperties(0);
    def.SetColumnOrder(1, "LastName");
    def.SetColumnOrder(2, "SCORE#01");
    ASSERT_TRUE(def.SaveGridList("Scores"));

    MainGrid main(*store, gridEnv());
    ASSERT_TRUE(main.LoadMainView("Scores"));
    EXPECT_EQ(main.viewName, "Scores");
    EXPECT_EQ(main.RosterView.NumTimesListLoaded, 2);
    EXPECT_EQ(main.grid.colWidth(1), 16 * 80); // fitted to the 16-character stored name
    EXPECT_EQ(main.NameColumn, 1);
    EXPECT_EQ(main.PrintColumn, 0);

    main.grid.setColWidth(1, 5000);
    main.ResetColumnWidths();
    EXPECT_EQ(main.grid.colWidth(1), 16 * 80);

    EXPECT_FALSE(main.LoadMainView("Gone"));
    EXPECT_EQ(main.viewName, kDefaultViewName);
    EXPECT_EQ(main.grid.colCount(), 11);
}

TEST_F(MainGridTest, RefreshRowsKeepsTheOrderAndTogglingWritesTheMark) {
    store->CurrentHeader.SortColumn = {3, 3, 3};
    MainGrid main(*store, gridEnv());
    main.UseDefaultView();
    ASSERT_EQ(main.grid.text(1, 0), "00002"); // Adams first
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(2, g));
    g.LastName = "Zimmer";
    ASSERT_TRUE(store->writeGolfer(2, g));
    main.RefreshRows();
    EXPECT_EQ(main.grid.text(1, 3), "Zimmer, A"); // refreshed in place, not re-sorted
    EXPECT_EQ(main.grid.text(1, 0), "00002");

    ASSERT_TRUE(main.TogglePrintMark(1));
    EXPECT_EQ(main.grid.text(1, 1), "Yes");
    ASSERT_TRUE(store->readGolfer(2, g));
    EXPECT_EQ(g.PrintFlag, 255);
    ASSERT_TRUE(main.TogglePrintMark(1));
    EXPECT_EQ(main.grid.text(1, 1), "");
    ASSERT_TRUE(store->readGolfer(2, g));
    EXPECT_EQ(g.PrintFlag, 0);

    GridClass def(*store, gridEnv());
    def.GridColProp.AssignColumnProperties(0);
    def.SetColumnOrder(1, "LastName");
    ASSERT_TRUE(def.SaveGridList("Names"));
    ASSERT_TRUE(main.LoadMainView("Names"));
    EXPECT_FALSE(main.TogglePrintMark(1)); // no print column in this view
}

// A row rebuilt after the golfer's scores changed elsewhere (another window read other
// scores into CurrentScores, then a score was added) shows the new history, even when
// that golfer was the last one the grid read.
TEST_F(MainGridTest, RefreshedRowRereadsScoresChangedSinceTheFill) {
    store->CurrentHeader.SortColumn = {1, 1, 1};
    GridClass def(*store, gridEnv());
    def.GridColProp.AssignColumnProperties(0);
    def.SetColumnOrder(1, "LastName");
    def.SetColumnOrder(2, "SCORE#01");
    ASSERT_TRUE(def.SaveGridList("Scores"));
    GolferRecord g;
    ASSERT_TRUE(store->readGolfer(5, g));
    g.TotalScores = 1;
    ScoreHistory first;
    first.at(1) = score(80);
    put(5, g, first);

    MainGrid main(*store, gridEnv());
    ASSERT_TRUE(main.LoadMainView("Scores"));
    int row = 0;
    for (int r = 1; r <= main.grid.rowCount(); ++r)
        if (main.slotOfRow(r) == 5) row = r;
    ASSERT_NE(row, 0);
    // Make Baker (slot 5) the golfer whose history was read last.
    ASSERT_TRUE(store->readGolfer(5));
    main.RefreshRow(row, 5);
    EXPECT_EQ(main.grid.text(row, 2), "80");

    ScoreHistory other;
    other.at(1) = score(99);
    store->CurrentScores = other; // another window's golfer
    ScoreHistory added;
    added.at(1) = score(77, ScoreUsed);
    put(5, g, added);

    ASSERT_TRUE(store->readGolfer(5));
    main.RefreshRow(row, 5);
    EXPECT_EQ(main.grid.text(row, 2), "77*");
}

// Filling and refreshing read golfers into the grid's own records: the golfer and
// scores another window holds in the store stay as they were.
TEST_F(MainGridTest, FillAndRefreshLeaveTheCurrentGolferAndScoresAlone) {
    GridClass def(*store, gridEnv());
    def.GridColProp.AssignColumnProperties(0);
    def.SetColumnOrder(1, "LastName");
    def.SetColumnOrder(2, "SCORE#01");
    ASSERT_TRUE(def.SaveGridList("Scores"));
    GolferRecord baker;
    ASSERT_TRUE(store->readGolfer(5, baker));
    baker.TotalScores = 1;
    ScoreHistory played;
    played.at(1) = score(81);
    put(5, baker, played);

    GolferRecord editing = golfer(2, 555, "Unsaved", "Edit");
    ScoreHistory editingScores;
    editingScores.at(1) = score(99);
    store->CurrentGolfer = editing;
    store->CurrentScores = editingScores;
    auto untouched = [&] {
        EXPECT_EQ(store->CurrentGolfer.encode(), editing.encode());
        EXPECT_EQ(store->CurrentScores.encode(), editingScores.encode());
    };

    MainGrid main(*store, gridEnv());
    ASSERT_TRUE(main.LoadMainView("Scores"));
    untouched();
    int row = 0;
    for (int r = 1; r <= main.grid.rowCount(); ++r)
        if (main.slotOfRow(r) == 5) row = r;
    ASSERT_NE(row, 0);
    EXPECT_EQ(main.grid.text(row, 2), "81"); // the grid read Baker's own scores
    main.RefreshRows();
    untouched();
    main.RefreshRow(row, 5);
    untouched();
    EXPECT_EQ(main.grid.text(row, 1), padRight("Baker", 16));
    main.UseDefaultView();
    untouched();
}
