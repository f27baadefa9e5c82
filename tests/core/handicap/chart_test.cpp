// The golfer's chart: its figures must be the ones the roster run stores, for the
// last revision and for earlier dates (checked against history runs).
#include "common/text.h"
#include "handicap/handicap_chart.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bw::test {
namespace {

// Each case is traced through the spacing of the two revisions. Last 100 and previous 86 are 14
// apart, so three dates step back by 14 to give 72, 86, 100. Equal dates, a previous date after
// the last, and a 500-day gap all give steps of 30 instead. Dates come oldest first and the last
// revision closes the list; a count of zero gives an empty list.
TEST(ChartRevisionDates, SpacingFromTheTwoRevisions) {
    struct Case {
        const char* name;
        Date last, previous;
        int count;
        std::vector<Date> expected;
    };
    const Case cases[] = {
        {"fortnightly", 100, 86, 3, {72, 86, 100}},
        {"same date", 100, 100, 3, {40, 70, 100}},
        {"previous after last", 100, 120, 2, {70, 100}},
        {"more than a year apart", 1000, 500, 2, {970, 1000}},
        {"one date", 100, 86, 1, {100}},
        {"none", 100, 86, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChartRevisionDates(c.last, c.previous, c.count), c.expected) << c.name;
}

// Runs once per handicap method. The parameter is stored as the roster's HandicapMode.
class GolferChartTest : public StoreFixture, public testing::WithParamInterface<int> {
  protected:
    const Date kRev = dateFromParts(2026, 6, 15);
    // With the two revisions 14 days apart, a three-date chart covers kPrev - 14, kPrev and kRev,
    // as checked below.
    const Date kPrev = kRev - 14;

    void SetUp() override {
        StoreFixture::SetUp();
        openNewRoster("CLUB", 18);
        ASSERT_TRUE(courses->OpenCourseFile());
        CourseRecord c;
        c.clearAsNewCourse("0123456789abcdef0123456789abcdef");
        c.CourseHoles = 18;
        c.setTeeActive(1, 1);
        c.setRating(1, 0, 70.0f);
        c.setSlope(1, 0, 125);
        c.setRating(1, 1, 72.0f);
        c.setSlope(1, 1, 131);
        // The course is appended as number 1, which is the number that the header's home course
        // and every score refer to.
        ASSERT_EQ(courses->appendCourse(c), 1);
        RosterHeader& h = store->CurrentHeader;
        h.HomeCourse = 1;
        h.HomeTee = {1, 1};
        h.HandicapMode = static_cast<int16_t>(GetParam());
        // Only the custom method reads these percent, count, drop and maximum settings.
        if (GetParam() == kMethodCustom) {
            h.HandicapPercent = 90;
            h.HandicapNumScores = 6;
            h.HandicapMinScores = 2;
            h.HandicapDropHigh[0] = 1;
            h.HandicapDropHigh[5] = 2;
            h.HandicapDecimalStyle = 1;
            h.HandicapMax[0] = 40;
            h.HandicapMax[1] = 45;
        }
        // The header is written so that the run below reads these settings from the store.
        ASSERT_TRUE(store->writeHeader());
    }

    // Scores every `step` days back from the revision date, newest first.
    void putGolfer(int slot, int sex, const std::vector<std::pair<int, bool>>& adjusted, int step) {
        GolferRecord g;
        g.RecordNumber = static_cast<int16_t>(slot);
        g.IDNum = slot;
        g.FirstName = "G" + std::to_string(slot);
        g.LastName = "Player";
        g.Sex = static_cast<uint8_t>(sex);
        g.TotalScores = static_cast<int16_t>(adjusted.size());
        ASSERT_TRUE(store->writeGolfer(slot, g));
        ScoreHistory s;
        for (size_t i = 0; i < adjusted.size(); ++i) {
            // Score positions are 1-based. Position 1 is the newest score, dated on the revision
            // itself.
            ScoreEntry& e = s.at(static_cast<int>(i) + 1);
            e.CourseNumber = 1;
            e.TeeNumber = 1;
            e.ScoreDate = kRev - step * static_cast<int>(i);
            e.AdjustedScore = static_cast<uint8_t>(adjusted[i].first);
            e.ScoreFlags = adjusted[i].second ? ScoreTournament : 0;
        }
        ASSERT_TRUE(store->writeScores(slot, s));
    }
};

TEST_P(GolferChartTest, FiguresAgreeWithTheRunsStoredValues) {
    std::vector<std::pair<int, bool>> many;
    for (int i = 0; i < 24; ++i)
        many.push_back({88 + (i * 7) % 11, i % 5 == 0});
    // Two low tournament scores are put in so that the best-of selection has clear picks.
    many[3] = {75, true};
    many[9] = {76, true};
    putGolfer(1, 0, many, 2);
    std::vector<std::pair<int, bool>> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({93 + (i * 5) % 9, i == 4});
    putGolfer(2, 1, ten, 6);
    // Five recent scores only: too few for a value two weeks earlier.
    putGolfer(3, 0, {{84, false}, {79, false}, {91, false}, {88, false}, {77, false}}, 2);

    HandicapRun run(*store, *courses);
    // This run stores the values the chart must match: Index for USGA and RCGA, Handicap for
    // custom.
    ASSERT_TRUE(run.calculateAll(kRev, kPrev).ok);
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        GolferChart chart;
        // The 3 asks for three revision dates, the same count as in ChartRevisionDates.
        ASSERT_TRUE(run.chartGolfer(slot, chart, 3));
        EXPECT_EQ(chart.standard, GetParam() != kMethodCustom);
        ASSERT_EQ(chart.revisions.size(), 3u);
        EXPECT_EQ(chart.revisions[0].date, kPrev - 14);
        EXPECT_EQ(chart.revisions[1].date, kPrev);
        EXPECT_EQ(chart.revisions[2].date, kRev);

        GolferRecord g;
        ASSERT_TRUE(store->readGolfer(slot, g));
        const auto& now = chart.revisions.back();
        ASSERT_TRUE(now.calculated);
        EXPECT_FLOAT_EQ(now.value, chart.standard ? g.Index : g.Handicap);
        // Stored screen text is compared after trimming.
        EXPECT_EQ(now.text, trim(chart.standard ? g.IndexScreen : g.HandicapScreen));

        ScoreHistory s;
        store->readScores(slot, s);
        ASSERT_EQ(static_cast<int>(chart.scores.size()), g.scoreCount());
        std::set<int> stored, marked;
        for (int p = 1; p <= g.scoreCount(); ++p)
            if (s.at(p).ScoreFlags & ScoreUsed) stored.insert(p);
        for (size_t i = 0; i < chart.scores.size(); ++i) {
            const auto& sc = chart.scores[i];
            if (i > 0) {
                // The chart lists scores oldest first, the reverse of position order.
                EXPECT_LE(chart.scores[i - 1].date, sc.date);
            }
            EXPECT_EQ(sc.date, s.at(sc.position).ScoreDate);
            if (sc.used) marked.insert(sc.position);
        }
        EXPECT_EQ(marked, stored);
        // A non-empty set keeps the equality above from passing with nothing in it.
        EXPECT_FALSE(marked.empty());
    }

    // A men's 84 on the 70.0 / 125 tee: (84 - 70) x 113 / 125 = 12.66, shown 12.7.
    GolferChart first;
    ASSERT_TRUE(run.chartGolfer(3, first, 3));
    // Golfer 3's newest score, 84 at position 1, is last in the chart because dates ascend.
    EXPECT_EQ(first.scores.back().position, 1);
    EXPECT_NEAR(first.scores.back().differential, 12.7f, 1e-4);

    // Earlier dates give what a history run as of that date stores.
    for (int back : {1, 0}) {
        const Date when = back == 0 ? kPrev - 14 : kPrev;
        ASSERT_TRUE(run.calculateHistory(when).ok);
        for (int slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " date " << back);
            GolferChart chart;
            ASSERT_TRUE(run.chartGolfer(slot, chart, 3));
            const auto& r = chart.revisions[static_cast<size_t>(back)];
            GolferRecord g;
            ASSERT_TRUE(store->readGolfer(slot, g));
            // Golfer 3's oldest score is kRev - 8, later than both dates, so it gets no value at
            // either one.
            EXPECT_EQ(r.calculated, slot != 3);
            if (r.calculated) {
                EXPECT_FLOAT_EQ(r.value, chart.standard ? g.IndexHistory : g.HandicapHistory);
            }
        }
    }
    GolferChart none;
    // Slot 9 was never written, so charting it fails.
    EXPECT_FALSE(run.chartGolfer(9, none));
}

INSTANTIATE_TEST_SUITE_P(Methods, GolferChartTest,
                         testing::Values(kMethodUsga, kMethodRcga, kMethodCustom),
                         [](const auto& info) {
                             // Gives each instantiation a readable name instead of its numeric
                             // parameter.
                             return info.param == kMethodUsga   ? std::string("Usga")
                                    : info.param == kMethodRcga ? std::string("Rcga")
                                                                : std::string("Custom");
                         });

} // namespace
} // namespace bw::test
