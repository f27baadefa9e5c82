// A roster open on an 18- or 9-hole roster with a small course library: course 1
// "Lakeside" (18 holes, tees White with pars and Red without), course 2 "Short Nine"
// (holes 1-9), course 3 "Back Nine" (holes 10-18), course 4 "Closed" (deleted), and
// one golfer in slot 1 loaded as the current golfer.
#pragma once
#include "store/store_fixture.h"

#include <gtest/gtest.h>

namespace bw::test {

class ScoreModelsFixture : public StoreFixture {
  protected:
    void openClub(int holes = 18) {
        openNewRoster("CLUB", holes);
        ASSERT_TRUE(courses->OpenCourseFile());
        addCourse("Lakeside", 18, true);
        addCourse("Short Nine", 9, true);
        addCourse("Back Nine", -9, true);
        addCourse("Closed", 18, true);
        ASSERT_TRUE(courses->RebuildIndexes());
        // Deleted after the indexes were written: the 18-hole index still names it,
        // as it does until the library window rebuilds the indexes.
        ASSERT_TRUE(courses->deleteCourse(4));
        store->NewGolferRecord();
        store->CurrentGolfer.FirstName = "Ann";
        store->CurrentGolfer.LastName = "Lee";
        store->CurrentGolfer.IDNum = 7;
        ASSERT_EQ(store->saveNewGolfer(1), 1);
        store->CurrentHeader.OptionFlags &= ~OptLastCourseDefault; // start on the home course
        store->CurrentHeader.HomeCourse = 1;
        store->CurrentHeader.HomeTee = {1, 1};
        store->CurrentHeader.LastRating = 70.0f;
        store->CurrentHeader.LastSlope = 120;
    }

    // Tee 1 "White" (rating 70.5/125 men, 74.0/130 ladies) with par 4 on every hole
    // and hole handicaps 1..18; tee 2 "Red" (68.0/115) without pars.
    void addCourse(const char* name, int holes, bool live) {
        courses->ClearCourse();
        CourseRecord& c = courses->current();
        c.CourseName = name;
        c.CourseHoles = static_cast<int16_t>(holes);
        c.CourseStatus = live ? 9 : 0;
        c.setTeeActive(1, 255);
        c.setTeeName(1, "White");
        c.setTeeAbbrev(1, "W");
        c.setRating(1, 0, holes == 18 ? 70.5f : 35.3f);
        c.setSlope(1, 0, 125);
        c.setRating(1, 1, holes == 18 ? 74.0f : 37.0f);
        c.setSlope(1, 1, 130);
        for (int h = 1; h <= 18; ++h) {
            c.setPar(1, h, 4);
            c.setHoleHandicap(1, h, static_cast<int16_t>(h));
        }
        c.setTotals(1, 0, 0, 0, 36, 36, 72);
        c.ParTeeMask = 1 << 1;
        c.setTeeActive(2, 255);
        c.setTeeName(2, "Red");
        c.setTeeAbbrev(2, "R");
        c.setRating(2, 0, holes == 18 ? 68.0f : 34.0f);
        c.setSlope(2, 0, 115);
        c.setRating(2, 1, holes == 18 ? 68.0f : 34.0f);
        c.setSlope(2, 1, 115);
        ASSERT_GT(courses->appendCourse(c), 0);
    }

    void setScores(std::initializer_list<std::pair<int, uint8_t>> scoreAndFlags) {
        store->ClearScoreHistory();
        int p = 0;
        for (auto [score, flags] : scoreAndFlags) {
            ScoreEntry& e = store->CurrentScores.at(++p);
            e.AdjustedScore = static_cast<uint8_t>(score);
            e.ScoreFlags = flags;
            e.Rating = 70.5f;
            e.Slope = 125;
            e.CourseNumber = 1;
            e.TeeNumber = 1;
            e.ScoreDate = dateFromParts(2026, 6, 30 - p);
        }
        store->CurrentGolfer.TotalScores = static_cast<int16_t>(p);
    }
};

} // namespace bw::test
