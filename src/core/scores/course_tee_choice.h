// The course and tee lists of the score windows (score entry and each frame of the
// combining window): which courses they offer, which course and tee they start on,
// and the rating and slope they show for the chosen tee. Choosing loads the course
// into the library's working copy, as the round's handicap is read from there.
#pragma once
#include <string>
#include <vector>

namespace bw {

class CourseLibrary;

class CourseTeeChoice {
  public:
    explicit CourseTeeChoice(CourseLibrary& courses) : courses_(courses) {}

    // The course list of kind 18 or 9 (entry 0 the away course), without courses
    // marked deleted, so that they cannot be chosen.
    void fillCourseList(int kind);
    const std::vector<std::string>& courseList() const { return courseList_; }
    const std::vector<std::string>& teeList() const { return teeList_; }
    int courseEntry() const { return courseEntry_; }
    int teeEntry() const { return teeEntry_; } // -1 when no tee is listed

    // True when the list offers course number (0 or less: the away course).
    bool offers(int number) const;

    // Opens on course and tee: the tee's abbreviation is remembered, the course's
    // entry is selected (entry 0 and course 0 when the list lacks it), then the tee
    // with the remembered abbreviation (else the first). awayRating and awaySlope are
    // what the rating and slope boxes show on the away course.
    void start(int course, int tee, float awayRating, int awaySlope, int sex);
    // The user's choices; false (nothing changes) when the entry is not listed.
    bool chooseCourseEntry(int index, int sex);
    bool chooseCourse(int number, int sex);
    bool chooseTee(int tee, int sex);
    // Leaving the away course's slope box: the typed slope becomes the working
    // copy's tee slope for the golfer's sex.
    void leaveSlopeBox(int slope, int sex);

    int course = 0;
    int tee = 0;      // 0 when the course has no tee
    float rating = 0; // the tee's rating for the golfer's sex, or the away rating
    int slope = 0;    // likewise
    int ratingDecimals = 1;

  private:
    void selectCourseEntry(int index, int sex);
    void selectTeeEntry(int index, int sex);

    CourseLibrary& courses_;
    std::vector<std::string> courseList_, teeList_;
    int courseEntry_ = 0, teeEntry_ = -1;
    char abbrev_ = ' ';
    float awayRating_ = 0;
    int awaySlope_ = 0;
};

} // namespace bw
