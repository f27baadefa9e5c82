// Combining two nine-hole rounds: the combined score, the waiting first nine and
// the checks of each frame.
#include "scores/nine_combine_model.h"

#include "score_models_fixture.h"
#include "scores/entry_macro.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Each test starts from an 18-hole club whose last nine course is the away course 0. The form's
// first load uses 2026-06-01, and the Combine9 macro is set before activate.
class NineCombineModelTest : public test::ScoreModelsFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openClub(18);
        store->CurrentHeader.LastNineCourse = 0; // the away course
        form = std::make_unique<NineCombineModel>(*store);
        form->firstLoad(dateFromParts(2026, 6, 1));
        // Set before activate. The two-nines test expects a successful save to replace it with
        // GolferTable.
        env.EntryMacro = EntryMacros::Combine9;
        form->activate();
    }
    // Fills frame 1 or 2 as an away nine: course 0, a rating typed into the choice, the slope
    // given through leaveSlopeBox, and the score text. Because this is a fatal assertion in a
    // helper, a failed course choice ends only the helper.
    void away(int frame, float rating, int slope, const std::string& score) {
        NineCombineModel::Frame& f = frame == 1 ? form->first : form->second;
        ASSERT_TRUE(form->chooseCourse(frame, 0));
        f.choice.rating = rating;
        // The slope goes through the box-leaving step, not a direct write to the choice.
        form->leaveSlopeBox(frame, slope);
        f.scoreText = score;
    }
    ScriptedAsker asker;
    std::unique_ptr<NineCombineModel> form;
};

TEST_F(NineCombineModelTest, TwoNinesBecomeOneCombinedScore) {
    // The list holds the away course and the two nine-hole courses, but not the 18-hole home
    // course.
    EXPECT_EQ(form->first.choice.courseList().size(), 3u); // away, Short Nine, Back Nine
    away(1, 35.5f, 120, "42");
    away(2, 36.1f, 125, "44");
    form->date = dateFromParts(2026, 6, 3);
    ASSERT_TRUE(form->ok(asker));
    const ScoreEntry& e = store->CurrentScores.at(1);
    // The nines add up: 42 + 44 = 86, and 35.5 + 36.1 = 71.6 for the rating.
    EXPECT_EQ(e.AdjustedScore, 86);
    EXPECT_NEAR(e.Rating, 71.6f, 1e-4);
    // The slopes average (120 + 125) / 2 = 122.5, and the stored slope rounds that up to 123.
    EXPECT_EQ(e.Slope, 123); // 122.5 + 0.1
    EXPECT_EQ(e.ScoreFlags, ScoreCombined);
    EXPECT_EQ(e.CourseNumber, 0);
    // A combined round is posted on the away course with tee 1, dated by the form's date, not by
    // firstLoad's.
    EXPECT_EQ(e.TeeNumber, 1);
    EXPECT_EQ(e.ScoreDate, dateFromParts(2026, 6, 3));
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 1);
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);
    // The header keeps the second frame's rating and slope as the last nine values.
    EXPECT_NEAR(store->CurrentHeader.LastNineRating, 36.1f, 1e-4);
    EXPECT_EQ(store->CurrentHeader.LastNineSlope, 125);
    EXPECT_EQ(env.EntryMacro, EntryMacros::GolferTable);
}

// A first nine with no second score is stored as pending on the golfer, with no score posted and
// the macro untouched. The next activate refills frame 1 from the pending fields, pads the score
// to " 41" and moves focus to the second course. The second nine then posts 41 + 43 = 84 and
// clears the pending score.
TEST_F(NineCombineModelTest, FirstNineWaitsForTheSecond) {
    ASSERT_TRUE(form->chooseCourse(1, 2)); // Short Nine
    ASSERT_TRUE(form->chooseTee(1, 1));    // White, 35.3/125
    form->first.scoreText = "41";
    ASSERT_TRUE(form->chooseCourse(2, 3)); // touched, but left without a score
    // NoMacro shows that a pending save leaves the macro as it was.
    env.EntryMacro = EntryMacros::NoMacro;
    ASSERT_TRUE(form->ok(asker));
    const GolferRecord& g = store->CurrentGolfer;
    EXPECT_EQ(g.TotalScores, 0);
    EXPECT_EQ(g.PendingNineScore, 41);
    EXPECT_EQ(g.PendingNineCourse, 2); // the first frame's course
    EXPECT_EQ(g.PendingNineTee, 1);
    EXPECT_NEAR(g.PendingNineRating, 35.3f, 1e-4);
    EXPECT_EQ(g.PendingNineSlope, 125);
    EXPECT_EQ(env.EntryMacro, EntryMacros::NoMacro);

    form->activate();
    EXPECT_TRUE(form->firstNineWaiting());
    EXPECT_EQ(form->first.scoreText, " 41");
    EXPECT_EQ(form->first.choice.course, 2);
    EXPECT_EQ(form->focus, NineCombineModel::Focus::SecondCourse);
    form->second.scoreText = "43";
    ASSERT_TRUE(form->ok(asker));
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 84);
    EXPECT_EQ(store->CurrentGolfer.PendingNineScore, 0);
}

// With any-score off, a 24 on a 35.0 nine is asked about, with No as the default and focus back on
// the first score. A 20 is refused outright. A second nine over 125 is refused even with any-score
// on. With any-score on, a lone 20 is accepted as a pending first nine.
TEST_F(NineCombineModelTest, FrameChecks) {
    struct Case {
        const char* name;
        std::string first, second;
        int32_t options;
        bool asks;
        std::string title;
    } cases[] = {
        {"24 on 35.0 is asked about", "24", "", kDefaultOptionFlags & ~OptAllowAnyScore, true,
         "Is score correct?"},
        {"20 is refused", "20", "", kDefaultOptionFlags & ~OptAllowAnyScore, false, "Message"},
        {"over 125 always refused", "42", "126", kDefaultOptionFlags, false, "Message"},
        {"any score allowed", "20", "", kDefaultOptionFlags | OptAllowAnyScore, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->CurrentHeader.OptionFlags = c.options;
        form->activate();
        asker.shown.clear();
        away(1, 35.0f, 113, c.first);
        if (!c.second.empty()) away(2, 35.0f, 113, c.second);
        Outcome r = form->ok(asker);
        // ok succeeds exactly in the cases that expect no title.
        EXPECT_EQ(r.ok, c.title.empty());
        if (c.asks) {
            ASSERT_EQ(asker.shown.size(), 1u);
            EXPECT_EQ(asker.shown[0].message.text,
                      "You have entered an Adjusted Gross Score of 24.  Is this correct?");
            EXPECT_EQ(asker.shown[0].message.defaultButton, Answer::No);
            EXPECT_EQ(form->focus, NineCombineModel::Focus::FirstScore);
        } else if (!c.title.empty()) {
            EXPECT_EQ(r.message.title, c.title);
            EXPECT_EQ(
                r.message.text,
                "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.");
        }
        // Cleared after each case so no waiting first nine carries into the next activate.
        store->CurrentGolfer.PendingNineScore = 0;
    }
    // No case posted a full round, including the accepted one, which only waited.
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);

    // The nine-hole rating test applies to each frame.
    store->CurrentHeader.OptionFlags = kDefaultOptionFlags;
    form->activate();
    away(1, 35.0f, 113, "42");
    // The rating check is made on each frame separately. The second frame's 50.0 fails it, and
    // focus goes to that frame's score.
    away(2, 50.0f, 113, "44");
    Outcome r = form->ok(asker);
    EXPECT_EQ(r.message.title, "Need a correct rating");
    EXPECT_EQ(form->focus, NineCombineModel::Focus::SecondScore);
}

} // namespace
} // namespace bw
