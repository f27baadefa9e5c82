#include "views/grid_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace bw {
namespace {

using std::chrono::milliseconds;

constexpr int kName = 2;
constexpr int kId = 1;

// Rows of (ID, "Last, First"), in grid order.
Sheet roster(const std::vector<std::pair<std::string, std::string>>& rows) {
    Sheet s(static_cast<int>(rows.size()), 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        s.setText(static_cast<int>(i) + 1, kId, rows[i].first);
        s.setText(static_cast<int>(i) + 1, kName, rows[i].second);
    }
    return s;
}

class GridSearchTest : public ::testing::Test {
  protected:
    GridSearchTest() : search([this] { return now; }) {}
    int type(const std::string& keys) {
        int row = 0;
        for (char k : keys) {
            row = search.type(k, grid, kName, kId);
            now += milliseconds(100);
        }
        return row;
    }

    milliseconds now{1000};
    GridSearch search;
    Sheet grid = roster({{"7", "Adams, Ann"},
                         {"12", "Baker, Bob"},
                         {"3", "Smith, Al"},
                         {"120", "Smith, Bea"},
                         {"44", "Smythe, Cy"},
                         {"", "Young, Di"}});
};

TEST_F(GridSearchTest, FindsByNameStartOrIdValue) {
    struct Case {
        const char* keys;
        int row;
    };
    const Case cases[] = {
        {"b", 2},     // name, any case
        {"SMITH", 3}, // the first of two matches stays while the text still matches it
        {"smy", 5},   // moves on when the longer text no longer matches
        {"12", 2},    // "1" finds no name; "12" is ID 12, not ID 120
        {"120", 4},   {"3", 3}, {"z", 0}, // no match
        {"Q", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        search.clear();
        EXPECT_EQ(type(c.keys), c.row);
    }
}

TEST_F(GridSearchTest, OneThenTwoSearchesForTwelve) {
    EXPECT_EQ(type("1"), 0); // ID 1 and names starting "1": none
    EXPECT_EQ(search.text(), "1");
    EXPECT_EQ(type("2"), 2);
    EXPECT_EQ(search.text(), "12");
}

TEST_F(GridSearchTest, ALetterNeverFindsAGolferWithoutAnId) {
    // "Q" has the numeric value 0, as has the empty ID cell of Young.
    EXPECT_EQ(type("Q"), 0);
}

TEST_F(GridSearchTest, ThreeSecondsWithoutAKeyStartsANewSearchFromTheTop) {
    EXPECT_EQ(type("sm"), 3);
    now += milliseconds(2800); // 2.9 seconds after the last key
    EXPECT_EQ(type("y"), 5);   // "smy": still the same search
    now += milliseconds(2900); // 3 seconds after the last key
    EXPECT_EQ(type("a"), 1);   // a new search "a", from the top
    EXPECT_EQ(search.text(), "a");
}

TEST_F(GridSearchTest, ANewSearchStartsBeforeTheFirstRowWhereverTheLastStopped) {
    EXPECT_EQ(type("smy"), 5);
    search.clear();
    EXPECT_EQ(type("s"), 3);
}

TEST_F(GridSearchTest, TheKeyAfterNineCharactersClearsTheText) {
    type("abcdefghi");
    EXPECT_EQ(search.text(), "abcdefghi");
    EXPECT_EQ(type("j"), 0);
    EXPECT_EQ(search.text(), "");
    EXPECT_EQ(type("y"), 6); // and the following key starts a new text
}

TEST_F(GridSearchTest, KeysOutsideZeroToLowerZClearTheText) {
    for (char k : {' ', '/', '{', '~', '\t'}) {
        SCOPED_TRACE(int(k));
        type("sm");
        EXPECT_EQ(search.type(k, grid, kName, kId), 0);
        EXPECT_EQ(search.text(), "");
    }
}

TEST_F(GridSearchTest, WrapsToTheTopAndVisitsEveryRowOnce) {
    EXPECT_EQ(type("y"), 6);
    // "yo" starts at row 6 (the row found last), which matches.
    EXPECT_EQ(type("o"), 6);
    // A longer text looks on from the last row found and wraps to the first rows.
    Sheet wrapped = roster({{"15", "Abel"}, {"2", "Zed"}, {"1", "Quinn"}});
    search.clear();
    EXPECT_EQ(search.type('1', wrapped, kName, kId), 3);
    EXPECT_EQ(search.type('5', wrapped, kName, kId), 1);
    EXPECT_EQ(search.type('7', wrapped, kName, kId), 0); // nothing: the caller stays put
}

TEST_F(GridSearchTest, AViewWithoutNameOrIdColumnsFindsNothingAndAnEmptyGridIsSafe) {
    EXPECT_EQ(search.type('s', grid, 0, 0), 0);
    Sheet empty;
    search.clear();
    EXPECT_EQ(search.type('s', empty, kName, kId), 0);
    EXPECT_EQ(search.text(), "s");
}

} // namespace
} // namespace bw
