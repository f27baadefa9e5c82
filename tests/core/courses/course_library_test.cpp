/*
 * Tests CourseLibrary, which keeps a folder's courses in BWcrs.dat plus three index files, loads
 * one course with a selected tee as the current course, and answers rating and slope lookups
 * through a cache. The fixture opens, and so creates, the course file in a fresh temporary folder
 * before each test, so every test starts with no courses. Courses are numbered from 1 in the order
 * they are appended. Deleting keeps the record, and numbers without a record give a pseudo course.
 * The last suite checks a save that fails part way through its index files.
 */
#include "courses/course_library.h"

#include "common/text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace bw {
namespace {

// Only tee 1 is active, with rating and slope set for sex index 0 and 1, so ratingSlope has known
// values to return.
CourseRecord makeCourse(const std::string& name, int holes) {
    CourseRecord c;
    c.clearAsNewCourse("");
    c.CourseName = padRight(name, 30);
    c.CourseHoles = static_cast<int16_t>(holes);
    c.setTeeActive(1, 1);
    c.setTeeName(1, "White");
    c.setTeeAbbrev(1, "W");
    c.setRating(1, 0, 70.5f);
    c.setSlope(1, 0, 124);
    c.setRating(1, 1, 75.0f);
    c.setSlope(1, 1, 131);
    return c;
}

class CourseLibraryTest : public ::testing::Test {
  protected:
    test::TempFolder dir;
    CourseLibrary lib{dir.path()};

    void SetUp() override { ASSERT_TRUE(lib.OpenCourseFile()); }
};

// Index files are named by hole count, with 0 standing for all courses. The first course appended
// gets number 1.
TEST_F(CourseLibraryTest, CreatesTheCourseFileUnderItsName) {
    EXPECT_EQ(lib.courseFilePath(), dir.path() + "BWcrs.dat");
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "BWcrs.dat"));
    EXPECT_EQ(lib.courseCount(), 0);
    EXPECT_EQ(lib.indexFilePath(18), dir.path() + "18CRSBW.INX");
    EXPECT_EQ(lib.indexFilePath(9), dir.path() + "9CRSBW.INX");
    EXPECT_EQ(lib.indexFilePath(0), dir.path() + "ALLCRSBW.INX");
    EXPECT_EQ(lib.appendCourse(makeCourse("Alpha", 18)), 1);
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "BWcrs.dat"), 3226u);
}

struct PseudoCase {
    int course, tee;
    const char* name;
    int holes;
};

class LoadPseudoCourse : public CourseLibraryTest,
                         public ::testing::WithParamInterface<PseudoCase> {};

// Number 0 or -1 gives the away course, with 18 and 9 holes, and any other number without a record
// gives the invalid course. Either way the selection falls back to course 0, tee 1. Only tee 1 is
// active, with rating 0 and slope 113.
TEST_P(LoadPseudoCourse, NumbersOutsideTheFileGiveThePseudoCourse) {
    const PseudoCase& p = GetParam();
    lib.appendCourse(makeCourse("Alpha", 18));
    lib.LoadCourse(p.course, p.tee);
    const CourseRecord& c = lib.current();
    EXPECT_EQ(trim(c.CourseName), p.name);
    EXPECT_EQ(c.CourseHoles, p.holes);
    EXPECT_EQ(c.CourseStatus, 9);
    EXPECT_EQ(lib.selection().Course, 0);
    EXPECT_EQ(lib.selection().Tee, 1);
    EXPECT_EQ(c.TeeActive[0], 255);
    EXPECT_EQ(c.teeName(1), "R\\S    ");
    EXPECT_EQ(c.teeAbbrev(1), "\\");
    EXPECT_EQ(c.rating(1, 0), 0.0f);
    EXPECT_EQ(c.slope(1, 0), 113);
    for (int t = 2; t <= 6; ++t)
        EXPECT_FALSE(c.teeActive(t));
}

INSTANTIATE_TEST_SUITE_P(Numbers, LoadPseudoCourse,
                         ::testing::Values(PseudoCase{0, 3, "(Away course)", 18},
                                           PseudoCase{-1, 2, "(Away course)", 9},
                                           PseudoCase{2, 1, "**Invalid Course**", 18},
                                           PseudoCase{9999, 1, "**Invalid Course**", 18},
                                           PseudoCase{-5, 1, "**Invalid Course**", 18}));

// The course stays selected and only the tee is reset. 5 is the highest tee kept.
TEST_F(CourseLibraryTest, TeeNumbersOutsideOneToFiveBecomeOne) {
    lib.appendCourse(makeCourse("Alpha", 18));
    for (int tee : {6, 0, -3, 32767}) {
        lib.LoadCourse(1, tee);
        EXPECT_EQ(lib.selection().Tee, 1) << tee;
        EXPECT_EQ(lib.selection().Course, 1);
        EXPECT_EQ(trim(lib.current().CourseName), "Alpha");
    }
    lib.LoadCourse(1, 5);
    EXPECT_EQ(lib.selection().Tee, 5);
}

// Deleting keeps the record and the count and sets the status to 0. liveCourses leaves the deleted
// course out. Deleting number 0, or one past the last course, is refused.
TEST_F(CourseLibraryTest, DeletedCourseKeepsItsNumberAndStillLoads) {
    ASSERT_EQ(lib.appendCourse(makeCourse("Alpha", 18)), 1);
    ASSERT_EQ(lib.appendCourse(makeCourse("Bravo", 9)), 2);
    ASSERT_TRUE(lib.deleteCourse(2));
    EXPECT_EQ(lib.courseCount(), 2);
    lib.LoadCourse(2, 1);
    EXPECT_EQ(trim(lib.current().CourseName), "Bravo");
    EXPECT_EQ(lib.current().CourseStatus, 0);
    EXPECT_EQ(lib.selection().Course, 2);
    // The next course goes after the last record, never into the deleted slot.
    EXPECT_EQ(lib.appendCourse(makeCourse("Charlie", 18)), 3);
    ASSERT_EQ(lib.liveCourses().size(), 2u);
    EXPECT_EQ(lib.liveCourses()[1].name, "Charlie");
    EXPECT_FALSE(lib.deleteCourse(4));
    EXPECT_FALSE(lib.deleteCourse(0));
}

// Number count + 1 appends, as the count of 2 afterwards shows. 0 and anything further are
// refused.
TEST_F(CourseLibraryTest, WritesOnlyExistingNumbersOrTheNextOne) {
    lib.appendCourse(makeCourse("Alpha", 18));
    EXPECT_FALSE(lib.writeCourse(0, makeCourse("X", 18)));
    EXPECT_FALSE(lib.writeCourse(3, makeCourse("X", 18)));
    EXPECT_TRUE(lib.writeCourse(2, makeCourse("Bravo", 18)));
    EXPECT_EQ(lib.courseCount(), 2);
}

// Both an overwritten course and one appended after earlier reads are answered with their new
// values, while untouched entries keep theirs.
TEST_F(CourseLibraryTest, RatingSlopeFollowsWritesThroughTheCache) {
    lib.appendCourse(makeCourse("Alpha", 18));
    EXPECT_FLOAT_EQ(lib.ratingSlope(1, 1, 0).rating, 70.5f);
    EXPECT_EQ(lib.ratingSlope(1, 1, 1).slope, 131);

    CourseRecord changed = lib.peekCourse(1);
    changed.setRating(1, 1, 73.1f);
    changed.setSlope(1, 1, 128);
    changed.setRating(2, 0, 68.0f);
    changed.setSlope(2, 0, 117);
    ASSERT_TRUE(lib.writeCourse(1, changed));
    EXPECT_FLOAT_EQ(lib.ratingSlope(1, 1, 1).rating, 73.1f);
    EXPECT_EQ(lib.ratingSlope(1, 1, 1).slope, 128);
    EXPECT_EQ(lib.ratingSlope(1, 2, 0).slope, 117);
    EXPECT_FLOAT_EQ(lib.ratingSlope(1, 1, 0).rating, 70.5f);

    // A course appended after the cache was filled is served too.
    CourseRecord other = makeCourse("Bravo", 18);
    other.setSlope(1, 0, 140);
    ASSERT_EQ(lib.appendCourse(other), 2);
    EXPECT_EQ(lib.ratingSlope(2, 1, 0).slope, 140);

    // A second library on the same file reads what was written.
    CourseLibrary fresh(dir.path());
    ASSERT_TRUE(fresh.OpenCourseFile());
    EXPECT_EQ(fresh.ratingSlope(1, 1, 1).slope, 128);
}

// A tee outside 1 to 5 reads as tee 1, as in LoadCourse. Sex index 2, or a course without a
// record, gives rating 0 and slope 113.
TEST_F(CourseLibraryTest, RatingSlopeOfOddNumbers) {
    lib.appendCourse(makeCourse("Alpha", 18));
    struct Case {
        int course, tee, sex;
        float rating;
        int slope;
    };
    for (Case c : {Case{1, 9, 0, 70.5f, 124}, Case{1, 0, 1, 75.0f, 131}, Case{1, 1, 2, 0, 113},
                   Case{0, 1, 0, 0, 113}, Case{-1, 1, 1, 0, 113}, Case{77, 1, 0, 0, 113}}) {
        RatingSlope rs = lib.ratingSlope(c.course, c.tee, c.sex);
        EXPECT_FLOAT_EQ(rs.rating, c.rating) << c.course << "/" << c.tee << "/" << c.sex;
        EXPECT_EQ(rs.slope, c.slope) << c.course << "/" << c.tee << "/" << c.sex;
    }
    EXPECT_EQ(trim(lib.peekCourse(-1).CourseName), "(Away course)");
    EXPECT_EQ(lib.peekCourse(-1).CourseHoles, 9);
    EXPECT_EQ(trim(lib.peekCourse(50).CourseName), "**Invalid Course**");
}

// Opening fails in a missing folder. Loading then gives the invalid course and appending returns
// 0. The list load reports 0, yet the list still holds one entry.
TEST(CourseLibraryClosed, EveryNumberIsThePseudoCourseWhenNoFileIsOpen) {
    CourseLibrary lib("/nonexistent-folder/");
    EXPECT_FALSE(lib.OpenCourseFile());
    lib.LoadCourse(3, 2);
    EXPECT_EQ(trim(lib.current().CourseName), "**Invalid Course**");
    EXPECT_EQ(lib.appendCourse(CourseRecord{}), 0);
    EXPECT_EQ(lib.LoadCourseList(18), 0);
    EXPECT_EQ(lib.courseList().size(), 1u);
}

// A course is saved with the index files that list it: when the last index file
// cannot be replaced (a folder stands in its place), the course file and the other
// index files are as before: an added course is cut off again, an edited one
// gets its old record back.
struct SaveCase {
    const char* name;
    int number; // 0: a new course
};

class CourseSaveTogether : public ::testing::TestWithParam<SaveCase> {
  protected:
    test::TempFolder dir{"course-save"};
    CourseLibrary lib{dir.path()};
    void SetUp() override {
        ASSERT_TRUE(lib.OpenCourseFile());
        ASSERT_TRUE(lib.writeCourseAndIndexes(1, makeCourse("Alpha", 18)));
        ASSERT_TRUE(lib.writeCourseAndIndexes(2, makeCourse("Brook", 9)));
    }
    // Snapshots the course file and the 9- and 18-hole index files, which the failed save must
    // leave exactly as they were.
    std::vector<std::optional<std::string>> files() const {
        return {readWholeFile(lib.courseFilePath()), readWholeFile(lib.indexFilePath(9)),
                readWholeFile(lib.indexFilePath(18))};
    }
};

TEST_P(CourseSaveTogether, AFailedIndexLeavesTheCourseFileAsBefore) {
    const auto before = files();
    // The all-courses index is removed and a folder of the same name put in its place, so writing
    // that index fails. Number 3 is one past the last course, so it adds.
    ASSERT_EQ(std::filesystem::remove(lib.indexFilePath(0)), true);
    std::filesystem::create_directory(lib.indexFilePath(0));
    const int number = GetParam().number == 0 ? 3 : GetParam().number;
    EXPECT_FALSE(lib.writeCourseAndIndexes(number, makeCourse("Aaron Hill", 9)));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(lib.courseCount(), 2);
    EXPECT_EQ(trim(lib.peekCourse(1).CourseName), "Alpha") << "the cache forgets the change";
    EXPECT_TRUE(listFiles(dir.path(), "*~").empty());

    std::filesystem::remove(lib.indexFilePath(0));
    EXPECT_TRUE(lib.writeCourseAndIndexes(number, makeCourse("Aaron Hill", 9)));
    // Either way there are two nine-hole courses: Brook with the added course, or Brook with
    // course 1 rewritten as nine holes.
    EXPECT_EQ(lib.LoadCourseList(9), 2);
}

// The third argument names each instance after its case, Added or Edited.
INSTANTIATE_TEST_SUITE_P(Cases, CourseSaveTogether,
                         ::testing::Values(SaveCase{"Added", 0}, SaveCase{"Edited", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
