// The calculation's own account of its steps: it must describe exactly what
// Calculate stored, for a lone HandicapClass and for a golfer of a revised roster.
#include "calc_fixture.h"
#include "common/text.h"
#include "handicap/handicap_explain.h"
#include "handicap/handicap_run.h"
#include "handicap/handicap_settings.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace bw::test {
namespace {

// Collects every position flagged as used in either of the trace's two score lists; the set merges
// a position that appears in both, so it can be compared directly with what the class marked.
std::set<int> usedIn(const CalcTrace& t) {
    std::set<int> out;
    for (const auto& s : t.considered)
        if (s.used) out.insert(s.position);
    for (const auto& s : t.reductionScores)
        if (s.used) out.insert(s.position);
    return out;
}

// Positions run from 1 through kMaxPositions inclusive, so slot 0 of ScoreUsed is never read.
std::set<int> markedUsed(const HandicapClass& h) {
    std::set<int> out;
    for (int p = 1; p <= HandicapClass::kMaxPositions; ++p)
        if (h.ScoreUsed[p]) out.insert(p);
    return out;
}

// Five scores give discardHighest 4, so only the lowest one is averaged: 8.0, times 96 percent is
// 7.68.
TEST(CalcTrace, StandardStepsMatchTheResult) {
    // Differentials 12, 8, 15, 9.5, 20: the lowest (8) is used, 96% of it is 7.68, cut to 7.6.
    HandicapClass h = standardCalc();
    loadScores(h, {{12.0}, {8.0}, {15.0}, {9.5}, {20.0}});
    CalcTrace t;
    ASSERT_TRUE(h.Calculate(&t));
    EXPECT_TRUE(t.calculated);
    EXPECT_TRUE(t.standard);
    ASSERT_EQ(t.considered.size(), 5u);
    // The lowest differential, 8.0, was the second score loaded, so the first entry of the
    // ascending list carries position 2.
    EXPECT_EQ(t.considered.front().position, 2); // sorted ascending
    EXPECT_FLOAT_EQ(t.considered.front().differential, 8.0f);
    EXPECT_EQ(t.discardHighest, 4);
    EXPECT_EQ(t.usedCount, 1);
    EXPECT_FLOAT_EQ(t.average, 8.0f);
    EXPECT_EQ(t.percent, 96);
    // 7.68 is cut to 7.6 rather than rounded to 7.7.
    EXPECT_FLOAT_EQ(t.truncated, 7.6f);
    EXPECT_FALSE(t.ceilingApplied);
    EXPECT_FALSE(t.reduced);
    // The trace's final values must be the very ones Calculate left on the object, not a separate
    // recomputation.
    EXPECT_FLOAT_EQ(t.index, h.Index);
    EXPECT_EQ(t.indexScreen, h.IndexScreen);
    EXPECT_EQ(t.handicapScreen, h.HandicapScreen);
    EXPECT_EQ(usedIn(t), markedUsed(h));
}

// The two tournament scores average (10.1 + 10.2) / 2 = 10.15, which is the lowestTwoAverage the
// trace must report against the 15.3 before reduction.
TEST(CalcTrace, ReductionAndCeiling) {
    // Two tournament scores far below the index: 15.3 reduced by 2.6 to 12.7, and
    // only those two stay marked used.
    std::vector<Sc> scores = concat({{10.1, true}, {10.2, true}, {17.3}}, repeat(17.4, 7));
    // Pads the list to exactly twenty with 25.0, well above every other differential, so the
    // padding never enters the lowest scores.
    while (scores.size() < 20)
        scores.push_back({25.0});
    HandicapClass h = standardCalc();
    loadScores(h, scores);
    CalcTrace t;
    ASSERT_TRUE(h.Calculate(&t));
    EXPECT_FLOAT_EQ(t.truncated, 15.3f);
    EXPECT_EQ(t.tournamentScores, 2);
    EXPECT_FLOAT_EQ(t.lowestTwoAverage, 10.15f);
    EXPECT_FLOAT_EQ(t.reduction, 2.6f);
    EXPECT_TRUE(t.reduced);
    EXPECT_FLOAT_EQ(t.index, 12.7f);
    EXPECT_EQ(t.handicapType, "R");
    // After the reduction the ten scores that formed the average lose their used mark; only
    // positions 1 and 2, the tournament scores, keep it.
    EXPECT_EQ(usedIn(t), (std::set<int>{1, 2}));
    EXPECT_EQ(usedIn(t), markedUsed(h));

    // Above the men's ceiling of 36.4: capped, marked L.
    HandicapClass high = standardCalc();
    // Five scores of 45.0: one is used, 96 percent gives 43.2, which lies above the 36.4 ceiling,
    // so the index is held at 36.4.
    loadScores(high, repeat(45.0, 5));
    CalcTrace c;
    ASSERT_TRUE(high.Calculate(&c));
    EXPECT_TRUE(c.ceilingApplied);
    EXPECT_FLOAT_EQ(c.truncated, 43.2f);
    EXPECT_FLOAT_EQ(c.index, 36.4f);
    EXPECT_EQ(c.indexScreen, high.IndexScreen);
}

// Matches whole lines only; a line that merely contains the text does not count.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Uses the same roster as ReductionAndCeiling, so the sentences ExplainSteps builds must quote
// 15.3, 2.6 and 12.7.
TEST(CalcTrace, StepsInWords) {
    std::vector<Sc> scores = concat({{10.1, true}, {10.2, true}, {17.3}}, repeat(17.4, 7));
    while (scores.size() < 20)
        scores.push_back({25.0});
    HandicapClass h = standardCalc();
    loadScores(h, scores);
    CalcTrace t;
    ASSERT_TRUE(h.Calculate(&t));
    const auto lines = ExplainSteps(t);
    EXPECT_TRUE(hasLine(lines, "Cut (not rounded) to tenths: 15.3.")) << lines[3];
    EXPECT_TRUE(hasLine(lines, "The index is reduced by 2.6 to 12.7; only those two scores are "
                               "marked as used."));
    EXPECT_TRUE(hasLine(lines, "Handicap index: 12.7R."));
    EXPECT_EQ(lines.back(), "Mark R: reduced for exceptional tournament scores.");

    // Too few: the explanation stops where the calculation did.
    HandicapClass few = standardCalc();
    loadScores(few, {{12.0}, {8.0}, {15.0}, {9.5}});
    CalcTrace f;
    // The false return is ignored on purpose: with four scores all are discarded, and the
    // explanation must still end by saying why.
    few.Calculate(&f);
    EXPECT_EQ(ExplainSteps(f).back(), "That sets every score aside: too few scores for a value.");
    // With no scores loaded the trace lists nothing considered, and the explanation closes with a
    // different sentence than in the too-few case.
    HandicapClass none = standardCalc();
    CalcTrace z;
    none.Calculate(&z);
    EXPECT_EQ(ExplainSteps(z).back(), "No score can be looked at, so there is no value.");
}

// Four scores give discardHighest 4, so every score is dropped and Calculate returns false, yet
// the trace still lists all four as considered.
TEST(CalcTrace, TooFewScoresIsNotCalculated) {
    HandicapClass h = standardCalc();
    loadScores(h, {{12.0}, {8.0}, {15.0}, {9.5}});
    CalcTrace t;
    EXPECT_FALSE(h.Calculate(&t));
    EXPECT_FALSE(t.calculated);
    EXPECT_EQ(t.considered.size(), 4u);
    EXPECT_EQ(t.discardHighest, 4); // every score would be dropped
}

// One object is calculated without a trace and the other with one; passing a trace must not change
// the return value, the screens or the used marks.
TEST(CalcTrace, SameResultWithAndWithoutTrace) {
    HandicapClass a = standardCalc(2);
    HandicapClass b = standardCalc(2);
    const auto scores = concat({{3.1, true}, {2.2, true}}, repeat(14.0, 18));
    loadScores(a, scores);
    loadScores(b, scores);
    CalcTrace t;
    EXPECT_EQ(a.Calculate(), b.Calculate(&t));
    EXPECT_EQ(a.IndexScreen, b.IndexScreen);
    EXPECT_EQ(a.HandicapScreen, b.HandicapScreen);
    EXPECT_EQ(markedUsed(a), markedUsed(b));
}

// A roster revised by the run, then explained golfer by golfer.
class ExplainGolferTest : public StoreFixture, public testing::WithParamInterface<int> {
  protected:
    // Score dates are counted back from this day, and calculateAll receives it together with a day
    // thirty days earlier.
    const Date kRev = dateFromParts(2026, 6, 15);

    // Builds a new roster with one course whose tee 1 carries two rating and slope pairs, makes
    // that tee the home tee, and takes the handicap method from the test parameter.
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
        // The course file is new, so the appended course gets number 1, the number HomeCourse
        // refers to.
        ASSERT_EQ(courses->appendCourse(c), 1);
        RosterHeader& h = store->CurrentHeader;
        h.HomeCourse = 1;
        h.HomeTee = {1, 1};
        h.HandicapMode = static_cast<int16_t>(GetParam());
        // Only the custom method reads these settings; the other methods run on their own rules.
        if (GetParam() == kMethodCustom) {
            h.HandicapPercent = 90;
            h.HandicapNumScores = 6;
            h.HandicapMinScores = 2;
            h.HandicapDropHigh[0] = 1; // one score: no handicap
            h.HandicapDropHigh[5] = 2;
            h.HandicapDecimalStyle = 1;
            h.HandicapMax[0] = 40;
            h.HandicapMax[1] = 45;
        }
        // The header must be on disk before HandicapRun reads the settings from the store.
        ASSERT_TRUE(store->writeHeader());
    }

    // Writes the golfer record first, then the score history; position 1 is dated three days
    // before kRev, and each later position is three days older.
    void putGolfer(int slot, int sex, const std::vector<std::pair<int, bool>>& adjusted) {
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
            ScoreEntry& e = s.at(static_cast<int>(i) + 1);
            e.CourseNumber = 1;
            e.TeeNumber = 1;
            e.Rating = 0; // brought in from the course by the run
            e.ScoreDate = kRev - 3 * static_cast<int>(i + 1);
            e.AdjustedScore = static_cast<uint8_t>(adjusted[i].first);
            e.ScoreFlags = adjusted[i].second ? ScoreTournament : 0;
        }
        ASSERT_TRUE(store->writeScores(slot, s));
    }
};

TEST_P(ExplainGolferTest, TraceAgreesWithTheStoredValues) {
    putGolfer(1, 0, {{84, false}, {79, true}, {91, false}, {88, false}, {77, true}, {95, false}});
    putGolfer(2, 1, {{99, false}, {97, false}, {101, true}, {96, false}, {104, false}});
    std::vector<std::pair<int, bool>> many;
    for (int i = 0; i < 24; ++i)
        many.push_back({88 + (i * 7) % 11, i % 5 == 0});
    // Two far lower tournament rounds at positions 4 and 10.
    many[3] = {75, true};
    many[9] = {76, true};
    putGolfer(3, 0, many);
    putGolfer(4, 0, {{90, false}}); // too few: nothing stored, nothing explained

    HandicapRun run(*store, *courses);
    // One run revises the whole roster; each golfer's trace from explainGolfer is then compared
    // with what that run stored.
    ASSERT_TRUE(run.calculateAll(kRev, kRev - 30).ok);
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        GolferRecord g;
        ASSERT_TRUE(store->readGolfer(slot, g));
        ScoreHistory s;
        store->readScores(slot, s);
        CalcTrace t;
        ASSERT_TRUE(run.explainGolfer(slot, t));
        // Slot 4 has a single score: explainGolfer still succeeds, but its trace is not
        // calculated.
        EXPECT_EQ(t.calculated, slot != 4);
        if (!t.calculated) continue;
        EXPECT_EQ(t.standard, GetParam() != kMethodCustom);
        EXPECT_FLOAT_EQ(t.index, g.Index);
        EXPECT_FLOAT_EQ(t.handicap, g.Handicap);
        // Screens are compared trimmed, so only their visible text has to agree, not their
        // padding.
        EXPECT_EQ(trim(t.indexScreen), trim(g.IndexScreen));
        EXPECT_EQ(trim(t.handicapScreen), trim(g.HandicapScreen));
        std::set<int> stored;
        // The stored used marks are the ScoreUsed bit of each score's ScoreFlags, read over the
        // golfer's score count.
        for (int p = 1; p <= g.scoreCount(); ++p)
            if (s.at(p).ScoreFlags & ScoreUsed) stored.insert(p);
        EXPECT_EQ(usedIn(t), stored);
        EXPECT_FALSE(stored.empty());
    }
    CalcTrace none;
    // Slot 9 was never written, so explainGolfer returns false.
    EXPECT_FALSE(run.explainGolfer(9, none));
}

INSTANTIATE_TEST_SUITE_P(Methods, ExplainGolferTest,
                         testing::Values(kMethodUsga, kMethodRcga, kMethodCustom),
                         [](const auto& info) {
                             return info.param == kMethodUsga   ? std::string("Usga")
                                    : info.param == kMethodRcga ? std::string("Rcga")
                                                                : std::string("Custom");
                         });

} // namespace
} // namespace bw::test
