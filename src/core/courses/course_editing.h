// The course library window's rules without the window: the course editor's fields
// and its OK checks, the tee summary grid, and adding, editing and deleting courses.
#pragma once
#include "courses/course_library.h"
#include "courses/course_messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The course editor's boxes.
struct CourseFields {
    std::string CourseName, Address1, Address2, City, State, ZipCode, Phone, GolfPro;
    int CourseHoles = 18; // 18, 9 (holes 1-9) or -9 (holes 10-18)
};

// The boxes filled from a course (trimmed texts; holes 18 unless 9 or -9).
CourseFields courseFields(const CourseRecord& course);
// Stores the boxes: the name trimmed, every text cut to its field's width.
void applyCourseFields(CourseRecord& course, const CourseFields& fields);

// The course editor's OK step. Refuses a blank name; then for tees 1..5 gives a rated
// tee whose slope is 50 or less the slope 113 and rebuilds both tee masks; refuses a
// course with no active tee. Returns the message to show (empty when it may be saved).
Message validateCourse(CourseRecord& course);

// True while any tee 1..5 is active: the number of holes may no longer change.
bool holesLocked(const CourseRecord& course);

// One row of the course editor's tee grid.
struct TeeGridRow {
    int tee = 0;
    bool active = false;    // inactive rows are shown in grey
    std::string activeText; // "Yes" / "No"
    std::string teeText;    // trimmed name + " - " + abbreviation
    std::string menRating, menSlope, ladiesRating, ladiesSlope; // "0.0" / "0"
    std::string editCaption;                                    // "Edit " + trimmed name + " tee"
};
// Tees 1..5, active rows first, then by the tee text.
std::vector<TeeGridRow> teeGridRows(const CourseRecord& course);

// Saves the library's working copy after the course editor's OK: the boxes are
// stored and checked (validateCourse). number 0 adds the course (status 9) after the
// last record; any other number writes it back in place. The returned number is 0
// when nothing was written, with the message to show.
struct CourseSaveResult {
    int number = 0;
    Message message;
};
CourseSaveResult saveCourse(CourseLibrary& library, int number, const CourseFields& fields);

// The delete question: "Type 'YES' if you want to" + line break + "delete course: " + name.
std::string deleteCoursePrompt(std::string_view courseName);
// An input-box answer that begins with "Y" in either case.
bool answerIsYes(std::string_view answer);

} // namespace bw
