#include "views/grid_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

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

// Score-like and handicap-like keys compare as their four-decimal key texts would:
// values equal to four places are ties (their rows keep their order), and the sort
// agrees with sorting on the key column PrepareSortColumn writes.
TEST(GridSortTest, NumberKeysCompareAtFourDecimals) {
    const std::vector<std::array<std::string, 4>> rows = {
        {"1", "A", "12.34567", "84"},  {"2", "B", "12.34571", "84T"}, {"3", "C", "+0.5", "x"},
        {"4", "D", "  ", ""},          {"5", "E", "12.3456", "79*"},  {"6", "F", "-0.5", "101"},
        {"7", "G", "12.34565", "084"}, {"8", "H", "1e2", "84.00001"},
    };
    for (int col : {2, 3})
        for (bool ascending : {true, false}) {
            Sheet viaValues = rosterSheet(rows);
            GridSort sorter;
            sorter.GridToSort = &viaValues;
            ASSERT_TRUE(sorter.GridAutoSort(col, ascending, 1, true, 1, true));

            Sheet viaColumn = rosterSheet(rows);
            viaColumn.setColCount(4);
            int key = GridSort::PrepareSortColumn(viaColumn, col, 4);
            ASSERT_EQ(key, 4);
            viaColumn.sortRows(1, viaColumn.rowCount(), {{key, ascending}, {1, true}, {1, true}});
            EXPECT_EQ(slots(viaValues), slots(viaColumn)) << col << " " << ascending;
            EXPECT_EQ(viaValues.colCount(), 3);
        }
    // 12.34567 and 12.34571 are both 12.3457: a tie, broken by the name.
    Sheet s = rosterSheet(rows);
    GridSort sorter;
    sorter.GridToSort = &s;
    ASSERT_TRUE(sorter.GridAutoSort(2, true, 1, false, 1, false));
    std::vector<std::string> order = slots(s);
    auto at = [&](const char* slot) { return std::find(order.begin(), order.end(), slot); };
    EXPECT_EQ(at("2") + 1, at("1"));
}
