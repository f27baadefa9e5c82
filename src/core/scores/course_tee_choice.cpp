/*
 * Keeps the course and tee lists of a score window and the rating and slope shown for the chosen
 * tee, loading each choice into the course library's working copy. fillCourseList builds the
 * course list; start, chooseCourseEntry and chooseCourse then go through selectCourseEntry, which
 * rebuilds the sorted tee list and picks a tee through selectTeeEntry. A new course's tee is the
 * entry whose character at position 78 matches the abbreviation remembered by start, else the
 * first entry. On the away course the rating and slope come from the away values, and the slope is
 * also stored in the working copy.
 */
#include "scores/course_tee_choice.h"

#include "courses/course_library.h"
#include "scores/entry_boxes.h"

#include <algorithm>

namespace bw {

void CourseTeeChoice::fillCourseList(int kind) {
    courses_.LoadCourseList(kind);
    courseList_.clear();
    const auto& all = courses_.courseList();
    for (size_t i = 0; i < all.size(); ++i) {
        int number = CourseLibrary::courseNumberOfEntry(all[i]);
        // An index file not yet rebuilt may still name a deleted course.
        if (i > 0 && courses_.peekCourse(number).CourseStatus == kCourseDeleted) continue;
        courseList_.push_back(all[i]);
    }
}

bool CourseTeeChoice::offers(int number) const {
    // The away course is offered whenever the list has any entry. The search for a numbered course
    // starts after entry 0.
    if (number <= 0) return !courseList_.empty();
    for (size_t i = 1; i < courseList_.size(); ++i)
        if (CourseLibrary::courseNumberOfEntry(courseList_[i]) == number) return true;
    return false;
}

void CourseTeeChoice::start(int startCourse, int startTee, float awayRating, int awaySlope,
                            int sex) {
    awayRating_ = awayRating;
    awaySlope_ = awaySlope;
    courses_.LoadCourse(startCourse, startTee);
    std::string a = courses_.current().teeAbbrev(courses_.selection().Tee);
    abbrev_ = a.empty() ? ' ' : a[0];
    int entry = 0;
    for (size_t i = 1; i < courseList_.size(); ++i)
        if (CourseLibrary::courseNumberOfEntry(courseList_[i]) == startCourse) {
            entry = static_cast<int>(i);
            break;
        }
    // A start course missing from the list opens on entry 0 with course number 0.
    courses_.selection().Course = entry == 0 ? 0 : startCourse;
    selectCourseEntry(entry, sex);
}

bool CourseTeeChoice::chooseCourseEntry(int index, int sex) {
    if (index < 0 || index >= static_cast<int>(courseList_.size())) return false;
    selectCourseEntry(index, sex);
    return true;
}

bool CourseTeeChoice::chooseCourse(int number, int sex) {
    for (size_t i = 0; i < courseList_.size(); ++i)
        if (CourseLibrary::courseNumberOfEntry(courseList_[i]) == std::max(number, 0))
            return chooseCourseEntry(static_cast<int>(i), sex);
    return false;
}

bool CourseTeeChoice::chooseTee(int number, int sex) {
    for (size_t i = 0; i < teeList_.size(); ++i)
        if (CourseLibrary::teeNumberOfEntry(teeList_[i]) == number) {
            selectTeeEntry(static_cast<int>(i), sex);
            return true;
        }
    return false;
}

void CourseTeeChoice::leaveSlopeBox(int typed, int sex) {
    // The typed slope is also kept as the away slope, so choosing a tee again on the away course
    // keeps it. It goes into the working copy only while on the away course.
    slope = normaliseSlope(typed);
    awaySlope_ = slope;
    if (course <= 0) courses_.current().setSlope(tee, sex, static_cast<int16_t>(slope));
}

void CourseTeeChoice::selectCourseEntry(int index, int sex) {
    courseEntry_ = index;
    course = index < static_cast<int>(courseList_.size())
                 ? CourseLibrary::courseNumberOfEntry(courseList_[static_cast<size_t>(index)])
                 : 0;
    courses_.selection().Course = course;
    courses_.LoadCourse();
    courses_.LoadTeeLists();
    teeList_ = courses_.teeList(0);
    std::sort(teeList_.begin(), teeList_.end());
    int pick = teeList_.empty() ? -1 : 0;
    for (size_t i = 0; i < teeList_.size(); ++i)
        if (teeList_[i].size() > 78 && teeList_[i][78] == abbrev_) {
            pick = static_cast<int>(i);
            break;
        }
    tee = 0;
    teeEntry_ = -1;
    if (pick >= 0) selectTeeEntry(pick, sex);
}

void CourseTeeChoice::selectTeeEntry(int index, int sex) {
    teeEntry_ = index;
    int t = CourseLibrary::teeNumberOfEntry(teeList_[static_cast<size_t>(index)]);
    tee = t;
    // With a tee number below 1, tee is set, but rating and slope keep their previous values.
    if (t < 1) return;
    courses_.LoadCourse(course, t);
    if (course > 0) {
        rating = normaliseRating(courses_.current().rating(t, sex), ratingDecimals);
        slope = courses_.current().slope(t, sex);
    } else {
        rating = normaliseRating(awayRating_, ratingDecimals);
        slope = normaliseSlope(awaySlope_);
        courses_.current().setSlope(t, sex, static_cast<int16_t>(slope));
    }
}

} // namespace bw
