/*
 * Seeds the course library with five sample courses by taking the same editing steps a user would.
 * Each course gives its par, yardage and hole handicaps once, for its back tee; the other tees
 * scale that yardage by their lengthFactor and share the par and handicaps. addTee fills a
 * TeeEdit, runs checkTee and only then calls saveTee into the working copy. addDemoCourses clears
 * the working copy, sets the holes value, adds the tees, stores the course through saveCourse, and
 * finally rebuilds the three index files once for all courses.
 */
#include "courses/demo_courses.h"

#include "courses/course_editing.h"
#include "courses/tee_editing.h"

#include <array>
#include <cmath>
#include <vector>

namespace bw {
namespace {

// lengthFactor scales the back tee's yardage: Blue at 0.95 on a 412-yard hole gives 391.4, rounded
// to 391.
struct DemoTee {
    const char* name;
    const char* abbrev;
    double lengthFactor; // share of the back tee's yardage
    float menRating;
    int menSlope;
    float ladiesRating;
    int ladiesSlope;
};

// Holes are the course's own: 18, or the nine of its holes mode. Values for the back tee.
struct DemoCourse {
    CourseFields fields;
    std::vector<int> par, yards, handicap;
    std::vector<DemoTee> tees;
};

// The two Millbrook Park entries share every field except holes (9 and -9). liveCourses therefore
// lists them side by side, "9F" before "9B".
std::vector<DemoCourse> demoCourses() {
    return {
        {{"Heron Creek Golf Club", "4100 Marsh Landing Road", "", "Riverton", "OH", "45901",
          "(555) 014-2290", "Dale Whitcomb", 18},
         {4, 5, 3, 4, 4, 3, 4, 5, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4},
         {412, 538, 187, 398, 441, 176, 365, 552, 425, 401, 436, 205, 561, 388, 447, 168, 529, 418},
         {7, 3, 15, 11, 1, 17, 13, 5, 9, 10, 4, 16, 2, 14, 6, 18, 8, 12},
         {{"Black", "K", 1.00, 74.4, 138, 80.9, 147},
          {"Blue", "B", 0.95, 72.6, 133, 78.7, 142},
          {"White", "W", 0.90, 70.5, 127, 76.2, 136},
          {"Red", "R", 0.79, 66.8, 116, 71.6, 125}}},
        {{"Pine Hollow Country Club", "22 Old Mill Lane", "P.O. Box 118", "Ashford", "VT", "05730",
          "(555) 019-4471", "Marion Feld", 18},
         {4, 4, 3, 5, 4, 4, 3, 4, 4, 5, 4, 4, 3, 4, 4, 3, 5, 4},
         {380, 402, 165, 510, 415, 372, 190, 428, 395, 525, 360, 410, 175, 440, 385, 155, 505, 420},
         {5, 9, 17, 1, 3, 11, 15, 7, 13, 2, 14, 6, 18, 4, 10, 16, 8, 12},
         {{"Blue", "B", 1.00, 71.8, 129, 77.9, 138},
          {"White", "W", 0.93, 69.7, 124, 75.4, 132},
          {"Red", "R", 0.82, 66.1, 114, 71.3, 123}}},
        {{"Cedar Ridge Links", "900 Summit Parkway", "", "Lake Carrow", "MN", "56470",
          "(555) 017-3302", "Ted Ostrander", 18},
         {5, 4, 4, 3, 4, 4, 5, 3, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5},
         {545, 430, 395, 210, 440, 385, 570, 195, 420, 410, 185, 455, 560, 400, 380, 220, 435, 530},
         {11, 1, 7, 17, 3, 9, 5, 15, 13, 6, 18, 2, 10, 4, 14, 16, 8, 12},
         {{"Black", "K", 1.00, 75.2, 141, 81.8, 149},
          {"Blue", "B", 0.95, 73.3, 136, 79.5, 145},
          {"White", "W", 0.90, 71.1, 130, 77.0, 139},
          {"Gold", "G", 0.85, 69.0, 124, 74.6, 133},
          {"Red", "R", 0.78, 66.2, 117, 71.2, 126}}},
        {{"Millbrook Park", "1 Millbrook Drive", "", "Fenwick", "PA", "17320", "(555) 012-8080",
          "Sandy Lopes", 9},
         {4, 4, 3, 5, 4, 4, 3, 4, 4},
         {360, 385, 150, 480, 345, 390, 165, 410, 370},
         {5, 3, 17, 1, 11, 7, 15, 9, 13},
         {{"White", "W", 1.00, 35.1, 121, 37.4, 127},
          {"Gold", "G", 0.92, 34.3, 118, 36.5, 124},
          {"Red", "R", 0.84, 33.4, 114, 35.5, 120}}},
        {{"Millbrook Park", "1 Millbrook Drive", "", "Fenwick", "PA", "17320", "(555) 012-8080",
          "Sandy Lopes", -9},
         {4, 5, 3, 4, 4, 4, 3, 5, 4},
         {375, 495, 170, 355, 400, 340, 185, 505, 365},
         {6, 2, 18, 12, 4, 14, 16, 8, 10},
         {{"White", "W", 1.00, 35.6, 123, 37.9, 129},
          {"Gold", "G", 0.92, 34.8, 120, 37.0, 126},
          {"Red", "R", 0.84, 33.9, 116, 36.0, 122}}},
    };
}

// Fills the tee editor as a user would and stores the tee when its checks pass.
bool addTee(CourseRecord& course, int tee, const DemoCourse& d, const DemoTee& t) {
    std::string mode = teeHolesMode(d.fields.CourseHoles);
    // In "9B" mode the nine holes go into slots 9..17, which are holes 10-18. Any other mode fills
    // from slot 0.
    int firstSlot = mode == "9B" ? 9 : 0;
    TeeEdit e;
    e.active = true;
    e.name = e.nameOnEntry = t.name;
    e.abbrev = t.abbrev;
    e.menRating = t.menRating;
    e.menSlope = t.menSlope;
    e.ladiesRating = t.ladiesRating;
    e.ladiesSlope = t.ladiesSlope;
    for (size_t i = 0; i < d.par.size(); ++i) {
        size_t slot = static_cast<size_t>(firstSlot) + i;
        e.par[slot] = d.par[i];
        // Rounds to the nearest yard: 412 * 0.79 = 325.48 gives 325.
        e.yardage[slot] = static_cast<int>(std::lround(d.yards[i] * t.lengthFactor));
        e.handicap[slot] = d.handicap[i];
    }
    // A tee that fails checkTee is not stored, and the false result keeps the whole course from
    // being saved.
    if (checkTee(e, mode).kind != TeeCheck::Ok) return false;
    saveTee(course, tee, e, mode);
    return true;
}

} // namespace

int addDemoCourses(CourseLibrary& library) {
    int added = 0;
    for (const DemoCourse& d : demoCourses()) {
        library.ClearCourse();
        library.current().CourseHoles = static_cast<int16_t>(d.fields.CourseHoles);
        bool ok = true;
        // At most five tees are added. addTee comes before && ok, so every remaining tee is still
        // tried after one fails.
        for (size_t i = 0; i < d.tees.size() && i < kUsableTees; ++i)
            ok = addTee(library.current(), static_cast<int>(i) + 1, d, d.tees[i]) && ok;
        // A course counts only when all its tees passed and saveCourse returned a positive number.
        if (ok && saveCourse(library, 0, d.fields).number > 0) ++added;
    }
    // The rebuild result is ignored. The returned count reflects course records only, not the
    // index files.
    library.RebuildIndexes();
    return added;
}

} // namespace bw
