// Score routines of the score windows: the default course handicap of a round, the
// plausibility test of a posted score, and the course-and-tee label.
#include "store/roster_store.h"

#include "common/numbers.h"
#include "common/text.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

std::string teeName(const CourseRecord& c, int tee) {
    // Tee numbers outside 1..kTeeSlots give an empty name rather than an out-of-range index.
    if (tee < 1 || tee > kTeeSlots) return "";
    return trim(c.TeeName[static_cast<size_t>(tee - 1)]);
}

} // namespace

std::string RosterStore::RoundHandicapText(float& handicap, int slope) {
    const CourseRecord& course = courses_.current();
    const int sex = CurrentGolfer.sexIndex();
    // The away course (number 0) has no holes of its own: its rounds are the roster's.
    const int holes =
        courses_.selection().Course <= 0 ? CurrentHeader.NumberHolesMode : course.CourseHoles;
    const bool eighteen = holes == 18;
    float value;
    if (CurrentHeader.HandicapMode < 100) {
        // A slope of 55 or more passed in wins; otherwise the current tee's slope for the golfer's
        // sex is used.
        int s = slope >= 55 ? slope : course.slope(courses_.selection().Tee, sex);
        float index;
        // Only a trimmed IndexScreen that sorts above "*" uses the stored Index; otherwise the
        // fixed value for the sex is used, halved for rounds other than 18 holes.
        if (trim(CurrentGolfer.IndexScreen) > "*")
            index = CurrentGolfer.Index;
        else if (eighteen)
            index = sex == kMen ? 36.4f : 40.4f;
        else
            index = sex == kMen ? 18.2f : 20.2f;
        float used = s > 54 ? static_cast<float>(s) : 113.0f;
        // With index 10.0 and slope 130: 10 × 130 / 113 = 11.504, which rounds to 12; a slope of
        // 54 or less uses 113, so the value is the index itself.
        value = index * used / 113.0f + 0.00001f;
    } else {
        float hcp;
        if (trim(CurrentGolfer.HandicapScreen) > "*")
            hcp = CurrentGolfer.Handicap;
        else if (eighteen)
            hcp = sex == kMen ? 36.0f : 40.0f;
        else
            hcp = sex == kMen ? 18.0f : 20.0f;
        value = hcp + 0.00001f;
    }
    // A non-finite result gives 0, and so does anything below -9.
    handicap = std::isfinite(value) ? roundHalfEven(value) : 0.0f;
    if (handicap < -9) handicap = 0;
    return FormatNumber(handicap, "#0;+0");
}

// With handicap 10, rating 72 and 18 holes: f = 1.25, low = round(82 − 12.5) = 70 (half to even),
// high = round(82 + 25) = 107, so scores 70..107 pass; nine holes halves both margins.
bool ScoreLooksUnusual(int score, float handicap, float rating, int holes) {
    float f = std::fabs(handicap) / 40.0f + 1.0f;
    float b = holes == 9 ? 2.0f : 1.0f;
    float low = roundHalfEven(rating + handicap - (10.0f / b) * f);
    float high = roundHalfEven(rating + handicap + (20.0f / b) * f);
    return static_cast<float>(score) > high || static_cast<float>(score) < low;
}

std::string RosterStore::CourseTeeLabel(int which, int maxLength, int course, int menTee,
                                        int ladiesTee) {
    // The shared course selection is overwritten and left on the last course and tee loaded, so
    // callers see it changed.
    CourseSelection& sel = courses_.selection();
    if (which < 0) {
        sel.Course = course;
        sel.Tee = menTee;
    } else {
        sel.Course = CurrentHeader.HomeCourse;
        sel.Tee = CurrentHeader.HomeTee[kMen];
    }
    courses_.LoadCourse();
    std::string name = trim(courses_.current().CourseName);

    std::string m, l;
    // which 0 labels the men's tee, 1 the ladies', 2 both from the home course and -2 both from
    // the arguments; other values give the course name alone.
    if (which == 0 || which == 2 || which == -2) m = teeName(courses_.current(), sel.Tee);
    if (which == 1 || which == 2 || which == -2) {
        sel.Tee = which < 0 ? ladiesTee : CurrentHeader.HomeTee[kLadies];
        courses_.LoadCourse();
        l = teeName(courses_.current(), sel.Tee);
    }

    std::string suffix;
    if (which == 0)
        suffix = " (" + m + ")";
    else if (which == 1)
        suffix = " (" + l + ")";
    else if (which == 2 || which == -2)
        suffix = " (" + m + " / " + l + ")";
    // The suffix is kept whole and the name is cut: maxLength 20 with " (Blue)" (7 characters)
    // leaves 13 characters of name.
    long long room = static_cast<long long>(maxLength) - static_cast<long long>(suffix.size());
    if (room < 0) room = 0;
    return name.substr(0, static_cast<size_t>(std::min<long long>(room, name.size()))) + suffix;
}

} // namespace bw
