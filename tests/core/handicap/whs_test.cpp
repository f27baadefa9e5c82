// The World Handicap System's arithmetic against the rule makers' worked examples,
// and the replay of a golfer's rounds by date (caps, reductions, nines, start index).
#include "handicap/whs_expected.h"
#include "handicap/whs_replay.h"
#include "handicap/whs_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace bw::whs {
namespace {

TEST(WhsRules, DifferentialsRoundHalfTowardPlusInfinity) {
    struct Case {
        int adjusted;
        double rating;
        int slope, pcc, tenths;
    } cases[] = {
        {94, 73.0, 125, 0, 190}, // 19.0
        {85, 75.1, 132, 0, 85},  // 8.5
        {85, 75.1, 132, 1, 76},  // PCC comes off the score: 113/132 x 8.9 = 7.6
        {72, 72.0, 113, 3, -30},
        {90, 72.4, 113, -1, 186},
        {90, 72.4, 40, 0, 176}, // a slope below 55 reads as 113
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjusted);
        EXPECT_EQ(differential(c.adjusted, ratingTenths(c.rating), c.slope, c.pcc).rounded(),
                  c.tenths);
    }
    // -1.54 -> -1.5, -1.55 -> -1.5 (upward, toward 0), -1.56 -> -1.6; 15.25 -> 15.3.
    EXPECT_EQ((Exact{-154, 10}).rounded(), -15);
    EXPECT_EQ((Exact{-155, 10}).rounded(), -15);
    EXPECT_EQ((Exact{-156, 10}).rounded(), -16);
    EXPECT_EQ((Exact{1525, 10}).rounded(), 153);
    // A rating held as a float keeps its tenth.
    EXPECT_EQ(ratingTenths(71.3f), 713);
    EXPECT_EQ(ratingTenths(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(WhsRules, CapsAndReductions) {
    struct Case {
        int average, low, index;
        Cap cap;
    } cases[] = {
        {116, 65, 106, Cap::Soft},  // 11.6 over a low of 6.5: 10.55 -> 10.6
        {182, 102, 152, Cap::Hard}, // held at 5.0 above the low
        {134, 100, 132, Cap::Soft},
        {171, 131, 166, Cap::Soft},
        {130, 100, 130, Cap::None}, // a rise of exactly 3.0
        {80, 100, 80, Cap::None},   // no limit on decreases
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average);
        const Capped got = applyCaps(c.average, c.low);
        EXPECT_EQ(got.index, c.index);
        EXPECT_EQ(got.cap, c.cap);
    }
    EXPECT_EQ(exceptionalReduction(148, {68, 1}), 10);  // 8.0 below 14.8
    EXPECT_EQ(exceptionalReduction(148, {78, 1}), 10);  // exactly 7.0
    EXPECT_EQ(exceptionalReduction(148, {79, 1}), 0);   // 6.9
    EXPECT_EQ(exceptionalReduction(148, {48, 1}), 20);  // exactly 10.0
    EXPECT_EQ(exceptionalReduction(148, {785, 10}), 0); // 6.95: the unrounded value decides
}

TEST(WhsRules, CourseAndPlayingHandicaps) {
    const CourseHandicapInput a{114, 132, 751, 71};
    EXPECT_EQ(courseHandicap(a), 17); // 17.4168
    EXPECT_EQ(playingHandicap(a, 95), 17);
    CourseHandicapInput gbi = a;
    gbi.withRatingMinusPar = false;
    EXPECT_EQ(courseHandicap(gbi), 13); // 13.3168
    const CourseHandicapInput b{105, 121, 679, 70};
    EXPECT_EQ(courseHandicap(b), 9); // 9.143
    CourseHandicapInput bNoPar = b;
    bNoPar.withRatingMinusPar = false;
    EXPECT_EQ(courseHandicap(bNoPar), 11);
    // A tee without pars leaves the rating term out rather than subtracting nothing.
    EXPECT_EQ(courseHandicap({105, 121, 679, 0}), 11);
    // Nine holes: half the index with the nine's rating, slope and par.
    EXPECT_EQ(courseHandicap({140, 120, 352, 36, true}), 7); // 7.0 x 120/113 - 0.8 = 6.63
    // Plus index, .5 up: +1.0 x 113/113 + (70.5 - 70) = -0.5 -> 0.
    EXPECT_EQ(courseHandicap({-10, 113, 705, 70}), 0);
}

TEST(WhsRules, NetDoubleBogey) {
    struct Case {
        int courseHandicap, strokeIndex, par, maximum;
        bool hasIndex;
    } cases[] = {
        {15, 10, 4, 7, true}, {12, 10, 4, 7, true}, {12, 13, 4, 6, true}, {20, 2, 4, 8, true},
        {-2, 18, 4, 5, true}, // a plus handicap gives a stroke back on the easiest hole
        {-2, 17, 4, 5, true}, {-2, 16, 4, 6, true}, {72, 1, 4, 9, true}, // 4 strokes: par + 5
        {60, 18, 5, 10, true}, {0, 1, 3, 8, false},                      // no index: par + 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.courseHandicap << " SI " << c.strokeIndex);
        EXPECT_EQ(holeMaximum(c.par, strokesOnHole(c.strokeIndex, c.courseHandicap), c.hasIndex),
                  c.maximum);
    }
    EXPECT_EQ(strokesOnHole(2, 11, 9), 2); // a nine: 11 strokes over nine holes
    EXPECT_EQ(strokesOnHole(3, 11, 9), 1);
}

// Rounds of a given differential each: an adjusted 90 on a rating of 90 - d at slope 113.
RoundInput round(int position, Date date, int tenths) {
    RoundInput r;
    r.position = position;
    r.date = date;
    r.adjusted = 90;
    r.rating = (900 - tenths) / 10.0;
    r.slope = 113;
    return r;
}

const Date kStart = dateFromParts(2025, 1, 1);

// One round a day from kStart (or `from`), in the order given (oldest first).
GolferInput daily(const std::vector<int>& tenths, Date from = kStart) {
    GolferInput in;
    const int n = static_cast<int>(tenths.size());
    for (int i = 0; i < n; ++i)
        in.rounds.push_back(round(n - i, from + i, tenths[static_cast<size_t>(i)]));
    in.asOf = from + n;
    return in;
}

void append(GolferInput& in, const std::vector<int>& tenths, Date from) {
    for (RoundInput& r : in.rounds)
        r.position += static_cast<int>(tenths.size());
    for (size_t i = 0; i < tenths.size(); ++i)
        in.rounds.push_back(round(static_cast<int>(tenths.size() - i), from + static_cast<int>(i),
                                  tenths[i]));
    in.asOf = std::max(in.asOf, from + static_cast<int>(tenths.size()));
}

TEST(WhsReplay, FewScoresTableFromTheRuleMakersExamples) {
    const ExpectedNine nine;
    struct Case {
        std::vector<int> tenths;
        int index;
    } cases[] = {
        {{153, 152, 166}, 132},
        {{407, 424, 361}, 341},
        {{407, 424, 361, 459, 436, 450}, 374},
        {{253, 264, 232, 209, 278, 305}, 211}, // 22.05 -> 22.1, then -1.0
        {{253, 264, 232, 209, 278, 305, 253, 204, 223, 198, 201, 263}, 203},
        {{600, 610, 620}, 540}, // 54.0 for everyone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths.size());
        const Result r = replay(daily(c.tenths), nine);
        ASSERT_TRUE(r.hasIndex);
        EXPECT_EQ(r.index, c.index);
    }
    EXPECT_FALSE(replay(daily({100, 120}), nine).hasIndex); // below 54 holes
}

TEST(WhsReplay, UsedAndConsideredMarksFollowTheLatestTwenty) {
    std::vector<int> tenths;
    for (int i = 0; i < 25; ++i)
        tenths.push_back(100 + i);
    const Result r = replay(daily(tenths), ExpectedNine{});
    int considered = 0, used = 0;
    for (const RoundResult& x : r.rounds) {
        considered += x.considered;
        used += x.used;
        if (x.used) {
            EXPECT_LE(x.differential, 112); // the lowest 8 of 10.5 .. 12.4
        }
    }
    EXPECT_EQ(considered, 20);
    EXPECT_EQ(used, 8);
    EXPECT_EQ(r.index, 109); // (10.5 + ... + 11.2) / 8 = 10.85 -> 10.9
}

TEST(WhsReplay, RisingIndexMeetsTheSoftThenTheHardCap) {
    // Twenty rounds of 10.0 (the index was 8.0 after the third: the low index), then
    // rounds of 30.0 push the lowest eight up.
    GolferInput in = daily(std::vector<int>(20, 100));
    struct Step {
        int rounds, index;
        Cap cap;
    } steps[] = {
        {12, 100, Cap::None}, {13, 118, Cap::Soft}, // 12.5: 8.0 + 3.0 + 1.5 / 2
        {14, 130, Cap::Soft}, {15, 130, Cap::Hard}, // 17.5 would be 14.3 soft, 13.0 hard
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rounds);
        GolferInput grown = in;
        append(grown, std::vector<int>(static_cast<size_t>(s.rounds), 300), kStart + 20);
        const Result r = replay(grown, ExpectedNine{});
        EXPECT_EQ(r.index, s.index);
        EXPECT_EQ(r.cap, s.cap);
        ASSERT_TRUE(r.low);
        EXPECT_EQ(*r.low, 80);
    }
    // After more than a year without rounds the low index is the one in effect when
    // the break began: 10.0, and the same rise is not capped.
    GolferInput late = in;
    append(late, std::vector<int>(13, 300), kStart + 20 + 400);
    const Result r = replay(late, ExpectedNine{});
    EXPECT_EQ(r.index, 125);
    EXPECT_EQ(r.cap, Cap::None);
    ASSERT_TRUE(r.low);
    EXPECT_EQ(*r.low, 100);
}

TEST(WhsReplay, ExceptionalScoreReducesTheLatestTwentyAndDilutes) {
    GolferInput in = daily(std::vector<int>(20, 150));
    ASSERT_EQ(replay(in, ExpectedNine{}).index, 150);
    append(in, {68}, kStart + 20); // 8.2 below the 15.0 in effect: -1.0
    Result r = replay(in, ExpectedNine{});
    EXPECT_EQ(r.index, 130); // (5.8 + 7 x 14.0) / 8 = 12.975; without it 14.0
    EXPECT_TRUE(r.reduced);
    const RoundResult& exceptional = r.rounds.back();
    EXPECT_EQ(exceptional.exceptional, 10);
    EXPECT_EQ(exceptional.reduction, 10);
    EXPECT_EQ(r.rounds.front().reduction, 0); // the 21st most recent keeps its value
    // Twenty later rounds push every reduced differential out of the record.
    append(in, std::vector<int>(20, 150), kStart + 21);
    r = replay(in, ExpectedNine{});
    EXPECT_EQ(r.index, 150);
    EXPECT_FALSE(r.reduced);
}

TEST(WhsReplay, RoundsOnOneDayUseTheIndexFromBeforeThatDay) {
    GolferInput in = daily(std::vector<int>(20, 150));
    // 10.1 below 15.0 gives -2.0; 8.0 below gives -1.0. Judged against the index after
    // the first round (about 12.9) the second would give nothing.
    in.rounds.push_back(round(0, kStart + 20, 49));
    in.rounds.push_back(round(-1, kStart + 20, 70));
    in.asOf = kStart + 21;
    const Result r = replay(in, ExpectedNine{});
    ASSERT_EQ(r.rounds.size(), 22u);
    EXPECT_EQ(r.rounds[20].exceptional, 20);
    EXPECT_EQ(r.rounds[21].exceptional, 10);
    EXPECT_EQ(r.rounds[21].inEffect, 150);
    EXPECT_EQ(r.rounds[20].reduction, 30); // both reductions add up on the earlier round
    EXPECT_EQ(r.rounds[21].reduction, 10);
}

TEST(WhsReplay, LateRoundEntersInDateOrderAndTheDateLimitsTheRun) {
    GolferInput in = daily({200, 190, 180, 170, 160});
    // Posted last but played second: it is the second round of the replay.
    RoundInput late = round(0, kStart + 1, 100);
    late.date = kStart + 1;
    in.rounds.push_back(late);
    std::mt19937 rng(7);
    std::shuffle(in.rounds.begin(), in.rounds.end(), rng);
    const Result r = replay(in, ExpectedNine{});
    ASSERT_EQ(r.rounds.size(), 6u);
    EXPECT_EQ(r.rounds[2].differential, 100); // after both rounds of day 2, in posting order
    EXPECT_EQ(r.index, 120);                  // lowest 2 of 6: (10.0 + 16.0) / 2 - 1.0
    // As of the third day only its four rounds count: lowest 1 of 4, 10.0 - 1.0.
    in.asOf = kStart + 2;
    EXPECT_EQ(replay(in, ExpectedNine{}).index, 90);
}

TEST(WhsReplay, NineHoleScores) {
    // Index 14.0 in effect, a nine of 41 on a nine rated 33.8 / 113: 7.2 + 8.48 = 15.7.
    GolferInput in;
    in.startIndexTenths = 140;
    in.startDate = kStart;
    RoundInput nine = round(1, kStart + 10, 0);
    nine.adjusted = 41;
    nine.rating = 33.8;
    nine.nine = true;
    in.rounds.push_back(nine);
    in.asOf = kStart + 20;
    Result r = replay(in, ExpectedNine{});
    ASSERT_EQ(r.rounds.size(), 1u);
    EXPECT_EQ(r.rounds[0].differential, 157);
    EXPECT_TRUE(r.rounds[0].estimated);
    EXPECT_EQ(r.rounds[0].expectedThousandths, 8480);
    EXPECT_TRUE(r.fromStart); // one round is too few: the starting index holds
    EXPECT_EQ(r.index, 140);
    // The association's official differential wins and is not an estimate.
    in.rounds[0].officialTenths = 159;
    r = replay(in, ExpectedNine{});
    EXPECT_EQ(r.rounds[0].differential, 159);
    EXPECT_FALSE(r.rounds[0].estimated);
    // Without an index two nines make one round: the unrounded nine differentials add.
    GolferInput fresh;
    RoundInput a = round(2, kStart, 0), b = round(1, kStart + 3, 0);
    a.adjusted = 42, a.rating = 35.5, a.slope = 120, a.nine = true;
    b.adjusted = 44, b.rating = 36.1, b.slope = 125, b.nine = true;
    fresh.rounds = {a, b};
    fresh.asOf = kStart + 5;
    r = replay(fresh, ExpectedNine{});
    ASSERT_EQ(r.rounds.size(), 2u);
    EXPECT_FALSE(r.rounds[0].hasDifferential);
    EXPECT_EQ(r.rounds[0].pairedWith, 1);
    EXPECT_EQ(r.rounds[1].differential, 133); // 6.12 + 7.20 = 13.32
    EXPECT_FALSE(r.rounds[1].estimated);
}

TEST(WhsExpectedNine, TableFileReplacesTheApproximation) {
    const ExpectedNine builtIn;
    EXPECT_EQ(builtIn.thousandths(140), 8480);
    EXPECT_EQ(builtIn.thousandths(-20), 160);
    const std::string dir = testing::TempDir() + "whs_expected";
    std::filesystem::create_directories(dir);
    std::string error;
    auto missing = ExpectedNine::load(dir + "/none.csv", error);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->fromTable());
    {
        std::ofstream(dir + "/t.csv") << "# comment\n10.0,6.0\n20.0,11.000 # two rows\n";
    }
    auto table = ExpectedNine::load(dir + "/t.csv", error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->thousandths(150), 8500); // halfway
    EXPECT_EQ(table->thousandths(0), 6000);   // below the first row
    EXPECT_EQ(table->thousandths(300), 11000);
    {
        std::ofstream(dir + "/bad.csv") << "10.0,6.0\n12,abc\n";
    }
    EXPECT_FALSE(ExpectedNine::load(dir + "/bad.csv", error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    // The shipped file reads back as the approximation.
    {
        std::ofstream(dir + "/default.csv") << ExpectedNine::defaultFileText();
    }
    auto shipped = ExpectedNine::load(dir + "/default.csv", error);
    ASSERT_TRUE(shipped) << error;
    for (int i : {-50, -3, 0, 77, 140, 365, 540})
        EXPECT_EQ(shipped->thousandths(i), builtIn.thousandths(i)) << i;
}

} // namespace
} // namespace bw::whs
