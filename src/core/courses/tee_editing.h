// The tee editor's rules without the window: what it shows for a tee, its totals,
// the checks of its OK button with their messages, the stroke order it derives, and
// how the edited tee is stored in the course.
#pragma once
#include "courses/course_messages.h"
#include "courses/course_record.h"

#include <array>
#include <string>
#include <string_view>

namespace bw {

// The tee editor's boxes. Hole arrays are indexed by hole - 1.
struct TeeEdit {
    bool active = true;      // "Activate Tee"
    std::string name;        // at most 7 characters
    std::string nameOnEntry; // the stored name when the editor opened
    std::string abbrev;      // one character
    float menRating = 0, ladiesRating = 0;
    int menSlope = 113, ladiesSlope = 113;
    std::array<int, 18> yardage{}, par{}, handicap{};
    std::array<int, 18> strokeOrder{}; // the stroke order labels 1..18
};

// The editor opened on a tee: "Activate Tee" ticked, the trimmed stored name (also the
// name on entry), the abbreviation in upper case, ratings, slopes, the holes' values
// and the stored stroke order.
TeeEdit loadTeeEdit(const CourseRecord& course, int tee);

// The holes mode handed to the editor: "18", "9F" or "9B".
std::string teeHolesMode(int courseHoles);

// Totals over the tee's own holes: both nines for "18", the front nine for "9F"
// (in = 0), the back nine for "9B" (out = 0); total = out + in.
struct TeeTotals {
    int yardOut = 0, yardIn = 0, yardTotal = 0, parOut = 0, parIn = 0, parTotal = 0;
};
TeeTotals teeTotals(const TeeEdit& tee, std::string_view holesMode);

// Leaving the tee name box: the name is cut to 7 characters and a blank abbreviation
// becomes the name's first letter.
void completeTeeName(TeeEdit& tee);
// The question to ask before renaming a tee, or "" when none is needed (the name on
// entry is "NoName", or the names match trimmed and without regard to case).
std::string teeRenameQuestion(std::string_view nameOnEntry, std::string_view newName);

// The rating box's test: holes 18 wants 45..90, holes 9 wants 25..45, other counts
// pass. Returns the box's message for sex 0 (men) or 1 (ladies), "" when it passes.
std::string ratingProblem(float rating, int holes, int sex);
// The slope box's test (55..199); the box's message, "" when it passes.
std::string slopeProblem(int slope);

// Stroke order over the mode's holes: label k = the hole, among those not yet taken,
// with the smallest handicap at least the previous one taken and below 19, the lowest
// hole winning ties; 0 when no hole qualifies and for labels past the range.
std::array<int, 18> computeStrokeOrder(const std::array<int, 18>& handicap,
                                       std::string_view holesMode);

// The OK button's checks, in order. An inactive tee passes at once.
struct TeeCheck {
    enum Kind { Ok, NameRequired, RatingUnusual, SlopeInvalid, HandicapInvalid };
    Kind kind = Ok;
    Message message;
    int sex = 0;  // RatingUnusual, SlopeInvalid: 0 men, 1 ladies
    int hole = 0; // HandicapInvalid: the hole whose box takes the focus
};
// After RatingUnusual the window asks CourseTexts::EnterRating; on No it shows
// CourseTexts::NoRatingNotice, sets keepMenRating or keepLadiesRating and checks again.
struct TeeCheckOptions {
    bool keepMenRating = false;
    bool keepLadiesRating = false;
};
// On the way it copies one sex's rating and slope to the other when only one is rated,
// sets a failing slope to 113 (SlopeInvalid), and when every check passes computes
// the stroke order and, for "9B", copies holes 10-18 to slots 1-9.
TeeCheck checkTee(TeeEdit& tee, std::string_view holesMode, const TeeCheckOptions& options = {});

// Stores the edited tee in the course (after the editor's OK): a blank name becomes
// "NoName" with abbreviation "N"; totals as teeTotals.
void saveTee(CourseRecord& course, int tee, const TeeEdit& edit, std::string_view holesMode);

} // namespace bw
