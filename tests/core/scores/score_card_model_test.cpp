// The hole-by-hole card: holes shown per course, one-key typing, stroke control by
// method and what OK hands back.
#include "scores/score_card_model.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Builds a course with every hole of tee 1 at par 4 and hole handicaps 18 down to 1. The hole
// count is stored as given, so -9 in the next test gives a course that shows only holes 10 to 18.
CourseRecord courseOf(int holes) {
    CourseRecord c;
    c.CourseHoles = static_cast<int16_t>(holes);
    for (int h = 1; h <= 18; ++h) {
        c.setPar(1, h, 4);
        c.setHoleHandicap(1, h, static_cast<int16_t>(19 - h));
    }
    return c;
}

// A round carrying only its handicap, which the card uses for stroke control.
ScoreEntry roundWith(int handicap) {
    ScoreEntry w;
    w.ScoreHandicap = static_cast<int16_t>(handicap);
    return w;
}

TEST(ScoreCardModel, HolesShownPerCourse) {
    ScoreCardModel full(courseOf(18), 1, roundWith(10), 1);
    EXPECT_EQ(full.shownHoles().size(), 18u);
    EXPECT_TRUE(full.totalsShown());

    // A -9 course shows holes 10 to 18, starts focus on 10 and hides the totals row.
    ScoreCardModel back(courseOf(-9), 1, roundWith(10), 1);
    ASSERT_EQ(back.shownHoles().size(), 9u);
    EXPECT_EQ(back.shownHoles().front(), 10);
    EXPECT_FALSE(back.totalsShown());
    EXPECT_EQ(back.focusHole(), 10);
    back.setStrokes(1, 5); // not shown: ignored
    for (int h = 10; h <= 18; ++h)
        back.setStrokes(h, 5);
    // Nine holes of 5 give 45, which lands at index 2 of Gross while index 1 stays 0. Index 3 of
    // AdjGross also holds 45.
    ESCClass t = back.totals();
    EXPECT_EQ(t.Gross[1], 0);
    EXPECT_EQ(t.Gross[2], 45);
    EXPECT_EQ(t.AdjGross[3], 45);
}

TEST(ScoreCardModel, OneKeyPerHoleWithTensAfterAOne) {
    // Typing "45123" gives hole 1 a 4 and hole 2 a 5. The 1 waits for a second digit, so "12"
    // fills hole 3. The 3 fills hole 4, and focus moves to hole 5.
    ScoreCardModel card(courseOf(9), 1, roundWith(10), 1);
    for (char k : std::string("45123"))
        card.typeKey(k);
    EXPECT_EQ(card.strokes(1), 4);
    EXPECT_EQ(card.strokes(2), 5);
    EXPECT_EQ(card.strokes(3), 12);
    EXPECT_EQ(card.strokes(4), 3);
    EXPECT_EQ(card.focusHole(), 5);
    card.typeKey('x'); // discarded
    card.typeKey('1');
    // The pending 1 is committed to hole 5 when focus moves to hole 9.
    card.focusOn(9); // leaving keeps the 1
    EXPECT_EQ(card.strokes(5), 1);
    // The 7 fills hole 9, and focus wraps to hole 1.
    card.typeKey('7'); // the last hole wraps to the first
    EXPECT_EQ(card.focusHole(), 1);
    // Backspace clears the focused hole 1, which held 4.
    card.typeKey('\b');
    EXPECT_EQ(card.strokes(1), 0);
}

// Every hole is par 4. USGA caps a handicap of 9 at double bogey (8 to 6), 10 at 7 and 40 at 10,
// and mode 100 follows the USGA table. On a nine-hole course, handicap 5 turns 9 into 7. RCGA caps
// scratch at par plus one (6 to 5) and 19 at 7, while 33 leaves an 8 alone.
TEST(ScoreCardModel, StrokeControlByMethodAndHoleCount) {
    struct Case {
        const char* name;
        int courseHoles, handicapMode, handicap, strokes, adjusted;
    } cases[] = {
        {"USGA 18, low handicap: double bogey", 18, 1, 9, 8, 6},
        {"USGA 18, handicap 10: seven", 18, 1, 10, 8, 7},
        {"USGA 18, handicap 40: ten", 18, 1, 40, 11, 10},
        {"custom uses the USGA table", 18, 100, 9, 8, 6},
        {"USGA nine-hole course, handicap 5", 9, 1, 5, 9, 7},
        {"RCGA 18, scratch: one over par", 18, 2, 0, 6, 5},
        {"RCGA 18, handicap 19", 18, 2, 19, 8, 7},
        {"RCGA 18, handicap 33", 18, 2, 33, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreCardModel card(courseOf(c.courseHoles), 1, roundWith(c.handicap), c.handicapMode);
        card.setStrokes(1, c.strokes);
        ESCClass t = card.totals();
        EXPECT_EQ(t.HoleAdjScore[1], c.adjusted);
        EXPECT_EQ(t.AdjGross[3], c.adjusted);
        EXPECT_EQ(t.Gross[3], c.strokes);
    }
}

TEST(ScoreCardModel, OkHandsBackHolesAndTotalsGrossOver255AsZero) {
    ScoreCardModel card(courseOf(18), 1, roundWith(45), 1);
    for (int h = 1; h <= 18; ++h)
        card.setStrokes(h, 15);
    ScoreEntry w;
    // ok copies the holes into the entry, with hole 18 at index 17, and fills the totals.
    card.ok(w);
    EXPECT_EQ(w.HoleScores[17], 15);
    // Eighteen holes of 15 make 270, which exceeds 255 and is stored as 0. Handicap 45 caps each
    // hole at 10, giving 180 adjusted.
    EXPECT_EQ(w.GrossScore, 0); // 270
    EXPECT_EQ(w.AdjustedScore, 180);

    ScoreCardModel colours(courseOf(18), 1, roundWith(10), 1);
    colours.setStrokes(1, 4);
    colours.setStrokes(2, 3);
    colours.setStrokes(3, 1);
    colours.setStrokes(4, 5);
    // On par 4: par is Blue, any score under par (3 or 1) is Red, over par is Black, and an
    // unplayed hole is Black too.
    EXPECT_EQ(colours.colour(1), ScoreCardModel::Colour::Blue);
    EXPECT_EQ(colours.colour(2), ScoreCardModel::Colour::Red);
    EXPECT_EQ(colours.colour(3), ScoreCardModel::Colour::Red);
    EXPECT_EQ(colours.colour(4), ScoreCardModel::Colour::Black);
    EXPECT_EQ(colours.colour(5), ScoreCardModel::Colour::Black);
}

} // namespace
} // namespace bw
