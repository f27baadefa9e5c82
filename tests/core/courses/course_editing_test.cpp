/*
 * Tests the layer between edited course fields and stored course records: copying fields into a
 * record and back, the checks and repairs made before saving, the rows of the tee grid, saving
 * through a CourseLibrary, the delete prompt, and the demo courses. Each record is first reset
 * with clearAsNewCourse and then changed through its setters. The save and demo tests open a
 * course file in a fresh temporary folder, so course numbers start at 1 there.
 */
#include "courses/course_editing.h"

#include "common/text.h"
#include "courses/demo_courses.h"
#include "courses/tee_editing.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace bw {
namespace {

CourseFields fields(const std::string& name, int holes = 18) {
    CourseFields f;
    f.CourseName = name;
    f.CourseHoles = holes;
    return f;
}

// The name is trimmed and padded to 30 characters, the state is cut to 2, the pro to 20 and the
// city to 17. Holes are copied as given, and courseFields trims the name again on the way back.
TEST(CourseFieldsTest, TextsAreCutToTheirFieldsAndTheNameTrimmed) {
    CourseRecord c;
    c.clearAsNewCourse("");
    CourseFields f = fields("   Pine Hollow  ", -9);
    f.State = "OHX";
    f.GolfPro = "Marion Feldenkrais-Whitcomb III";
    f.City = "A City Name Longer Than 17";
    applyCourseFields(c, f);
    EXPECT_EQ(c.CourseName, padRight("Pine Hollow", 30));
    EXPECT_EQ(c.State, "OH");
    EXPECT_EQ(c.GolfPro, "Marion Feldenkrais-W");
    EXPECT_EQ(c.City, "A City Name Longe");
    EXPECT_EQ(c.CourseHoles, -9);
    CourseFields back = courseFields(c);
    EXPECT_EQ(back.CourseName, "Pine Hollow");
    EXPECT_EQ(back.State, "OH");
    EXPECT_EQ(back.CourseHoles, -9);
}

// The name is checked before the tees. Only tees 1 to 5 count, so activating slot 6 still fails.
// Once the course is valid, holesLocked reports true.
TEST(ValidateCourse, RefusesABlankNameThenACourseWithoutActiveTee) {
    CourseRecord c;
    c.clearAsNewCourse("");
    Message m = validateCourse(c);
    EXPECT_EQ(m.title, "Need more info.");
    EXPECT_EQ(m.text, "Course name required!");

    c.CourseName = padRight("Alpha", 30);
    c.setTeeActive(6, 1); // slot 6 does not count
    m = validateCourse(c);
    EXPECT_EQ(m.title, "Notice");
    EXPECT_EQ(m.text, "At least one tee must be active before the course can be saved. Edit at "
                      "least one teebox and activate it.  OR click CANCEL to not save the course.");
    c.setTeeActive(4, 1);
    EXPECT_TRUE(validateCourse(c).empty());
    EXPECT_TRUE(holesLocked(c));
}

// A slope of 50 on a rated tee is raised to 113, while 51 is kept and an unrated tee is left
// alone. The masks are rebuilt from the course's first hole, with bit 1 << tee. For -9 that is
// hole 10, so par on tee 2 gives 4 and a handicap on tee 5 gives 32. For 18 it is hole 1, so tee 3
// gives 8 and no handicap gives 0.
TEST(ValidateCourse, MendsLowSlopesAndRebuildsMasksFromTheFirstHole) {
    CourseRecord c;
    c.clearAsNewCourse("");
    c.CourseName = padRight("Back Nine", 30);
    c.CourseHoles = -9;
    c.setTeeActive(1, 1);
    c.ParTeeMask = 0x7FFF;
    c.HandicapTeeMask = 0x7FFF;
    c.setRating(1, 0, 35.0f);
    c.setSlope(1, 0, 50); // rated with slope 50: becomes 113
    c.setRating(1, 1, 36.0f);
    c.setSlope(1, 1, 51); // kept
    c.setSlope(2, 0, 10); // unrated: kept
    c.setPar(2, 10, 4);   // first hole of a holes 10-18 course
    c.setPar(3, 1, 4);    // hole 1 does not count here
    c.setHoleHandicap(5, 10, 2);
    ASSERT_TRUE(validateCourse(c).empty());
    EXPECT_EQ(c.slope(1, 0), 113);
    EXPECT_EQ(c.slope(1, 1), 51);
    EXPECT_EQ(c.slope(2, 0), 10);
    EXPECT_EQ(c.ParTeeMask, 4);
    EXPECT_EQ(c.HandicapTeeMask, 32);

    c.CourseHoles = 18;
    validateCourse(c);
    EXPECT_EQ(c.ParTeeMask, 8);
    EXPECT_EQ(c.HandicapTeeMask, 0);
}

// Rows cover tees 1 to 5. Blue and White are active, so they come first, sorted by text, followed
// by the inactive tees by their text. Ratings show one decimal, so 70.25 gives 70.3. The ladies'
// slope, never set here, shows 113.
TEST(TeeGrid, ActiveTeesFirstThenByTeeText) {
    CourseRecord c;
    c.clearAsNewCourse("");
    c.setTeeActive(2, 1);
    c.setTeeName(2, "White");
    c.setTeeAbbrev(2, "W");
    c.setRating(2, 0, 70.25f);
    c.setSlope(2, 0, 124);
    c.setTeeActive(4, 1);
    c.setTeeName(4, "Blue");
    c.setTeeAbbrev(4, "B");
    c.setTeeName(1, "Red");
    c.setTeeAbbrev(1, "R");
    auto rows = teeGridRows(c);
    ASSERT_EQ(rows.size(), 5u);
    std::vector<int> order;
    for (const auto& r : rows)
        order.push_back(r.tee);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 5, 1})); // "NoName -  " sorts before "Red - R"
    EXPECT_EQ(rows[1].teeText, "White - W");
    EXPECT_EQ(rows[1].activeText, "Yes");
    EXPECT_EQ(rows[1].menRating, "70.3");
    EXPECT_EQ(rows[1].menSlope, "124");
    EXPECT_EQ(rows[1].ladiesSlope, "113");
    EXPECT_EQ(rows[1].editCaption, "Edit White tee");
    EXPECT_EQ(rows[4].activeText, "No");
}

class SaveCourseTest : public ::testing::Test {
  protected:
    test::TempFolder dir;
    CourseLibrary lib{dir.path()};
    void SetUp() override { ASSERT_TRUE(lib.OpenCourseFile()); }
};

// Number 0 adds a course, and the result's number tells where it went, or 0 when the save is
// refused and nothing is written. Editing keeps the count, and an unknown number returns 0. The
// deleted course 2 keeps its number, so the next course added gets 3.
TEST_F(SaveCourseTest, AddAppendsEditWritesInPlaceRefusalWritesNothing) {
    lib.ClearCourse();
    CourseSaveResult r = saveCourse(lib, 0, fields("Alpha"));
    EXPECT_EQ(r.number, 0);
    EXPECT_EQ(r.message.text.substr(0, 30), "At least one tee must be activ");
    EXPECT_EQ(lib.courseCount(), 0);

    lib.current().setTeeActive(1, 1);
    r = saveCourse(lib, 0, fields("  Alpha "));
    ASSERT_EQ(r.number, 1);
    EXPECT_TRUE(r.message.empty());
    // After ClearCourse no tee is active, as the first refused save shows, so each new course
    // activates a tee again.
    lib.ClearCourse();
    lib.current().setTeeActive(2, 1);
    ASSERT_EQ(saveCourse(lib, 0, fields("Bravo", 9)).number, 2);
    ASSERT_TRUE(lib.deleteCourse(2));

    lib.LoadCourse(1, 1);
    r = saveCourse(lib, 1, fields("Alpha Renamed"));
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(lib.courseCount(), 2);
    EXPECT_EQ(trim(lib.peekCourse(1).CourseName), "Alpha Renamed");
    EXPECT_EQ(saveCourse(lib, 7, fields("Nowhere")).number, 0); // no such course to edit

    lib.ClearCourse();
    lib.current().setTeeActive(1, 1);
    EXPECT_EQ(saveCourse(lib, 0, fields("Charlie")).number, 3); // after the deleted one
}

// The prompt trims the name's trailing spaces. An answer passes when its first character is Y in
// either case, so a leading space makes it fail.
TEST(DeleteCourse, PromptAndAnswer) {
    EXPECT_EQ(deleteCoursePrompt("Heron Creek   "),
              "Type 'YES' if you want to\ndelete course: Heron Creek");
    EXPECT_TRUE(answerIsYes("YES"));
    EXPECT_TRUE(answerIsYes("yup"));
    EXPECT_FALSE(answerIsYes("NO"));
    EXPECT_FALSE(answerIsYes(""));
    EXPECT_FALSE(answerIsYes(" yes"));
}

TEST(DemoCourses, AddsConsistentCoursesAndTheirIndexes) {
    test::TempFolder dir;
    CourseLibrary lib(dir.path());
    ASSERT_TRUE(lib.OpenCourseFile());
    ASSERT_EQ(addDemoCourses(lib), 5);
    EXPECT_EQ(lib.LoadCourseList(0), 5);
    EXPECT_EQ(lib.LoadCourseList(18), 3);
    EXPECT_EQ(lib.LoadCourseList(9), 2);
    for (int n = 1; n <= 5; ++n) {
        const CourseRecord& c = lib.peekCourse(n);
        // -9 marks a course played on holes 10 to 18, 9 one played on holes 1 to 9, and 18 the
        // full round.
        int first = c.CourseHoles == -9 ? 10 : 1;
        int last = c.CourseHoles == 9 ? 9 : 18;
        int active = 0;
        for (int t = 1; t <= 5; ++t) {
            if (!c.teeActive(t)) continue;
            ++active;
            EXPECT_NE(c.ParTeeMask & (1 << t), 0);
            EXPECT_EQ(c.yardTotal(t), c.yardOut(t) + c.yardIn(t));
            EXPECT_EQ(c.parTotal(t), c.parOut(t) + c.parIn(t));
            int yards = 0;
            std::set<int> byOrder;
            for (int h = first; h <= last; ++h)
                yards += c.yardage(t, h);
            EXPECT_EQ(c.yardTotal(t), yards);
            // Stroke order k names the hole whose handicap is the k-th smallest.
            for (int k = 1; k <= last - first + 1; ++k) {
                int hole = c.strokeOrder(t, k);
                byOrder.insert(hole);
                if (k > 1) {
                    int prevHole = c.strokeOrder(t, k - 1);
                    EXPECT_LT(c.holeHandicap(t, prevHole), c.holeHandicap(t, hole));
                }
            }
            // Having as many distinct holes as stroke orders means no hole is named twice.
            EXPECT_EQ(byOrder.size(), static_cast<size_t>(last - first + 1));
            float rating = c.rating(t, 0);
            // Only rating index 0 is checked, against 18 holes, or 9 for both nine-hole kinds.
            EXPECT_TRUE(ratingProblem(rating, c.CourseHoles == 18 ? 18 : 9, 0).empty());
        }
        EXPECT_GE(active, 3);
        EXPECT_LE(active, 5);
    }
}

} // namespace
} // namespace bw
