// Handicap calculation over hand-worked cases: standard index with its marks and
// ceilings, exceptional tournament reduction, and the custom handicap.
#include "calc_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

namespace bw::test {
namespace {

// Positions are 1-based up to 300, and slot 0 is never looked at.
std::set<int> marked(const std::array<int16_t, 301>& flags) {
    std::set<int> out;
    for (int p = 1; p <= 300; ++p)
        if (flags[p]) out.insert(p);
    return out;
}

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int p = from; p <= to; ++p)
        out.insert(p);
    return out;
}

// ok is what Calculate returns. used holds the positions counted into the result, and considered
// holds the positions looked at.
struct CalcCase {
    const char* name;
    std::function<void(HandicapClass&)> setup; // after the standard defaults
    std::vector<Sc> scores;
    bool ok;
    float index;
    std::string indexScreen;
    float handicap;
    std::string handicapScreen;
    std::set<int> used;
    std::set<int> considered;
};

// The screens start as "keep" and Handicap as -77, so a failing case can show that Calculate left
// them alone. A custom run that succeeds is expected to write "" to IndexScreen and leave Index at
// 0.
void check(const CalcCase& c, HandicapClass& h) {
    SCOPED_TRACE(c.name);
    h.IndexScreen = "keep";
    h.HandicapScreen = "keep";
    h.Handicap = -77;
    loadScores(h, c.scores);
    ASSERT_EQ(h.Calculate(), c.ok);
    EXPECT_FLOAT_EQ(h.Index, c.index);
    EXPECT_EQ(h.IndexScreen, c.indexScreen);
    EXPECT_FLOAT_EQ(h.Handicap, c.handicap);
    EXPECT_EQ(h.HandicapScreen, c.handicapScreen);
    EXPECT_EQ(marked(h.ScoreUsed), c.used);
    EXPECT_EQ(marked(h.ScoreConsidered), c.considered);
}

void nothing(HandicapClass&) {}

// The lowest differential, 8.0, is at position 2. Used alone it gives 8.0 * 0.96 = 7.68, truncated
// to 7.6, and at slope 113 the handicap rounds that to 8.
std::vector<Sc> fiveScores() {
    return {{12.0}, {8.0}, {15.0}, {9.5}, {20.0}};
}

TEST(Calculate, StandardIndex) {
    // Positions 1..3 are dated 3, 2 and 1 days after the revision date. Positions 4..25 are each p
    // days before it.
    std::vector<Sc> afterRevision =
        concat({{10.0, false, -3}, {10.0, false, -2}, {10.0, false, -1}}, {});
    for (int p = 4; p <= 25; ++p)
        afterRevision.push_back({10.0});
    // An index is the average of the used differentials times 0.96, truncated to one decimal: 13.0
    // gives 12.48, shown as 12.4, and ten 10.0s give 9.6. The screen text ends in a mark
    // character, a space when there is none. -1.3 gives -1.248, shown as "+1.2". At home slope
    // 130, 7.6 * 130 / 113 = 8.74, which rounds to 9. 39.6 gives 38.0, which passes a raised
    // ceiling of 40 with an L mark but is capped at 36.4 under the standard ceiling. A lady's 45.0
    // is capped at 40.4.
    const CalcCase cases[] = {
        {"five scores use the lowest",
         nothing,
         fiveScores(),
         true,
         7.6f,
         "7.6 ",
         8,
         "8 ",
         {2},
         range(1, 5)},
        {"RCGA computes as USGA",
         [](HandicapClass& h) { h.CalculationFlag = 2; },
         fiveScores(),
         true,
         7.6f,
         "7.6 ",
         8,
         "8 ",
         {2},
         range(1, 5)},
        {"four scores give no index",
         nothing,
         {{12.0}, {8.0}, {15.0}, {9.5}},
         false,
         0,
         "keep",
         -77,
         "keep",
         {},
         range(1, 4)},
        {"no score on or before the date",
         nothing,
         {{5.0, false, -2}, {5.0, false, -1}},
         false,
         0,
         "keep",
         -77,
         "keep",
         {},
         {}},
        {"truncated, never rounded",
         nothing,
         concat({{13.0}}, repeat(20.0, 4)),
         true,
         12.4f,
         "12.4 ",
         12,
         "12 ",
         {1},
         range(1, 5)},
        // The three newest are after the revision date; positions 4..23 are looked at
        // and the equal differentials keep their order, so 4..13 are used.
        {"newest twenty on or before the date", nothing, afterRevision, true, 9.6f, "9.6 ", 10,
         "10 ", range(4, 13), range(4, 23)},
        // A score after the date between eligible ones (a history out of date order)
        // is passed over rather than entering the work list with no differential.
        {"history out of date order",
         nothing,
         {{12.0}, {1.0, false, -1}, {8.0}, {15.0}, {9.5}, {20.0}},
         true,
         7.6f,
         "7.6 ",
         8,
         "8 ",
         {3},
         {1, 3, 4, 5, 6}},
        {"plus index",
         nothing,
         concat({{-1.3}}, repeat(5.0, 4)),
         true,
         -1.2f,
         "+1.2 ",
         -1,
         "+1 ",
         {1},
         range(1, 5)},
        {"home slope 130",
         [](HandicapClass& h) { h.setHomeCourseSlope(130); },
         fiveScores(),
         true,
         7.6f,
         "7.6 ",
         9,
         "9 ",
         {2},
         range(1, 5)},
        {"raised ceiling marks L",
         [](HandicapClass& h) { h.MaxAllowedIndexorHandicap[0] = 40.0f; },
         concat({{39.6}}, repeat(45.0, 4)),
         true,
         38.0f,
         "38.0L",
         38,
         "38L",
         {1},
         range(1, 5)},
        {"standard ceiling caps without a mark",
         nothing,
         concat({{39.6}}, repeat(45.0, 4)),
         true,
         36.4f,
         "36.4 ",
         36,
         "36 ",
         {1},
         range(1, 5)},
        {"nine holes marked N",
         [](HandicapClass& h) {
             // In nine-hole mode 8.9 * 0.96 = 8.544 gives 8.5, and both texts carry N.
             h.NumberHolesMode = 9;
             h.MaxAllowedIndexorHandicap = {18.2f, 20.2f};
         },
         concat({{8.9}}, repeat(12.0, 4)),
         true,
         8.5f,
         "8.5N",
         9,
         "9N",
         {1},
         range(1, 5)},
        {"nine holes without the N option",
         [](HandicapClass& h) {
             h.NumberHolesMode = 9;
             h.MaxAllowedIndexorHandicap = {18.2f, 20.2f};
             // kNoNineHoleMark drops the N and the trailing space as well.
             h.CustomSetupFlag = HandicapClass::kNoNineHoleMark;
         },
         concat({{8.9}}, repeat(12.0, 4)),
         true,
         8.5f,
         "8.5",
         9,
         "9",
         {1},
         range(1, 5)},
        {"nine-hole lady above a raised ceiling",
         [](HandicapClass& h) {
             // 21.9 * 0.96 = 21.024 gives 21.0, above the ladies' nine-hole ceiling of 20.2 but
             // within the raised 25.0, so N is followed by L.
             h.NumberHolesMode = 9;
             h.GolferSex = 1;
             h.MaxAllowedIndexorHandicap = {18.2f, 25.0f};
         },
         concat({{21.9}}, repeat(30.0, 4)),
         true,
         21.0f,
         "21.0NL",
         21,
         "21NL",
         {1},
         range(1, 5)},
        {"lady capped at her own ceiling",
         [](HandicapClass& h) { h.GolferSex = 1; },
         concat({{45.0}}, repeat(50.0, 4)),
         true,
         40.4f,
         "40.4 ",
         40,
         "40 ",
         {1},
         range(1, 5)},
    };
    // Each case starts from a new standardCalc so one case's setup never reaches the next.
    for (const auto& c : cases) {
        HandicapClass h = standardCalc();
        c.setup(h);
        check(c, h);
    }
}

// Index 15.3 from twenty scores whose lowest ten start with the given tournament
// differentials (see each case for the sum of 159.4).
std::vector<Sc> withTournament(std::vector<Sc> lowest) {
    // The 25.0 fillers stay above the ten lowest and never enter the average.
    while (lowest.size() < 20)
        lowest.push_back({25.0});
    return lowest;
}

TEST(Calculate, ExceptionalTournamentScores) {
    // 10.1 + 10.2 + 17.3 + 7 * 17.4 = 159.4. An average of 15.94 times 0.96 gives 15.3, and the
    // two tournament scores are the two lowest.
    const std::vector<Sc> workedExample =
        withTournament(concat({{10.1, true}, {10.2, true}, {17.3}}, repeat(17.4, 7)));
    // Two more tournament scores at positions 21 and 22, dated either 400/401 or 100/101 days
    // back.
    std::vector<Sc> oldTournaments = workedExample;
    oldTournaments.push_back({30.0, true, 400});
    oldTournaments.push_back({30.0, true, 401});
    std::vector<Sc> recentTournaments = workedExample;
    recentTournaments.push_back({30.0, true, 100});
    recentTournaments.push_back({30.0, true, 101});

    // When a reduction applies, the index drops by ReductionTable(number of tournament scores,
    // index minus the average of the two lowest tournament differentials). The result is marked R,
    // and only the two tournament positions are reported as used. In the equal-candidates case,
    // 15.3 - 10.1 = 5.2 with three scores gives 1.9, so 13.4. In the within-a-year case, four
    // scores give 1.0, so 14.3.
    const CalcCase cases[] = {
        // 15.3 - 10.2 >= 3; diff 15.3 - 10.15 = 5.15, two scores: 2.6.
        {"worked example",
         nothing,
         workedExample,
         true,
         12.7f,
         "12.7R",
         13,
         "13R",
         {1, 2},
         range(1, 20)},
        // 15.3 - 12.0 = 3.3 >= 3 but the difference to their average 11.8 is 3.5.
        {"3.9 or less gives no reduction", nothing,
         withTournament(concat({{12.0, true}, {11.6, true}, {16.9}, {16.9}}, repeat(17.0, 6))),
         true, 15.3f, "15.3 ", 15, "15 ", range(1, 10), range(1, 20)},
        // Three equal candidates: diff 5.2, three scores: 1.9; the first two are used.
        {"equal candidates",
         nothing,
         withTournament(
             concat({{10.1, true}, {10.1, true}, {10.1, true}}, concat(repeat(18.4, 6), {{18.7}}))),
         true,
         13.4f,
         "13.4R",
         13,
         "13R",
         {1, 2},
         range(1, 20)},
        // Tournament scores beyond position 20 and older than a year end the walk...
        {"old scores beyond twenty do not count",
         nothing,
         oldTournaments,
         true,
         12.7f,
         "12.7R",
         13,
         "13R",
         {1, 2},
         range(1, 20)},
        // ...while those within the last year count: four scores, diff 5.15: 1.0.
        {"scores within a year count",
         nothing,
         recentTournaments,
         true,
         14.3f,
         "14.3R",
         14,
         "14R",
         {1, 2},
         range(1, 20)},
        {"not in nine-hole mode",
         [](HandicapClass& h) {
             // Nine-hole mode applies no reduction, so the lowest ten give 15.3N. The ceilings are
             // raised to 40 so that value is not capped.
             h.NumberHolesMode = 9;
             h.MaxAllowedIndexorHandicap = {40.0f, 40.0f};
         },
         workedExample, true, 15.3f, "15.3N", 15, "15N", range(1, 10), range(1, 20)},
    };
    for (const auto& c : cases) {
        HandicapClass h = standardCalc();
        c.setup(h);
        check(c, h);
    }
}

// CalculationFlag 100 selects the custom handicap. Its ceilings cap the handicap itself, as the
// maximum cases show.
HandicapClass customCalc(int numScores, int percent = 100) {
    HandicapClass h;
    h.CalculationFlag = 100;
    h.NumberHolesMode = 18;
    h.HandicapPercent = static_cast<int16_t>(percent);
    h.NumberOfScoresHandicapBasedOn = static_cast<uint8_t>(numScores);
    h.MaxAllowedIndexorHandicap = {36.0f, 40.0f};
    h.setHomeCourseSlope(113);
    return h;
}

TEST(Calculate, CustomHandicap) {
    // The returned setup sets the decimal places and the truncate flag, where -1 means truncate.
    auto decimals = [](int places, bool truncate) {
        return [=](HandicapClass& h) {
            h.DecimalPlacesforHandicap = static_cast<uint8_t>(places);
            h.TruncateHandicap = truncate ? -1 : 0;
        };
    };
    // The average of 7.4 and 7.5 is 7.45. It rounds to 7.5 at one decimal, truncates to 7.4, stays
    // 7.45 at two decimals, and rounds down to 7 as a whole number.
    const CalcCase cases[] = {
        // Average 7.45 at slope 113.
        {"one decimal rounded",
         decimals(1, false),
         {{7.4}, {7.5}},
         true,
         0,
         "",
         7.5f,
         "7.5 ",
         {1, 2},
         {1, 2}},
        {"one decimal truncated",
         decimals(1, true),
         {{7.4}, {7.5}},
         true,
         0,
         "",
         7.4f,
         "7.4 ",
         {1, 2},
         {1, 2}},
        {"two decimals",
         decimals(2, false),
         {{7.4}, {7.5}},
         true,
         0,
         "",
         7.45f,
         "7.45 ",
         {1, 2},
         {1, 2}},
        {"whole number rounds 7.45 down",
         decimals(0, false),
         {{7.4}, {7.5}},
         true,
         0,
         "",
         7,
         "7 ",
         {1, 2},
         {1, 2}},
    };
    for (const auto& c : cases) {
        HandicapClass h = customCalc(2);
        c.setup(h);
        check(c, h);
    }

    // With one score: at home slope 130, 10 * 130 / 113 = 11.504 rounds to 12 or truncates to 11,
    // and kNoHomeSlope keeps 10. A 25.0 is capped by the men's 20 but not by the ladies' 30. -3 is
    // shown as "+3 ". The older score at position 2 is neither used nor considered.
    const CalcCase single[] = {
        // 10 x 130 / 113 = 11.504
        {"home slope applied",
         [](HandicapClass& h) { h.setHomeCourseSlope(130); },
         {{10.0}},
         true,
         0,
         "",
         12,
         "12 ",
         {1},
         {1}},
        {"home slope truncated",
         [](HandicapClass& h) {
             h.setHomeCourseSlope(130);
             h.TruncateHandicap = -1;
         },
         {{10.0}},
         true,
         0,
         "",
         11,
         "11 ",
         {1},
         {1}},
        {"home slope left out",
         [](HandicapClass& h) {
             h.setHomeCourseSlope(130);
             h.CustomSetupFlag = HandicapClass::kNoHomeSlope;
         },
         {{10.0}},
         true,
         0,
         "",
         10,
         "10 ",
         {1},
         {1}},
        {"men's maximum",
         [](HandicapClass& h) {
             h.MaxAllowedIndexorHandicap = {20.0f, 30.0f};
         },
         {{25.0}},
         true,
         0,
         "",
         20,
         "20 ",
         {1},
         {1}},
        {"ladies' maximum",
         [](HandicapClass& h) {
             h.MaxAllowedIndexorHandicap = {20.0f, 30.0f};
             h.GolferSex = 1;
         },
         {{25.0}},
         true,
         0,
         "",
         25,
         "25 ",
         {1},
         {1}},
        {"plus handicap", nothing, {{-3.0}}, true, 0, "", -3, "+3 ", {1}, {1}},
        {"only the newest N are looked at",
         nothing,
         {{4.0}, {9.0}},
         true,
         0,
         "",
         4,
         "4 ",
         {1},
         {1}},
        {"no N mark in nine-hole mode",
         [](HandicapClass& h) { h.NumberHolesMode = 9; },
         {{4.0}},
         true,
         0,
         "",
         4,
         "4 ",
         {1},
         {1}},
    };
    for (const auto& c : single) {
        HandicapClass h = customCalc(1);
        c.setup(h);
        check(c, h);
    }
}

TEST(Calculate, CustomDropTable) {
    // Five scores, the highest and the lowest dropped: 10, 12, 14 kept, 80 %: 9.6 -> 10.
    HandicapClass h = customCalc(5, 80);
    // The drop table is indexed by the number of scores. Row 5 drops 8 and 20, leaving 10, 12 and
    // 14, an average of 12. At 80 % that is 9.6, which rounds to 10.
    h.DiscardHighest[5] = 1;
    h.DiscardLowest[5] = 1;
    check({"drop one high and one low",
           nothing,
           {{10.0}, {12.0}, {8.0}, {20.0}, {14.0}},
           true,
           0,
           "",
           10,
           "10 ",
           {1, 2, 5},
           range(1, 5)},
          h);

    // A minimum of three scores: rows 1 and 2 drop every score.
    HandicapClass m = customCalc(10);
    // With two scores, row 2 drops both, so Calculate fails, yet positions 1 and 2 are still
    // marked considered.
    m.DiscardHighest[1] = 1;
    m.DiscardHighest[2] = 2;
    check(
        {"below the minimum", nothing, {{10.0}, {12.0}}, false, 0, "keep", -77, "keep", {}, {1, 2}},
        m);
}

TEST(Calculate, CustomTournamentOnly) {
    // kTournamentOnly averages only tournament scores, marks the result R and leaves considered
    // empty. In the first case 10 and 12 give 11.
    auto tournamentOnly = [](HandicapClass& h) {
        h.CustomSetupFlag = HandicapClass::kTournamentOnly;
    };
    const CalcCase cases[] = {
        {"tournament scores only, nothing marked considered",
         tournamentOnly,
         {{5.0}, {10.0, true}, {12.0, true}, {2.0}},
         true,
         0,
         "",
         11,
         "11R",
         {2, 3},
         {}},
        {"no tournament score",
         tournamentOnly,
         {{5.0}, {2.0}},
         false,
         0,
         "keep",
         -77,
         "keep",
         {},
         {}},
        {"tournament score after the date",
         tournamentOnly,
         {{5.0, true, -1}, {2.0}},
         false,
         0,
         "keep",
         -77,
         "keep",
         {},
         {}},
    };
    for (const auto& c : cases) {
        HandicapClass h = customCalc(10);
        c.setup(h);
        check(c, h);
        // In this mode no differential is stored, not even for the used positions.
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(h.Differential[p], 0.0f) << c.name;
    }
    // N = 1 counts only tournament scores: the non-tournament score at position 1 is passed over
    // and position 2 (10.0) is used.
    HandicapClass h = customCalc(1);
    tournamentOnly(h);
    check({"N counts tournament scores",
           nothing,
           {{1.0}, {10.0, true}, {12.0, true}},
           true,
           0,
           "",
           10,
           "10R",
           {2},
           {}},
          h);
}

// The differential is (adjusted - rating) * 113 / slope rounded to one decimal: (85 - 70.5) * 113
// / 125 = 13.108 gives 13.1. A slope below 55 is read as 113, and a NaN or infinite rating is
// treated like rating 0. The uint8_t casts limit adjusted score and slope to 0..255.
TEST(Calculate, DifferentialsAndSlopes) {
    struct D {
        int adjusted;
        float rating;
        int slope;
        float expected;
    } cases[] = {
        {85, 70.5f, 125, 13.1f},  // 13.1081
        {83, 69.95f, 113, 13.1f}, // 13.05 rounds up after the bias
        {70, 71.05f, 113, -1.0f}, // -1.05 rounds toward zero
        {80, 70.0f, 0, 10.0f},    // slope below 55 read as 113
        {80, 70.0f, 54, 10.0f},
        {80, 70.0f, 55, 20.5f},                                    // 10 x 113 / 55 = 20.545
        {72, 0.0f, 113, 72.0f},                                    // rating 0 used as it is
        {72, std::numeric_limits<float>::quiet_NaN(), 113, 72.0f}, // damaged: as unrated
        {72, std::numeric_limits<float>::infinity(), 113, 72.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HandicapClass::ScoreDifferential(static_cast<uint8_t>(c.adjusted), c.rating,
                                                         static_cast<uint8_t>(c.slope)),
                        c.expected)
            << c.adjusted << " " << c.rating << " " << c.slope;

    // Calculate writes 113 over a missing slope and keeps the differential it gave.
    HandicapClass h = standardCalc();
    loadScores(h, fiveScores());
    h.Slope[3] = 0;
    h.Slope[4] = 130;
    ASSERT_TRUE(h.Calculate());
    EXPECT_EQ(h.Slope[3], 113);
    EXPECT_EQ(h.Slope[4], 130);
    EXPECT_FLOAT_EQ(h.Differential[3], 15.0f);
    EXPECT_FLOAT_EQ(h.Differential[4], 8.3f); // 9.5 x 113 / 130 = 8.258
}

TEST(Calculate, ReusedObjectClearsMarksAndKeepsTexts) {
    HandicapClass h = standardCalc();
    loadScores(h, fiveScores());
    ASSERT_TRUE(h.Calculate());
    loadScores(h, {{3.0}, {4.0}});
    // The failed run resets Index and HandicapType but keeps both screen texts and Handicap from
    // the successful run. ScoreUsed is cleared, and the differential at position 5, past the two
    // scores loaded this time, is zeroed.
    ASSERT_FALSE(h.Calculate());
    EXPECT_EQ(h.Index, 0.0f);
    EXPECT_EQ(h.HandicapType, " ");
    EXPECT_EQ(h.IndexScreen, "7.6 ");
    EXPECT_EQ(h.HandicapScreen, "8 ");
    EXPECT_FLOAT_EQ(h.Handicap, 8);
    EXPECT_EQ(marked(h.ScoreUsed), std::set<int>{});
    EXPECT_EQ(marked(h.ScoreConsidered), (std::set<int>{1, 2}));
    EXPECT_FLOAT_EQ(h.Differential[5], 0.0f);
}

TEST(Calculate, HomeSlopeOutsideItsRangeIs113) {
    HandicapClass h;
    // Any value outside 55..199 is stored as 113, and 199 is kept.
    for (int s : {0, 54, 200, 250}) {
        h.setHomeCourseSlope(s);
        EXPECT_EQ(h.HomeCourseSlope(), 113) << s;
    }
    h.setHomeCourseSlope(199);
    EXPECT_EQ(h.HomeCourseSlope(), 199);
}

TEST(Calculate, ReductionTable) {
    struct R {
        int t;
        float diff;
        float r;
    } cases[] = {
        {2, 5.15f, 2.6f},  {2, 3.9f, 0.0f},    {2, 4.0f, 1.0f},  {2, 4.4f, 1.0f},
        {2, 4.45f, 1.8f},  {3, 4.45f, 1.0f},   {4, 5.0f, 1.0f},  {5, 5.5f, 1.0f},
        {9, 5.5f, 1.0f},   {10, 6.0f, 1.0f},   {19, 9.0f, 6.5f}, {20, 6.5f, 1.0f},
        {30, 7.0f, 1.0f},  {39, 7.0f, 1.0f},   {40, 7.5f, 1.0f}, {40, 7.4f, 0.0f},
        {2, 14.0f, 13.7f}, {40, 30.0f, 12.6f}, {1, 10.0f, 0.0f}, {2, 13.9f, 13.2f},
    };
    // The first argument is the number of tournament scores and the second is the difference. For
    // two scores, 3.9 gives 0 and 4.0 gives 1.0. A count of 1 gives 0.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HandicapClass::ReductionTable(c.t, c.diff), c.r) << c.t << " " << c.diff;
}

TEST(Calculate, YearBackDate) {
    EXPECT_EQ(HandicapClass::YearBackDate(dateFromParts(2026, 6, 15)), dateFromParts(2025, 6, 15));
    // A year back from 29 February lands on 1 March of the year before.
    EXPECT_EQ(HandicapClass::YearBackDate(dateFromParts(2024, 2, 29)), dateFromParts(2023, 3, 1));
    EXPECT_EQ(HandicapClass::YearBackDate(dateFromParts(2026, 1, 1)), dateFromParts(2025, 1, 1));
}

TEST(CourseHandicap, NumberAndText) {
    struct C {
        float index;
        int slope;
        int sex;
        int holes;
        int number;
        std::string text;
    } cases[] = {
        {12.0f, 130, 0, 18, 14, "14"}, // 13.805
        {-1.3f, 113, 0, 18, -1, "+1"}, // -1.29999
        {-2.0f, 113, 1, 18, -2, "+2"},
        {10.0f, 0, 0, 18, 10, "10"}, // slope 0 and 250 read as 113
        {10.0f, 250, 0, 18, 10, "10"},
        {10.0f, 200, 0, 18, 10, "10"},
        {11.3f, 115, 0, 18, 12, "12"},  // exactly 11.5 before the bias
        {38.0f, 122, 0, 18, 41, "41L"}, // 41.027
        {36.4f, 113, 0, 18, 36, "36"},
        {40.5f, 113, 1, 18, 41, "41L"},
        {40.4f, 113, 1, 18, 40, "40"},
        {36.5f, 113, 1, 18, 37, "37"}, // a lady's threshold is 40.401
        {18.3f, 113, 0, 9, 18, "18NL"},
        {20.3f, 113, 1, 9, 20, "20NL"},
        {12.0f, 130, 2, 18, 14, ""}, // no mark wanted: the number only
    };
    for (const auto& c : cases) {
        int16_t number = -999;
        // The number is index * slope / 113 rounded, with a slope outside 55..199 read as 113: 12
        // * 130 / 113 = 13.805 gives 14. The text adds "+" for a plus handicap, N for nine holes
        // and L above the ceiling. Sex 2 still sets the number but gives an empty text.
        EXPECT_EQ(HandicapClass::CourseHandicap(number, c.index, static_cast<int16_t>(c.slope),
                                                static_cast<uint8_t>(c.sex),
                                                static_cast<uint8_t>(c.holes)),
                  c.text)
            << c.index << " " << c.slope;
        EXPECT_EQ(number, c.number) << c.index << " " << c.slope;
    }
}

TEST(CourseHandicap, DamagedIndexGivesANumberInRange) {
    int16_t number = 1;
    // A NaN index gives 0, and an index too large for int16_t is clamped to 32767.
    HandicapClass::CourseHandicap(number, std::numeric_limits<float>::quiet_NaN(), 113, 0, 18);
    EXPECT_EQ(number, 0);
    HandicapClass::CourseHandicap(number, 1e30f, 113, 0, 18);
    EXPECT_EQ(number, 32767);
}

} // namespace
} // namespace bw::test
