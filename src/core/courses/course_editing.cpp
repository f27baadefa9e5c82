/*
 * Moves course data between the editor's boxes and the fixed-width CourseRecord, checks it before
 * saving, and builds the tee grid rows. saveCourse applies the boxes to the library's working copy
 * and runs validateCourse. It then writes the course together with its index files and selects the
 * number it wrote. Any hole count other than 9 or -9 is treated as 18 in both directions.
 */
#include "courses/course_editing.h"

#include "common/numbers.h"
#include "common/text.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

namespace W = CourseWidths;

std::string ratingText(float r) {
    // NaN and infinite ratings are shown as 0.0.
    return FormatNumber(std::isfinite(r) ? r : 0.0f, "0.0");
}

} // namespace

CourseFields courseFields(const CourseRecord& c) {
    CourseFields f;
    f.CourseName = trim(c.CourseName);
    f.Address1 = trim(c.Address1);
    f.Address2 = trim(c.Address2);
    f.City = trim(c.City);
    f.State = trim(c.State);
    f.ZipCode = trim(c.ZipCode);
    f.Phone = trim(c.Phone);
    f.GolfPro = trim(c.GolfPro);
    f.CourseHoles = c.CourseHoles == 9 || c.CourseHoles == -9 ? c.CourseHoles : 18;
    return f;
}

void applyCourseFields(CourseRecord& c, const CourseFields& f) {
    // Only the name is trimmed here; the other boxes are cut or padded as given, so their leading
    // spaces are kept.
    c.CourseName = padRight(trim(f.CourseName), W::CourseName);
    c.Address1 = padRight(f.Address1, W::Address1);
    c.Address2 = padRight(f.Address2, W::Address2);
    c.City = padRight(f.City, W::City);
    c.State = padRight(f.State, W::State);
    c.ZipCode = padRight(f.ZipCode, W::ZipCode);
    c.Phone = padRight(f.Phone, W::Phone);
    c.GolfPro = padRight(f.GolfPro, W::GolfPro);
    c.CourseHoles =
        static_cast<int16_t>(f.CourseHoles == 9 || f.CourseHoles == -9 ? f.CourseHoles : 18);
}

Message validateCourse(CourseRecord& c) {
    if (trim(c.CourseName).empty())
        return {CourseTexts::NameRequiredTitle, CourseTexts::NameRequired};
    // A back-nine course (-9) starts at hole 10, so the masks look at each tee's par and handicap
    // on hole 10.
    int firstHole = c.CourseHoles == -9 ? 10 : 1;
    c.ParTeeMask = 0;
    c.HandicapTeeMask = 0;
    bool anyActive = false;
    for (int t = 1; t <= kUsableTees; ++t) {
        for (int sex = 0; sex < 2; ++sex)
            if (c.rating(t, sex) > 0 && c.slope(t, sex) <= 50) c.setSlope(t, sex, 113);
        // Bit t is set when the tee has a par (or a hole handicap) on the first hole; bit 0 stays
        // clear. For example, pars on tees 1 and 3 give mask 2 | 8 = 10.
        if (c.par(t, firstHole) > 0) c.ParTeeMask = static_cast<int16_t>(c.ParTeeMask | (1 << t));
        if (c.holeHandicap(t, firstHole) > 0)
            c.HandicapTeeMask = static_cast<int16_t>(c.HandicapTeeMask | (1 << t));
        anyActive = anyActive || c.teeActive(t);
    }
    // The slope and mask changes stay on the record even when this refusal is returned.
    if (!anyActive) return {CourseTexts::NoticeTitle, CourseTexts::NoActiveTee};
    return {};
}

bool holesLocked(const CourseRecord& c) {
    for (int t = 1; t <= kUsableTees; ++t)
        if (c.teeActive(t)) return true;
    return false;
}

std::vector<TeeGridRow> teeGridRows(const CourseRecord& c) {
    std::vector<TeeGridRow> rows;
    for (int t = 1; t <= kUsableTees; ++t) {
        TeeGridRow r;
        r.tee = t;
        r.active = c.teeActive(t);
        r.activeText = r.active ? "Yes" : "No";
        std::string name = trim(c.teeName(t));
        r.teeText = name + " - " + c.teeAbbrev(t);
        r.menRating = ratingText(c.rating(t, 0));
        r.menSlope = FormatNumber(c.slope(t, 0), "0");
        r.ladiesRating = ratingText(c.rating(t, 1));
        r.ladiesSlope = FormatNumber(c.slope(t, 1), "0");
        r.editCaption = "Edit " + name + " tee";
        rows.push_back(r);
    }
    // Active rows come first and then rows are ordered by text; stable_sort keeps tee order among
    // rows with equal text.
    std::stable_sort(rows.begin(), rows.end(), [](const TeeGridRow& a, const TeeGridRow& b) {
        if (a.active != b.active) return a.active;
        return a.teeText < b.teeText;
    });
    return rows;
}

CourseSaveResult saveCourse(CourseLibrary& library, int number, const CourseFields& fields) {
    CourseRecord& c = library.current();
    applyCourseFields(c, fields);
    if (Message m = validateCourse(c); !m.empty()) return {0, m};
    int written = 0;
    // The course and the index files that list it are saved together.
    if (number == 0) {
        c.CourseStatus = kCourseLive;
        const int next = library.courseCount() + 1;
        if (library.isOpen() && library.writeCourseAndIndexes(next, c)) written = next;
    } else if (number <= library.courseCount() && library.writeCourseAndIndexes(number, c)) {
        written = number;
    }
    if (written == 0) return {0, {CourseTexts::NoticeTitle, CourseTexts::WriteFailed}};
    // The written number becomes the selected course, so a new course is selected by its new
    // number.
    library.selection().Course = written;
    return {written, {}};
}

std::string deleteCoursePrompt(std::string_view courseName) {
    return "Type 'YES' if you want to\ndelete course: " + trim(courseName);
}

bool answerIsYes(std::string_view answer) {
    // Only the first character is checked: "y", "Yes" and "YES" all pass, and an empty answer does
    // not.
    return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

} // namespace bw
