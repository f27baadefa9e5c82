#include "views/grid_sort.h"

#include <gtest/gtest.h>

using namespace bw;

namespace {

// A main-grid-like sheet: column 0 the slot, then a name, a handicap-like and a
// score-like column.
Sheet rosterSheet(const std::vector<std::array<std::string, 4>>& rows) {
    Sheet s(static_cast<int>(rows.size()), 3);
    s.setText(0, 1, "Name");
    s.setText(0, 2, "Hcp");
    s.setText(0, 3, "Adj\rGross");
    s.setItemData(2, 2);
    s.setItemData(3, 1);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < 4; ++c)
            s.setText(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
    return s;
}

std::vector<std::string> slots(const Sheet& s) {
    std::vector<std::string> out;
    for (int r = 1; r <= s.rowCount(); ++r)
        out.push_back(s.text(r, 0));
    return out;
}

} // namespace

TEST(GridSortTest, HandicapLikeColumnsPutPlusValuesBelowZero) {
    Sheet s = rosterSheet({{"1", "A", " 12.4", "84T*"},
                           {"2", "B", " +1.2", "79"},
                           {"3", "C", "  3.0", "91I"},
                           {"4", "D", "", ""}});
    GridSort sorter;
    sorter.GridToSort = &s;
    ASSERT_TRUE(sorter.GridAutoSort(2, true));
    EXPECT_EQ(slots(s), (std::vector<std::string>{"4", "2", "3", "1"}));
    EXPECT_EQ(s.colCount(), 3); // the key columns are gone again
    EXPECT_EQ(sorter.ColumnSorted[1], 2);
    EXPECT_TRUE(sorter.ColumnSortedHow[1]);

    ASSERT_TRUE(sorter.GridAutoSort(3, true));
    EXPECT_EQ(slots(s), (std::vector<std::string>{"4", "2", "1", "3"})); // 79, 84T*, 91I
    ASSERT_TRUE(sorter.GridAutoSort(3, false));
    EXPECT_EQ(slots(s), (std::vector<std::string>{"3", "1", "2", "4"}));
}

TEST(GridSortTest, ThreeKeysAndListsBuiltFromTheHeaderRow) {
    Sheet s = rosterSheet({{"1", "Smith", "5", "80"},
                           {"2", "adams", "5", "72"},
                           {"3", "Smith", "2", "90"},
                           {"4", "Adams", "5", "72"}});
    s.setText(0, 2, "  "); // a blank header has no entry
    GridSort sorter;
    sorter.GridToSort = &s;
    sorter.FillSortLists();
    ASSERT_EQ(sorter.sortList().size(), 2u);
    EXPECT_EQ(sorter.sortList()[1].header, "Adj Gross");
    EXPECT_EQ(sorter.sortList()[1].display(), "Adj Gross" + std::string(90, ' ') + "003");

    EXPECT_FALSE(sorter.GridAutoSort(2, true)); // column 2 is not in the lists
    EXPECT_EQ(slots(s), (std::vector<std::string>{"1", "2", "3", "4"}));
    // A failed sort leaves the window's sort styles as they were.
    EXPECT_FALSE(sorter.GridAutoSort(1, false, 2, false));
    EXPECT_TRUE(sorter.ascending(1));
    EXPECT_TRUE(sorter.ascending(2));

    s.setText(0, 2, "Hcp");
    ASSERT_TRUE(sorter.GridAutoSort(1, true, 3, false, 2, true));
    // Names without regard to case, then score descending, then handicap; equal
    // rows keep their order.
    EXPECT_EQ(slots(s), (std::vector<std::string>{"2", "4", "3", "1"}));
    EXPECT_EQ(sorter.ColumnSorted[2], 3);
    EXPECT_FALSE(sorter.ColumnSortedHow[2]);

    // Omitted arguments keep the last choices.
    s.setText(1, 1, "Zed");
    ASSERT_TRUE(sorter.GridAutoSort());
    EXPECT_EQ(slots(s).back(), "2");
}

TEST(GridSortTest, ReportGridsSortBelowTheirFrozenHeaderRow) {
    Sheet s(4, 1);
    s.frozenRows = 1;
    s.setText(1, 1, "Score");
    s.setItemData(1, 1);
    s.setText(2, 1, "90");
    s.setText(3, 1, "70A");
    s.setText(4, 1, "80");
    GridSort sorter;
    sorter.GridToSort = &s;
    ASSERT_TRUE(sorter.GridAutoSort(1, true));
    EXPECT_EQ(s.text(1, 1), "Score");
    EXPECT_EQ(s.text(2, 1), "70A");
    EXPECT_EQ(s.text(4, 1), "90");
}
