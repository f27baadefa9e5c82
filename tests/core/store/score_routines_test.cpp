// The plausibility test, the default round handicap and the course-and-tee label.
#include "store_fixture.h"

#include "common/text.h"

namespace bw::test {
namespace {

struct UnusualCase {
    int score;
    float handicap, rating;
    int holes;
    bool unusual;
};

TEST(ScoreLooksUnusual, Bounds) {
    const UnusualCase cases[] = {
        // 18 holes, rating 72, handicap 20: f = 1.5, 77 .. 122 pass.
        {77, 20, 72, 18, false},
        {122, 20, 72, 18, false},
        {76, 20, 72, 18, true},
        {123, 20, 72, 18, true},
        // 9 holes, rating 36, handicap 10: low 39.75 -> 40, high 58.5 -> 58 (half to even).
        {40, 10, 36, 9, false},
        {39, 10, 36, 9, true},
        {58, 10, 36, 9, false},
        {59, 10, 36, 9, true},
        // A plus handicap widens the range by its size as well.
        {55, -4, 70, 18, false},
        {54, -4, 70, 18, true},
        {88, -4, 70, 18, false},
        {89, -4, 70, 18, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreLooksUnusual(c.score, c.handicap, c.rating, c.holes), c.unusual)
            << c.score << " hcp " << c.handicap << " rating " << c.rating << " holes " << c.holes;
}

class RoundHandicap : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        store->CurrentHeader.HandicapMode = 1;
        CourseRecord& c = courses->current();
        c.CourseHoles = 18;
        c.setSlope(1, 0, 113);
        c.setSlope(1, 1, 125);
        courses->selection().Course = 1; // as if course 1 were loaded
        courses->selection().Tee = 1;
        store->CurrentGolfer = GolferRecord{};
    }
    std::string text(int slope, float* out = nullptr) {
        float h = -99;
        std::string t = store->RoundHandicapText(h, slope);
        if (out) *out = h;
        return t;
    }
};

TEST_F(RoundHandicap, IndexTimesTypedSlope) {
    store->CurrentGolfer.Index = 12.4f;
    store->CurrentGolfer.IndexScreen = " 12.4";
    float h;
    EXPECT_EQ(text(130, &h), "14"); // 12.4 * 130 / 113 = 14.27
    EXPECT_EQ(h, 14);
}

TEST_F(RoundHandicap, NoIndexUsesTheMaximumOfTheCourse) {
    store->CurrentGolfer.IndexScreen = "     ";
    EXPECT_EQ(text(0), "36"); // man, 18-hole course of slope 113
    store->CurrentGolfer.Sex = 1;
    EXPECT_EQ(text(113), "40");
    courses->current().CourseHoles = 9;
    store->CurrentGolfer.Sex = 0;
    EXPECT_EQ(text(113), "18");
}

TEST_F(RoundHandicap, AwayCourseTakesTheRostersHoleCount) {
    // LoadCourse gives the away course as an 18-hole pseudo-course; on a nine-hole
    // roster its rounds are nine holes all the same.
    courses->LoadCourse(0, 1);
    store->CurrentGolfer.IndexScreen = "     ";
    store->CurrentHeader.NumberHolesMode = 9;
    float h;
    EXPECT_EQ(text(113, &h), "18");
    // A nine-hole 45 on a course rated 34: ordinary with 18 strokes (45 .. 66), not
    // with the 36 of an eighteen-hole course (60 .. 89).
    EXPECT_FALSE(ScoreLooksUnusual(45, h, 34.0f, 9));
    EXPECT_TRUE(ScoreLooksUnusual(45, 36, 34.0f, 9));
    store->CurrentGolfer.Sex = 1;
    EXPECT_EQ(text(113), "20");
    store->CurrentHeader.HandicapMode = 100;
    store->CurrentGolfer.HandicapScreen = "      ";
    EXPECT_EQ(text(113), "20");

    store->CurrentHeader.NumberHolesMode = 18;
    EXPECT_EQ(text(113), "40");
}

TEST_F(RoundHandicap, SlopeBelow55ComesFromTheCourse) {
    store->CurrentGolfer.Index = 10;
    store->CurrentGolfer.IndexScreen = "10.0";
    store->CurrentGolfer.Sex = 1;
    EXPECT_EQ(text(54), "11"); // ladies' slope 125: 11.06
}

TEST_F(RoundHandicap, PlusIndexAndFloor) {
    store->CurrentGolfer.Index = -2.6f;
    store->CurrentGolfer.IndexScreen = "+2.6";
    EXPECT_EQ(text(113), "+3");
    store->CurrentGolfer.Index = -12;
    store->CurrentGolfer.IndexScreen = "+12.0";
    float h;
    EXPECT_EQ(text(113, &h), "0"); // below -9 becomes 0
    EXPECT_EQ(h, 0);
}

TEST_F(RoundHandicap, CustomModeUsesTheHandicap) {
    store->CurrentHeader.HandicapMode = 100;
    store->CurrentGolfer.Handicap = 7.5f;
    store->CurrentGolfer.HandicapScreen = "   7.5";
    EXPECT_EQ(text(140), "8"); // slope plays no part; 7.50001 rounds up
    store->CurrentGolfer.HandicapScreen = "      ";
    store->CurrentGolfer.Sex = 1;
    EXPECT_EQ(text(140), "40");
}

class CourseLabel : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(courses->OpenCourseFile());
        CourseRecord c;
        c.CourseStatus = 9;
        c.CourseHoles = 18;
        c.CourseName = padRight("Pine Valley Golf Club", 30);
        c.TeeName[0] = padRight("Blue", 7);
        c.TeeName[1] = padRight("White", 7);
        c.TeeName[2] = padRight("Red", 7);
        ASSERT_EQ(courses->appendCourse(c), 1);
        store->CurrentHeader.HomeCourse = 1;
        store->CurrentHeader.HomeTee = {2, 3};
    }
};

TEST_F(CourseLabel, HomeCourseWithTees) {
    EXPECT_EQ(store->CourseTeeLabel(0, 40, 0, 0, 0), "Pine Valley Golf Club (White)");
    EXPECT_EQ(store->CourseTeeLabel(1, 40, 0, 0, 0), "Pine Valley Golf Club (Red)");
    EXPECT_EQ(store->CourseTeeLabel(2, 40, 0, 0, 0), "Pine Valley Golf Club (White / Red)");
    EXPECT_EQ(store->CourseTeeLabel(3, 40, 0, 0, 0), "Pine Valley Golf Club");
    EXPECT_EQ(courses->selection().Tee, 2); // only the men's home tee was loaded
}

TEST_F(CourseLabel, GivenCourseAndTeesAndShortening) {
    EXPECT_EQ(store->CourseTeeLabel(-2, 40, 1, 1, 3), "Pine Valley Golf Club (Blue / Red)");
    EXPECT_EQ(courses->selection().Tee, 3);
    // The name is cut so that name and suffix fit maxLength.
    EXPECT_EQ(store->CourseTeeLabel(0, 15, 0, 0, 0), "Pine Va (White)");
    EXPECT_EQ(store->CourseTeeLabel(0, 3, 0, 0, 0), " (White)");
    EXPECT_EQ(store->CourseTeeLabel(-1, 4, 1, 1, 1), "Pine");
}

} // namespace
} // namespace bw::test
