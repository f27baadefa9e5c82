/*
 * Tests the checks and storage for one tee being edited. checkTee validates a TeeEdit in hole mode
 * "18", "9F" or "9B" and returns the first problem with its message, and it changes the edit as it
 * goes: it copies ratings between sexes, resets a bad slope to 113 and moves back-nine holes into
 * slots 1 to 9. Because of this, a second call sees the changed values. computeStrokeOrder ranks
 * holes by handicap, saveTee writes an edit into a CourseRecord along with its totals, and
 * loadTeeEdit reads one back.
 */
#include "courses/tee_editing.h"

#include "common/text.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Rates the tee for men only, so the ladies' fields keep TeeEdit defaults. The default 70.1 lies
// inside the 18-hole range of 45 to 90.
TeeEdit ratedTee(float men = 70.1f, int menSlope = 125) {
    TeeEdit e;
    e.name = "White";
    e.abbrev = "W";
    e.menRating = men;
    e.menSlope = menSlope;
    return e;
}

// An inactive tee is returned as Ok without validation, so its duplicate handicaps pass and no
// stroke order is computed.
TEST(CheckTee, InactiveTeePassesUntouched) {
    TeeEdit e;
    e.active = false;
    e.handicap[0] = 7;
    e.handicap[1] = 7;
    EXPECT_EQ(checkTee(e, "18").kind, TeeCheck::Ok);
    EXPECT_EQ(e.strokeOrder[0], 0);
}

TEST(CheckTee, NameAndAbbreviationAreRequired) {
    // Text that is empty, a single space or only spaces all count as missing.
    for (auto [name, abbrev] : {std::pair{"", "W"}, std::pair{"White", " "}, std::pair{"  ", ""}}) {
        TeeEdit e = ratedTee();
        e.name = name;
        e.abbrev = abbrev;
        TeeCheck r = checkTee(e, "18");
        EXPECT_EQ(r.kind, TeeCheck::NameRequired);
        EXPECT_EQ(r.message.title, "Enter a tee name.");
        EXPECT_EQ(r.message.text, "Tee name and abreviation are required.");
    }
}

// When only one sex has a rating, checkTee copies that rating and its slope to the other sex.
TEST(CheckTee, OneRatedSexLendsItsRatingToTheOther) {
    TeeEdit e = ratedTee(70.1f, 125);
    ASSERT_EQ(checkTee(e, "18").kind, TeeCheck::Ok);
    EXPECT_FLOAT_EQ(e.ladiesRating, 70.1f);
    EXPECT_EQ(e.ladiesSlope, 125);

    TeeEdit l = ratedTee(0, 113);
    l.ladiesRating = 73.4f;
    l.ladiesSlope = 130;
    ASSERT_EQ(checkTee(l, "18").kind, TeeCheck::Ok);
    EXPECT_FLOAT_EQ(l.menRating, 73.4f);
    EXPECT_EQ(l.menSlope, 130);
}

// 72.0 is outside the nine-hole range of 25 to 45, so the men's rating is reported first (sex 0).
TEST(CheckTee, UnusualRatingAsksAndCanBeKept) {
    TeeEdit e = ratedTee(72.0f, 125);
    TeeCheck r = checkTee(e, "9F");
    ASSERT_EQ(r.kind, TeeCheck::RatingUnusual);
    EXPECT_EQ(r.sex, 0);
    EXPECT_EQ(r.message.title, "Need a correct rating");
    EXPECT_EQ(r.message.text, "9 hole Rating is usually between 25 and 45\nIf men do not have a "
                              "rating for this tee, enter the ladies' rating.\n\nIf your course "
                              "is not rated enter par.");
    // Keeping the men's rating lets the check move on to the ladies' rating, which was copied from
    // the men's 72.0 and fails the same way. Keeping both returns Ok and leaves the rating as
    // entered.
    TeeCheckOptions keep;
    keep.keepMenRating = true;
    r = checkTee(e, "9F", keep);
    ASSERT_EQ(r.kind, TeeCheck::RatingUnusual); // the copied ladies' rating fails too
    EXPECT_EQ(r.sex, 1);
    keep.keepLadiesRating = true;
    EXPECT_EQ(checkTee(e, "9F", keep).kind, TeeCheck::Ok);
    EXPECT_FLOAT_EQ(e.menRating, 72.0f);
}

// Both ends are inclusive: 45 to 90 at 18 holes and 25 to 45 at 9. Any other hole count, such as
// 27, accepts every rating, including 0.
TEST(RatingAndSlopeTests, RangesIncludeTheirEnds) {
    struct Case {
        float rating;
        int holes;
        bool ok;
    };
    for (Case c : {Case{45.0f, 18, true}, Case{90.0f, 18, true}, Case{44.9f, 18, false},
                   Case{90.1f, 18, false}, Case{40.0f, 18, false}, Case{40.0f, 9, true},
                   Case{25.0f, 9, true}, Case{45.0f, 9, true}, Case{45.1f, 9, false},
                   Case{0.0f, 9, false}, Case{0.0f, 27, true}})
        EXPECT_EQ(ratingProblem(c.rating, c.holes, 0).empty(), c.ok) << c.rating << "/" << c.holes;
    // For sex 1 the message names the ladies and suggests the men's rating instead.
    EXPECT_EQ(ratingProblem(10, 18, 1),
              "18 hole Rating is usually between 45 and 90\nIf ladies do not have a rating for "
              "this tee, enter the men's rating.\n\nIf your course is not rated enter par.");
    // Slopes from 55 to 199 pass.
    for (auto [slope, ok] : {std::pair{0, false}, std::pair{54, false}, std::pair{55, true},
                             std::pair{199, true}, std::pair{200, false}})
        EXPECT_EQ(slopeProblem(slope).empty(), ok) << slope;
    EXPECT_EQ(slopeProblem(54),
              "Slope must be between 55 and 199\nIf your course is not sloped type in 113.");
}

// The men's 125 passes and the ladies' 40 fails, so sex 1 is reported, that slope alone is
// overwritten with 113, and a second check passes.
TEST(CheckTee, FailingSlopeBecomes113AndStops) {
    TeeEdit e = ratedTee(70.1f, 125);
    e.ladiesRating = 74.0f;
    e.ladiesSlope = 40;
    TeeCheck r = checkTee(e, "18");
    ASSERT_EQ(r.kind, TeeCheck::SlopeInvalid);
    EXPECT_EQ(r.sex, 1);
    EXPECT_EQ(r.message.title, "Need a correct slope");
    EXPECT_EQ(e.ladiesSlope, 113);
    EXPECT_EQ(e.menSlope, 125);
    EXPECT_EQ(checkTee(e, "18").kind, TeeCheck::Ok);
}

// Values must be distinct and between 1 and 18 even in nine-hole modes. The reported hole is
// 1-based and is the later duplicate, the zero, or the out-of-range entry. A zero on the first
// hole of the mode (hole 1, or hole 10 for "9B") skips the whole check.
TEST(CheckTee, HoleHandicapsMustBeDistinctOneToEighteen) {
    struct Case {
        const char* what;
        const char* mode;
        std::array<int, 18> handicap;
        int badHole;
    };
    const Case cases[] = {
        {"duplicate 7 names the second hole",
         "18",
         {7, 1, 2, 3, 7, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         5},
        {"zero on a later hole",
         "18",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0},
         18},
        {"above 18", "18", {1, 19, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 2},
        {"first hole blank skips the check", "18", {0, 5, 5}, 0},
        {"front nine only checks holes 1-9", "9F", {1, 3, 5, 7, 9, 11, 13, 15, 17, 0, 0, 0}, 0},
        {"back nine checks holes 10-18",
         "9B",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 6, 8, 10, 12, 14, 14, 18},
         17},
        {"back nine blank on hole 10 skips", "9B", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        // Ratings are picked to pass each mode's range (70.1 for 18 holes, 35.0 for nine) so only
        // the handicap check can fail.
        TeeEdit e = ratedTee(c.mode == std::string("18") ? 70.1f : 35.0f, 125);
        e.handicap = c.handicap;
        TeeCheck r = checkTee(e, c.mode);
        if (c.badHole == 0) {
            EXPECT_EQ(r.kind, TeeCheck::Ok) << c.what;
            continue;
        }
        ASSERT_EQ(r.kind, TeeCheck::HandicapInvalid) << c.what;
        EXPECT_EQ(r.hole, c.badHole) << c.what;
        EXPECT_EQ(r.message.title, "You have entered an incorrect value.");
        EXPECT_EQ(r.message.text,
                  "Handicap Holes must be entered. Handicap hole numbers are between 1 and 18.  "
                  "Each hole must have a different number.  Handicap hole #" +
                      std::to_string(c.badHole) + " is a repeat number or zero.")
            << c.what;
    }
}

// Entry k is the hole holding the (k+1)-th lowest handicap. In the first case handicap 1 sits on
// hole 5 and 2 on hole 13, giving 5, 13. Blank handicaps (0) rank first and ties go to the lower
// hole, so {0,5,0,2,2} gives holes 1, 3, 6..18, then 4, 5, then 2. Nine-hole modes fill nine
// entries, and "9B" gives hole numbers 10..18.
TEST(StrokeOrder, HolesSortedByHandicap) {
    struct Case {
        const char* what;
        const char* mode;
        std::array<int, 18> handicap;
        std::array<int, 18> order;
    };
    const Case cases[] = {
        {"any order",
         "18",
         {7, 3, 15, 11, 1, 17, 13, 5, 9, 10, 4, 16, 2, 14, 6, 18, 8, 12},
         {5, 13, 2, 11, 8, 15, 1, 17, 9, 10, 4, 18, 7, 14, 3, 12, 6, 16}},
        {"all blank gives hole order",
         "18",
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"front nine odd handicaps",
         "9F",
         {5, 3, 17, 1, 11, 7, 15, 9, 13},
         {4, 2, 1, 6, 8, 5, 9, 7, 3}},
        {"back nine",
         "9B",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 2, 18, 12, 4, 14, 16, 8, 10},
         {11, 14, 10, 17, 18, 13, 15, 16, 12}},
        {"blank holes first, ties to the lower hole",
         "18",
         {0, 5, 0, 2, 2},
         {1, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 4, 5, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeStrokeOrder(c.handicap, c.mode), c.order) << c.what;
}

TEST(CheckTee, BackNineTeeKeepsItsHolesInSlotsOneToNine) {
    TeeEdit e = ratedTee(35.2f, 121);
    // Fills only holes 10..18, the indexes 9..17, as a back-nine tee would.
    for (int i = 9; i < 18; ++i) {
        e.yardage[static_cast<size_t>(i)] = 300 + i;
        e.par[static_cast<size_t>(i)] = 3 + i % 3;
    }
    e.handicap = {0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 2, 18, 12, 4, 14, 16, 8, 10};
    // The check copies holes 10..18 into slots 1..9 and keeps the originals. Stroke order is then
    // numbered by slot, not by hole: handicap 2 on hole 11 becomes slot 2.
    ASSERT_EQ(checkTee(e, "9B").kind, TeeCheck::Ok);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(e.yardage[i], e.yardage[i + 9]);
        EXPECT_EQ(e.par[i], e.par[i + 9]);
        EXPECT_EQ(e.handicap[i], e.handicap[i + 9]);
    }
    EXPECT_EQ(e.strokeOrder, (std::array<int, 18>{2, 5, 1, 8, 9, 4, 6, 7, 3}));

    CourseRecord c;
    c.clearAsNewCourse("");
    // Saving this back-nine tee into tee 2 must count its nine holes once. The copies in slots
    // 1..9 are not added again.
    saveTee(c, 2, e, "9B");
    int back = 0;
    for (int i = 9; i < 18; ++i)
        back += e.yardage[static_cast<size_t>(i)];
    // Totals count the tee's own nine once.
    EXPECT_EQ(c.yardOut(2), 0);
    EXPECT_EQ(c.yardIn(2), back);
    EXPECT_EQ(c.yardTotal(2), back);
    // Slot 1 now holds hole 10, whose yardage is 300 + 9.
    EXPECT_EQ(c.strokeOrder(2, 1), 2);
    EXPECT_EQ(c.yardage(2, 1), 309);
}

// Tee 3 is saved in "18" mode with men's and ladies' values and yardages of 350 to 367.
TEST(SaveTee, StoresTheBoxesAndNamesABlankTee) {
    CourseRecord c;
    c.clearAsNewCourse("");
    TeeEdit e = ratedTee(70.1f, 125);
    e.abbrev = "w";
    e.ladiesRating = 75.3f;
    e.ladiesSlope = 130;
    for (size_t i = 0; i < 18; ++i) {
        e.yardage[i] = 350 + static_cast<int>(i);
        e.par[i] = 4;
    }
    e.strokeOrder[0] = 7;
    // saveTee stores the name padded to 7 characters and the abbreviation in upper case. It copies
    // strokeOrder as given rather than recomputing it.
    saveTee(c, 3, e, "18");
    EXPECT_TRUE(c.teeActive(3));
    EXPECT_EQ(c.TeeActive[2], 1);
    EXPECT_EQ(c.teeName(3), "White  ");
    EXPECT_EQ(c.teeAbbrev(3), "W");
    EXPECT_FLOAT_EQ(c.rating(3, 1), 75.3f);
    EXPECT_EQ(c.slope(3, 1), 130);
    EXPECT_EQ(c.yardage(3, 18), 367);
    EXPECT_EQ(c.strokeOrder(3, 1), 7);
    // Out is 350..358 (9*350 + 36), in is 359..367 (9*359 + 36), and the total is 18*350 + 153,
    // since 0 + 1 + ... + 17 = 153.
    EXPECT_EQ(c.yardOut(3), 9 * 350 + 36);
    EXPECT_EQ(c.yardIn(3), 9 * 359 + 36);
    EXPECT_EQ(c.yardTotal(3), 18 * 350 + 153);
    EXPECT_EQ(c.parOut(3), 36);
    EXPECT_EQ(c.parTotal(3), 72);

    // Saving an inactive tee clears its active flag and resets the name to "NoName ". The
    // abbreviation passed in is not kept, and "N" is stored instead.
    TeeEdit blank;
    blank.active = false;
    blank.abbrev = "Q";
    saveTee(c, 3, blank, "18");
    EXPECT_FALSE(c.teeActive(3));
    EXPECT_EQ(c.teeName(3), "NoName ");
    EXPECT_EQ(c.teeAbbrev(3), "N");
}

TEST(TeeEditor, LoadsTheStoredTeeTicked) {
    CourseRecord c;
    c.clearAsNewCourse("");
    c.setTeeName(2, "Blue");
    c.setTeeAbbrev(2, "b");
    c.setRating(2, 0, 72.5f);
    c.setPar(2, 18, 5);
    c.setStrokeOrder(2, 4, 11);
    // Tee 2 was never marked active in the record, yet it loads active.
    TeeEdit e = loadTeeEdit(c, 2);
    EXPECT_TRUE(e.active);
    // The name comes back without its padding, and nameOnEntry holds it for a later rename
    // question. The abbreviation is upper-cased.
    EXPECT_EQ(e.name, "Blue");
    EXPECT_EQ(e.nameOnEntry, "Blue");
    EXPECT_EQ(e.abbrev, "B");
    EXPECT_FLOAT_EQ(e.menRating, 72.5f);
    EXPECT_EQ(e.ladiesSlope, 113);
    // Edit arrays are 0-based: par[17] is hole 18 and strokeOrder[3] is position 4.
    EXPECT_EQ(e.par[17], 5);
    EXPECT_EQ(e.strokeOrder[3], 11);
    EXPECT_EQ(teeHolesMode(18), "18");
    EXPECT_EQ(teeHolesMode(9), "9F");
    EXPECT_EQ(teeHolesMode(-9), "9B");
}

TEST(TeeEditor, RenamingAsksUnlessTheTeeIsUnnamed) {
    // No question is asked when the old name is "NoName", or when the names match after ignoring
    // case and surrounding spaces.
    EXPECT_EQ(teeRenameQuestion("White", "Silver"),
              "Type YES if you want to change the name of this tee from White to Silver.");
    EXPECT_EQ(teeRenameQuestion("NoName", "Silver"), "");
    EXPECT_EQ(teeRenameQuestion("White", " white "), "");

    TeeEdit e;
    e.name = "Championship";
    // completeTeeName cuts the name to 7 characters and fills a blank abbreviation with its first
    // letter. An abbreviation already set is kept.
    completeTeeName(e);
    EXPECT_EQ(e.name, "Champio");
    EXPECT_EQ(e.abbrev, "C");
    e.abbrev = "K";
    completeTeeName(e);
    EXPECT_EQ(e.abbrev, "K");
}

} // namespace
} // namespace bw
