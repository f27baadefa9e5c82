// What the standard reports read: the open roster's header, golfers and score
// histories, and the course library. The roster store provides one
// (RosterReportSource); tests provide their own small rosters.
#pragma once
#include "courses/course_record.h"
#include "store/records.h"

#include <string>
#include <vector>

namespace bw {

class ReportSource {
  public:
    virtual ~ReportSource() = default;
    virtual const RosterHeader& header() const = 0;
    virtual bool readGolfer(int slot, GolferRecord& out) = 0;
    // Scores 1..count of a golfer; the later entries of out are left empty.
    virtual bool readScores(int slot, int count, ScoreHistory& out) = 0;
    // The course of a number as the library loads it (a pseudo-course for 0 and for
    // numbers outside the file).
    virtual const CourseRecord& course(int number) = 0;
    // The course numbers of the all-courses list, in list order.
    virtual std::vector<int> allCourses() = 0;
    // The roster's home course described with its men's tee (which 0), ladies' tee
    // (1) or both (2), the whole fitting in width characters.
    virtual std::string homeCourseLabel(int which, int width) = 0;
};

} // namespace bw
