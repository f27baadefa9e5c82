// Score entry without its window: defaults, the course list, every check and its
// message, editing, deleting, the repeated-entry text and the score card button.
#include "scores/score_entry_model.h"

#include "score_models_fixture.h"
#include "scores/entry_macro.h"
#include "scores/score_card_model.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The refusal text shared by the score-range checks below.
const char* const kBadScore =
    "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.";

// Each test starts from an 18-hole club, with the form's first load on 2026-06-01.
class ScoreEntryModelTest : public test::ScoreModelsFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        openClub(18);
        form = std::make_unique<ScoreEntryModel>(*store);
        form->firstLoad(dateFromParts(2026, 6, 1));
    }
    // An add started with macro, the score box holding text.
    void startAdd(const std::string& macro, const std::string& text = "90") {
        // Set before activate, because the repeated-entry test checks how each key changes the
        // text.
        env.EntryMacro = macro;
        ASSERT_TRUE(form->activate(ScoreAction::Add, 1, asker));
        form->scoreText = text;
    }
    ScriptedAsker asker;
    std::unique_ptr<ScoreEntryModel> form;
};

// A default add opens on home course 1, tee 1 (70.5/125), with the handicap box read-only and the
// date from firstLoad.
TEST_F(ScoreEntryModelTest, AddStartsOnHomeCourseOrLastCourse) {
    startAdd(EntryMacros::AddStar);
    EXPECT_EQ(form->choice.course, 1);
    EXPECT_EQ(form->choice.tee, 1);
    EXPECT_FLOAT_EQ(form->choice.rating, 70.5f);
    EXPECT_EQ(form->choice.slope, 125);
    EXPECT_FALSE(form->handicapEnabled);
    // No index yet: 36.4 on slope 125 is 40.3, so 40.
    EXPECT_EQ(form->handicapText, "40");
    EXPECT_EQ(form->date, dateFromParts(2026, 6, 1));
    EXPECT_EQ(form->scoreText, "90");
    EXPECT_EQ(form->focus, ScoreEntryModel::Focus::CourseList);

    // With the last-course option, the add opens on the remembered away course with its remembered
    // rating and slope, shows the rating boxes, hides the score card and focuses the score box.
    store->CurrentHeader.OptionFlags |= OptLastCourseDefault;
    store->CurrentHeader.LastCourse = 0;
    store->CurrentHeader.LastRating = 69.2f;
    store->CurrentHeader.LastSlope = 131;
    startAdd(EntryMacros::AddPlus);
    EXPECT_EQ(form->choice.course, 0);
    EXPECT_TRUE(form->ratingBoxesShown());
    EXPECT_FALSE(form->scoreCardShown());
    EXPECT_FLOAT_EQ(form->choice.rating, 69.2f);
    EXPECT_EQ(form->choice.slope, 131);
    EXPECT_EQ(form->focus, ScoreEntryModel::Focus::ScoreBox);
}

TEST_F(ScoreEntryModelTest, OnlyListedLiveCoursesOfTheRostersHoleCountCanBeChosen) {
    startAdd(EntryMacros::AddStar);
    // The list holds only the away course and the one live 18-hole course.
    ASSERT_EQ(form->choice.courseList().size(), 2u); // the away course and Lakeside
    EXPECT_TRUE(form->chooseCourse(1));
    EXPECT_FALSE(form->chooseCourse(2)); // a nine-hole course
    EXPECT_FALSE(form->chooseCourse(4)); // deleted, though its index still names it
    EXPECT_FALSE(form->chooseCourse(9)); // no such course
    // Refused choices leave the previous choice, course 1, in place.
    EXPECT_EQ(form->choice.course, 1);

    // A home course that is no longer offered opens on the away course.
    store->CurrentHeader.HomeCourse = 4;
    startAdd(EntryMacros::AddStar);
    // A home course that is not listed falls back to the away course, which is also entry 0 of the
    // list.
    EXPECT_EQ(form->choice.course, 0);
    EXPECT_EQ(form->choice.courseEntry(), 0);
}

TEST_F(ScoreEntryModelTest, ACourseDeletedAfterTheListWasFilledIsRefused) {
    startAdd(EntryMacros::AddStar);
    // The course is deleted after the list was filled at activate, so ok refuses without asking
    // anything and saves nothing.
    ASSERT_TRUE(courses->deleteCourse(1));
    EXPECT_FALSE(form->ok(asker));
    EXPECT_EQ(asker.shown.size(), 0u);
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);
}

TEST_F(ScoreEntryModelTest, DateBoxRange) {
    struct Case {
        Date date;
        bool saved;
    } cases[] = {{dateFromParts(1979, 12, 31), false},
                 {dateFromParts(1980, 1, 1), true},
                 {dateFromParts(2079, 12, 31), true},
                 {dateFromParts(2080, 1, 1), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(formatDate(c.date, "YYYY-MM-DD"));
        startAdd(EntryMacros::AddStar);
        form->date = c.date;
        Outcome r = form->ok(asker);
        EXPECT_EQ(r.ok, c.saved);
        if (!c.saved) {
            EXPECT_EQ(r.message.text, "The date must be between 01/01/1980 and 12/31/2079.");
        }
    }
    // The two in-range cases each saved one score.
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 2);
}

// Each case fails one check. The scores 251, 20 and 199 fail the range checks under the default
// options. An away rating of 40 is outside 45-90, and a slope of 54 is under 55. Score 90 passes
// the range checks, so the rating and slope cases reach their own checks.
TEST_F(ScoreEntryModelTest, ChecksInOrderWithTheirMessages) {
    struct Case {
        const char* name;
        std::string score;
        int course;
        float rating;
        int slope;
        std::string title, text;
    } cases[] = {
        {"over 250", "251", 1, 0, 0, "Message", kBadScore},
        {"20 or less", "20", 1, 0, 0, "Message", kBadScore},
        {"199 or more", "199", 1, 0, 0, "Message", kBadScore},
        {"away rating", "90", 0, 40.0f, 113, "Need a correct rating",
         "18 hole Rating is usually between 45 and 90\nIf men do not have a rating for this "
         "tee, enter the ladies' rating.\n\nIf your course is not rated enter par."},
        {"away slope", "90", 0, 70.0f, 54, "Need a correct slope",
         "Slope must be between 55 and 199\nIf your course is not sloped type in 113."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAdd(EntryMacros::AddStar, c.score);
        ASSERT_TRUE(form->chooseCourse(c.course));
        // Only the away course takes a typed rating and slope.
        if (c.course == 0) {
            form->choice.rating = c.rating;
            form->leaveSlopeBox(c.slope);
        }
        Outcome r = form->ok(asker);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.title, c.title);
        EXPECT_EQ(r.message.text, c.text);
    }
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);
}

TEST_F(ScoreEntryModelTest, ImplausibleScoreIsAskedAboutNoTheDefault) {
    // An index of 5.0 makes 150 implausible, so ok asks before saving.
    store->CurrentGolfer.Index = 5.0f;
    store->CurrentGolfer.IndexScreen = "5.0";
    startAdd(EntryMacros::AddStar, "150");
    asker.answers = {Answer::No};
    EXPECT_FALSE(form->ok(asker));
    ASSERT_EQ(asker.shown.size(), 1u);
    const Message& q = asker.shown[0].message;
    EXPECT_EQ(q.title, "Is score correct?");
    EXPECT_EQ(q.text, "You have entered an Adjusted Gross Score of 150.  Is this correct?");
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, Answer::No);
    // Answering No returns focus to the score box and saves nothing.
    EXPECT_EQ(form->focus, ScoreEntryModel::Focus::ScoreBox);
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 0);

    asker.answers = {Answer::Yes};
    EXPECT_TRUE(form->ok(asker));
    // The same ok with Yes saves 150 unchanged.
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 150);
}

TEST_F(ScoreEntryModelTest, SavedScoreAndWhatTheHeaderRemembers) {
    store->CurrentHeader.RecalcNeeded = 0;
    startAdd(EntryMacros::AddStar, "88");
    form->date = dateFromParts(2026, 5, 3);
    // 't' marks the round as tournament, and it is saved with the tournament flag.
    form->typeKey('t');
    ASSERT_TRUE(form->ok(asker));
    const ScoreEntry& e = store->CurrentScores.at(1);
    EXPECT_EQ(e.CourseNumber, 1);
    EXPECT_EQ(e.TeeNumber, 1);
    EXPECT_FLOAT_EQ(e.Rating, 70.5f);
    EXPECT_EQ(e.Slope, 125);
    EXPECT_EQ(e.ScoreFlags, ScoreTournament);
    // The saved handicap is the 40 shown at activate, from the no-index maximum.
    EXPECT_EQ(e.ScoreHandicap, 40);
    // A saved add sets the header's recalculation flag and remembers course 1 as the last course.
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 1);
    EXPECT_EQ(store->CurrentHeader.LastCourse, 1);
    EXPECT_EQ(form->lastEntryDate(), dateFromParts(2026, 5, 3));

    // The next add proposes that date; the away course offers its typed values again.
    startAdd(EntryMacros::AddStar, "91");
    // The next add proposes the last entry date, not firstLoad's.
    EXPECT_EQ(form->date, dateFromParts(2026, 5, 3));
    ASSERT_TRUE(form->chooseCourse(0));
    form->choice.rating = 71.3f;
    form->leaveSlopeBox(131);
    ASSERT_TRUE(form->ok(asker));
    startAdd(EntryMacros::AddStar);
    ASSERT_TRUE(form->chooseCourse(0));
    // Choosing the away course again offers the rating and slope typed in the previous save.
    EXPECT_FLOAT_EQ(form->choice.rating, 71.3f);
    EXPECT_EQ(form->choice.slope, 131);
}

TEST_F(ScoreEntryModelTest, TypeToggleKeys) {
    startAdd(EntryMacros::AddStar);
    // 'T' and 't' toggle between code 1 and 0.
    form->typeKey('T');
    EXPECT_EQ(form->typeCode, 1);
    form->typeKey('t');
    EXPECT_EQ(form->typeCode, 0);
    form->typeKey('/');
    // '/' followed by 'a' selects code 2.
    form->typeKey('a');
    EXPECT_EQ(form->typeCode, 2);

    // A nine-hole roster without tournament scores offers no "T - Tournament".
    store->CurrentHeader.NumberHolesMode = 9;
    store->CurrentHeader.OptionFlags |= OptNoNineHoleT;
    // A new model is built because the roster's hole count changes after the fixture's firstLoad.
    ScoreEntryModel nine(*store);
    nine.firstLoad(dateFromParts(2026, 6, 1));
    nine.activate(ScoreAction::Add, 1, asker);
    nine.typeKey('/');
    // With OptNoNineHoleT on a nine-hole roster, the same keys leave the code at 0.
    EXPECT_EQ(nine.typeCode, 0);
}

// Ok ends an AddStar or AddPlus loop at GolferTable and ends AddPlusPlus with NoMacro. Plus after
// AddStar gives AddPlusPlus, and Star after AddPlus gives AddStarStar. Cancel sends AddStar to
// GolferTable. continuesLoop is true exactly for texts that begin with "Add".
TEST_F(ScoreEntryModelTest, RepeatedEntryTextAfterEachKey) {
    enum Key { Ok, Plus, Star, Cancel };
    struct Case {
        std::string before;
        Key key;
        std::string after;
    } cases[] = {
        {EntryMacros::AddStar, Ok, EntryMacros::GolferTable},
        {EntryMacros::AddPlus, Ok, EntryMacros::GolferTable},
        {EntryMacros::AddPlusPlus, Ok, EntryMacros::NoMacro},
        {EntryMacros::AddStar, Plus, EntryMacros::AddPlusPlus},
        {EntryMacros::AddPlus, Plus, EntryMacros::AddPlus},
        {EntryMacros::AddStar, Star, EntryMacros::AddStar},
        {EntryMacros::AddPlus, Star, EntryMacros::AddStarStar},
        {EntryMacros::AddStar, Cancel, EntryMacros::GolferTable},
        {EntryMacros::NoMacro, Cancel, EntryMacros::NoMacro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + " " + std::to_string(c.key));
        startAdd(c.before);
        // Starts as done so that the Cancel rows, which return nothing, count as success.
        Outcome r = Outcome::done();
        if (c.key == Ok) r = form->ok(asker);
        if (c.key == Plus) r = form->plusKey(asker);
        if (c.key == Star) r = form->starKey(asker);
        if (c.key == Cancel) form->cancel();
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(env.EntryMacro, c.after);
        EXPECT_EQ(EntryMacros::continuesLoop(env.EntryMacro), c.after.substr(0, 3) == "Add");
    }
    // A refused save leaves the text as it was when the window opened.
    startAdd(EntryMacros::AddStar, "19");
    // "19" fails the score check, so plusKey saves nothing and returns false.
    EXPECT_FALSE(form->plusKey(asker));
    EXPECT_EQ(env.EntryMacro, EntryMacros::AddStar);
}

TEST_F(ScoreEntryModelTest, EditKeepsItsHandicapAndMovesByDate) {
    setScores({{90, 0}, {91, ScoreCombined | ScoreInternet}, {92, 0}});
    store->CurrentHeader.RecalcNeeded = 0;
    store->CurrentScores.at(3).ScoreHandicap = -2;
    env.EntryMacro = EntryMacros::NoMacro;
    ASSERT_TRUE(form->activate(ScoreAction::Edit, 2, asker));
    // Score 2's combined and internet flags map to type code 8, and its score shows padded as "
    // 91".
    EXPECT_EQ(form->typeCode, 8); // combined and internet
    EXPECT_EQ(form->scoreText, " 91");
    // An edit lets the handicap be changed, unlike an add.
    EXPECT_TRUE(form->handicapEnabled);

    ASSERT_TRUE(form->activate(ScoreAction::Edit, 3, asker));
    // A stored -2 is shown as the plus handicap "+2".
    EXPECT_EQ(form->handicapText, "+2");
    form->date = dateFromParts(2026, 7, 1); // newer than every other score
    ASSERT_TRUE(form->ok(asker));
    // Dated after every other score, the edited score moves to position 1 with its -2 handicap
    // kept and the count unchanged.
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 92);
    EXPECT_EQ(store->CurrentScores.at(1).ScoreHandicap, -2);
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 3);
    // This edit leaves the header's recalculation flag at 0.
    EXPECT_EQ(store->CurrentHeader.RecalcNeeded, 0);
}

TEST_F(ScoreEntryModelTest, DeleteAsksAndEndsTheLoop) {
    setScores({{90, 0}, {91, 0}});
    env.EntryMacro = EntryMacros::AddStar;
    // The deletion asks first, with No as the default. No keeps both scores and ends the loop by
    // clearing the macro.
    EXPECT_FALSE(form->activate(ScoreAction::Delete, 1, asker)); // No, the default
    ASSERT_EQ(asker.shown.size(), 1u);
    EXPECT_EQ(asker.shown[0].message.title, "DELETE SCORE?");
    EXPECT_EQ(asker.shown[0].message.text, "Delete this score?");
    EXPECT_EQ(asker.shown[0].message.defaultButton, Answer::No);
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 2);
    EXPECT_EQ(env.EntryMacro, EntryMacros::NoMacro);

    asker.answers = {Answer::Yes};
    EXPECT_TRUE(form->activate(ScoreAction::Delete, 1, asker));
    EXPECT_EQ(store->CurrentGolfer.TotalScores, 1);
    // Yes removes the score at position 1, so 91 moves up to position 1.
    EXPECT_EQ(store->CurrentScores.at(1).AdjustedScore, 91);
}

TEST_F(ScoreEntryModelTest, ScoreCardNeedsPars) {
    startAdd(EntryMacros::AddStar, "");
    ASSERT_TRUE(form->chooseTee(2)); // Red has no pars
    // Tee 2 has no pars, so the card is refused before it opens.
    Outcome r = form->checkScoreCard();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.title, "Cannot enter scorecard");
    EXPECT_EQ(r.message.text,
              "BW will not allow hole by hole entry on this golf course\\tee because PARS have "
              "not been entered.  PARS are required for correct Equitable Stroke Control "
              "calculations.  Go to the Course Library and enter pars for this course\\tee.");

    ASSERT_TRUE(form->chooseTee(1));
    ASSERT_TRUE(form->checkScoreCard());
    ScoreCardModel card = form->openScoreCard();
    // The card takes the course handicap of 40 shown on the form.
    EXPECT_EQ(card.courseHandicap(), 40);
    for (int h = 1; h <= 18; ++h)
        card.setStrokes(h, h == 1 ? 12 : 5); // 12 on a par 4 is capped at 10 for 40
    // Hole 1 is capped at 10, so the adjusted total is 10 + 17 × 5 = 95. Taking the card puts 95
    // in the score box and focuses it.
    form->takeScoreCard(card);
    EXPECT_EQ(form->scoreText, "95");
    EXPECT_EQ(form->focus, ScoreEntryModel::Focus::ScoreBox);
    ASSERT_TRUE(form->ok(asker));
    const ScoreEntry& e = store->CurrentScores.at(1);
    // The saved entry keeps the raw gross of 12 + 85 = 97 and hole 1's 12 at index 0.
    EXPECT_EQ(e.GrossScore, 97);
    EXPECT_EQ(e.AdjustedScore, 95);
    EXPECT_EQ(e.HoleScores[0], 12);
}

} // namespace
} // namespace bw
