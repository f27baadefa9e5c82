// Posting a score as the score entry window does: the type list, the refusals and
// the changes to the current records.
#include "scores/score_entry.h"

#include "courses/tee_editing.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(ScoreTypeList, NineHoleRosterWithoutTournamentScores) {
    // On a nine-hole roster with OptNoNineHoleT, five types remain, and codes 1, 5 and 7 are
    // absent.
    auto nine = scoreTypeList(9, OptNoNineHoleT);
    ASSERT_EQ(nine.size(), 5u); // regular, away, internet, penalty, away internet
    // Each item is the type name, fifty spaces, then its code digit as the last character.
    EXPECT_EQ(nine[0], "Regular score" + std::string(50, ' ') + "0");
    for (const auto& item : nine) {
        EXPECT_NE(item.back(), '1');
        EXPECT_NE(item.back(), '5');
        EXPECT_NE(item.back(), '7'); // combined nines need an 18-hole roster
    }
    auto eighteen = scoreTypeList(18, kDefaultOptionFlags);
    ASSERT_EQ(eighteen.size(), 9u);
    EXPECT_EQ(eighteen[8], "CI - Combined Nine Internet" + std::string(50, ' ') + "8");
    // Without the option, a nine-hole roster keeps the tournament types, giving seven instead of
    // five.
    EXPECT_EQ(scoreTypeList(9, 0).size(), 7u); // tournament allowed without the option
}

// Each test starts from a new 18-hole roster with the course file open, a blank current golfer and
// an empty score history.
class ScoreEntryTest : public test::StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openNewRoster("CLUB", 18);
        ASSERT_TRUE(courses->OpenCourseFile());
        store->NewGolferRecord();
        store->ClearScoreHistory();
    }

    // Builds an away-course post dated 2026-06-01, with 70.0/120 unless given.
    ScorePost away(const std::string& score, float rating = 70.0f, int slope = 120) {
        ScorePost p;
        p.course = 0;
        p.rating = rating;
        p.slope = slope;
        p.date = dateFromParts(2026, 6, 1);
        p.scoreText = score;
        return p;
    }
};

// Only the first three characters are read, so "1234" saves 123. The default options refuse 19,
// 199 and 250 and accept 21. Allowing any score lets 19 and 250 through but still refuses 251.
TEST_F(ScoreEntryTest, ScoreBoxLimits) {
    struct Case {
        const char* text;
        int32_t options;
        bool saved;
        int stored;
    } cases[] = {
        {"1234", kDefaultOptionFlags, true, 123}, // first three characters
        {"19", kDefaultOptionFlags, false, 0},
        {"21", kDefaultOptionFlags, true, 21},
        {"199", kDefaultOptionFlags, false, 0},
        {"250", kDefaultOptionFlags, false, 0},
        {"250", kDefaultOptionFlags | OptAllowAnyScore, true, 250},
        {"251", kDefaultOptionFlags | OptAllowAnyScore, false, 0},
        {"19", kDefaultOptionFlags | OptAllowAnyScore, true, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Reset per case so each saved case counts exactly one score.
        store->NewGolferRecord();
        store->ClearScoreHistory();
        store->CurrentHeader.OptionFlags = c.options;
        ScorePostResult r = postNewScore(*store, away(c.text), false);
        EXPECT_EQ(r.status == ScorePostResult::Saved, c.saved);
        if (c.saved) {
            EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, c.stored);
            EXPECT_EQ(store->CurrentGolfer.TotalScores, 1);
        } else {
            EXPECT_EQ(
                r.text,
                "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.");
            EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);
        }
    }
}

TEST_F(ScoreEntryTest, UnusualScoreAskedOnlyForEstablishedGolfers) {
    // No index and few scores: the handicap of the round is the maximum (36 for a
    // man), so 80 on a 70.0 course is plausible; 150 is not but is not asked about.
    EXPECT_EQ(postNewScore(*store, away("150"), false).status, ScorePostResult::Saved);

    store->NewGolferRecord();
    store->ClearScoreHistory();
    // With a 5.0 index, 150 is unusual.
    store->CurrentGolfer.Index = 5.0f;
    store->CurrentGolfer.IndexScreen = "  5.0";
    ScorePostResult r = postNewScore(*store, away("150"), false);
    // NeedsConfirmation saves nothing. Posting again with true as the last argument saves it.
    EXPECT_EQ(r.status, ScorePostResult::NeedsConfirmation);
    EXPECT_EQ(r.title, "Is score correct?");
    EXPECT_EQ(r.text, "You have entered an Adjusted Gross Score of 150.  Is this correct?");
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);
    EXPECT_EQ(postNewScore(*store, away("150"), true).status, ScorePostResult::Saved);
}

TEST_F(ScoreEntryTest, AwayCourseScoreUpdatesHeaderAndRecords) {
    store->CurrentHeader.RecalcNeeded = 0;
    ScorePostResult r = postNewScore(*store, away("88", 71.3f, 131), false);
    ASSERT_EQ(r.status, ScorePostResult::Saved) << r.text;
    const ScoreEntry& e = store->CurrentScores.at(1);
    // An away score is saved on course 0, tee 1, with no flags.
    EXPECT_EQ(e.CourseNumber, 0);
    EXPECT_EQ(e.TeeNumber, 1);
    EXPECT_FLOAT_EQ(e.Rating, 71.3f);
    EXPECT_EQ(e.Slope, 131);
    EXPECT_EQ(e.ScoreFlags, 0);
    // No index yet: a man's maximum 36.4 on slope 131 gives 42.2, rounded to 42.
    EXPECT_EQ(e.ScoreHandicap, 42);
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);
    // The header keeps the away course with its rating and slope as the last ones entered.
    EXPECT_EQ(store->CurrentHeader.LastCourse, 0);
    EXPECT_FLOAT_EQ(store->CurrentHeader.LastRating, 71.3f);
    EXPECT_EQ(store->CurrentHeader.LastSlope, 131);
}

TEST_F(ScoreEntryTest, RatingAndSlopeChecks) {
    // A rating of 40 is refused, and a slope of 54 is refused with its own title.
    ScorePostResult r = postNewScore(*store, away("90", 40.0f, 113), false);
    EXPECT_EQ(r.status, ScorePostResult::Refused);
    EXPECT_EQ(r.title, "Need a correct rating");
    r = postNewScore(*store, away("90", 70.0f, 54), false);
    EXPECT_EQ(r.title, "Need a correct slope");
    // A zero rating passes only with the option that allows it.
    store->CurrentHeader.OptionFlags |= OptAllowZeroRating | OptAllowAnyScore;
    EXPECT_EQ(postNewScore(*store, away("90", 0.0f, 113), false).status, ScorePostResult::Saved);
}

TEST_F(ScoreEntryTest, LibraryCourseTakesTeeRatingForGolfersSex) {
    CourseRecord& c = courses->current();
    // Lakeside gets 18 holes and two rating and slope pairs for the same first argument, 70.5/125
    // and 74.0/130.
    courses->ClearCourse();
    c.CourseName = "Lakeside";
    c.CourseHoles = 18;
    c.CourseStatus = 9;
    c.TeeActive[1] = 1;
    c.TeeName[1] = "White";
    c.setRating(2, 0, 70.5f);
    c.setSlope(2, 0, 125);
    c.setRating(2, 1, 74.0f);
    c.setSlope(2, 1, 130);
    int number = courses->appendCourse(c);
    ASSERT_EQ(number, 1);
    ASSERT_TRUE(courses->RebuildIndexes()); // only listed courses can be posted

    store->CurrentGolfer.Sex = 1;
    ScorePost p = away("95");
    p.course = 1;
    p.tee = 2;
    p.typeCode = 1;
    // Type code 1 posts with the tournament flag.
    ASSERT_EQ(postNewScore(*store, p, false).status, ScorePostResult::Saved);
    const ScoreEntry& e = store->CurrentScores.at(1);
    // For a golfer with Sex 1, the saved pair is the one set with second argument 1.
    EXPECT_FLOAT_EQ(e.Rating, 74.0f);
    EXPECT_EQ(e.Slope, 130);
    EXPECT_EQ(e.ScoreFlags, ScoreTournament);
    // LastTee[1] records tee 2 after the save.
    EXPECT_EQ(store->CurrentHeader.LastTee[1], 2);

    p.tee = 3; // not an active tee
    // Tee 3 is refused with "Can't save score." and "Course has no tee."
    ScorePostResult r = postNewScore(*store, p, false);
    EXPECT_EQ(r.title, "Can't save score.");
    EXPECT_EQ(r.text, "Course has no tee.");
}

} // namespace
} // namespace bw
