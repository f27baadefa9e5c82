// Reports 9 and 10: the course detail listing and the courses by tee.
#include "common/numbers.h"
#include "common/text.h"
#include "reports/report_routines.h"

#include <cstdlib>

namespace bw {

using namespace reportkit;

namespace {

// The tee number is 1-based, so tee 1 reads index 0. A CourseHoles value of -9 selects the tee's
// YardIn figure; any other value selects YardTotal.
int yardageOf(const CourseRecord& c, int tee) {
    const size_t i = static_cast<size_t>(tee - 1);
    return c.CourseHoles == -9 ? c.YardIn[i] : c.YardTotal[i];
}

// Follows the same rule as yardageOf: CourseHoles of -9 selects ParIn, any other value selects
// ParTotal.
int parOf(const CourseRecord& c, int tee) {
    const size_t i = static_cast<size_t>(tee - 1);
    return c.CourseHoles == -9 ? c.ParIn[i] : c.ParTotal[i];
}

// storedText turns NUL bytes into blanks, so the fields of a freshly created course file print as
// spaces.
std::string text(const std::string& stored) {
    return storedText(stored);
}

// Pages over a list of courses; a course is begun only when fits(F) holds for its
// first line F, otherwise the page is output and the course opens the next page.
void coursePages(ReportEngine& x, const std::vector<int>& courses,
                 const std::function<int(ReportPage&, int)>& start,
                 const std::function<bool(int)>& fits,
                 const std::function<int(ReportPage&, int, const CourseRecord&)>& block) {
    const int report = x.report();
    ReportPage page;
    size_t i = 0;
    // Each pass builds one page: a blank page, the report header, the lines written by start, then
    // as many course blocks as fits accepts.
    while (i < courses.size()) {
        x.ReportXBlankPage(page);
        int headerLength = 0;
        x.ReportXHeader(report, page, headerLength);
        // start returns the last line it wrote. Each course block begins one line below the value
        // returned before it, and the next block begins one line below what block returns.
        int t = start(page, headerLength);
        bool onPage = false;
        while (i < courses.size() && fits(t + 1)) {
            t = block(page, t + 1, x.source().course(courses[i]));
            onPage = true;
            ++i;
        }
        // If not even one course fits below the header, the same page would be rebuilt forever, so
        // the report stops here with the no-room message.
        if (!onPage) {
            x.addMessage(kNoRoomMessage);
            break;
        }
        x.ReportXOutput(report, page);
    }
    // This is reached on both ways out of the loop: when every course has been placed and after
    // the no-room stop.
    x.ReportXClose();
}

} // namespace

void runCourseDetail(ReportEngine& x) {
    x.ReportXControl(9);
    const std::vector<int> courses = x.source().allCourses();
    // With an empty course library, the report gets only a message and no pages.
    if (courses.empty()) {
        x.addMessage({"", "No Courses found"});
        x.ReportXClose();
        return;
    }
    const int last = lastUsable(x);
    // lastBlockStart(x, 7) gives the last line at which a seven-line course block may still begin.
    const int lastStart = lastBlockStart(x, 7);
    coursePages(
        x, courses,
        [&](ReportPage& page, int t) {
            // One line is left empty below the header. The column headings follow, then the
            // dashes, and the dashes line is returned.
            ++t;
            put(x, page, t, 5, "COURSE NAME and ADDRESS");
            put(x, page, t, 40, "            COURSE STATISTICS");
            ++t;
            put(x, page, t, 1, std::string(32, '-'));
            put(x, page, t, 40, std::string(40, '-'));
            return t;
        },
        // A block begins above the last usable line, and its seven lines must
        // stay on the page.
        [&](int F) { return F < last && F <= lastStart; },
        [&](ReportPage& page, int F, const CourseRecord& c) {
            // Each figure row gets one slot per usable tee. An inactive tee adds two blanks to
            // each figure row and nothing to the tee-names row.
            std::string tees, yards, pars, menRating, menSlope, ladiesRating, ladiesSlope;
            for (int tee = 1; tee <= kUsableTees; ++tee) {
                if (!c.teeActive(tee)) {
                    yards += "  ";
                    pars += "  ";
                    menRating += "  ";
                    menSlope += "  ";
                    ladiesRating += "  ";
                    ladiesSlope += "  ";
                    continue;
                }
                // Each tee name is padded to five characters and followed by one blank, which
                // matches the six characters of a "0000  " yardage entry.
                tees += padRight(text(c.TeeName[static_cast<size_t>(tee - 1)]), 5) + " ";
                yards += FormatNumber(yardageOf(c, tee), "0000") + "  ";
                pars += FormatNumber(parOf(c, tee), "  00") + "  ";
                menRating += FormatNumber(c.rating(tee, 0), "00.0") + "  ";
                menSlope += FormatNumber(c.slope(tee, 0), " 000") + "  ";
                ladiesRating += FormatNumber(c.rating(tee, 1), "00.0") + "  ";
                ladiesSlope += FormatNumber(c.slope(tee, 1), " 000") + "  ";
            }
            // For example, City "Springfield", State "IL" and ZipCode "62701" give "Springfield,
            // IL 62701". When all three are blank the text trims to just ",", and it is then
            // cleared so the line prints empty.
            std::string city =
                trimRight(text(c.City)) + ", " + text(c.State) + " " + text(c.ZipCode);
            if (trim(city) == ",") city.clear();
            put(x, page, F, 1, text(c.CourseName));
            put(x, page, F, 36, "        TEES:");
            put(x, page, F, 51, tees);
            put(x, page, F + 1, 1, text(c.Address1));
            put(x, page, F + 1, 36, "     YARDAGE:");
            put(x, page, F + 1, 51, yards);
            put(x, page, F + 2, 1, text(c.Address2));
            put(x, page, F + 2, 36, "         PAR:");
            put(x, page, F + 2, 51, pars);
            put(x, page, F + 3, 1, city);
            put(x, page, F + 3, 36, "MEN'S RATING:");
            put(x, page, F + 3, 51, menRating);
            put(x, page, F + 4, 1, "TELEPHONE: " + text(c.Phone));
            put(x, page, F + 4, 36, "       SLOPE:");
            put(x, page, F + 4, 51, menSlope);
            put(x, page, F + 5, 1, "GOLF PRO : " + text(c.GolfPro));
            // Both women's labels start two columns left of the men's labels because they are two
            // characters longer. All the labels therefore end at column 48, ahead of the figures
            // at column 51.
            put(x, page, F + 5, 34, "WOMEN'S RATING:");
            put(x, page, F + 5, 51, ladiesRating);
            put(x, page, F + 6, 34, "         SLOPE:");
            put(x, page, F + 6, 51, ladiesSlope);
            // The block uses lines F to F+6. Returning F+8 makes the next course start at F+9,
            // which leaves two empty lines between courses.
            return F + 8;
        });
}

void runCourseByTee(ReportEngine& x) {
    x.ReportXControl(10);
    const std::string T = x.teeName;
    // The courses with an active tee of that name, and the first such tee of each.
    std::vector<int> courses;
    std::vector<int> tees;
    // The tee names are compared without case and with both sides trimmed. The break keeps only
    // the first matching tee of each course, so each course appears once and tees[k] belongs to
    // courses[k].
    for (int number : x.source().allCourses()) {
        const CourseRecord& c = x.source().course(number);
        for (int tee = 1; tee <= kUsableTees; ++tee)
            if (c.teeActive(tee) &&
                equalsNoCase(trim(text(c.TeeName[static_cast<size_t>(tee - 1)])), trim(T))) {
                courses.push_back(number);
                tees.push_back(tee);
                break;
            }
    }
    if (courses.empty()) {
        x.addMessage({"", "No courses with this tee found."});
        x.ReportXClose();
        return;
    }
    const int last = lastUsable(x);
    const bool dbl = x.entry().doubleSpace();
    // coursePages calls block once per course in list order, so next walks tees in step with
    // courses.
    size_t next = 0;
    coursePages(
        x, courses,
        [&](ReportPage& page, int t) {
            put(x, page, ++t, 2, "RATING/SLOPE FOR TEE - " + T);
            put(x, page, ++t, 34, "RATING     SLOPE");
            put(x, page, ++t, 10, "COURSE NAME           (M)   (W)   (M)  (W)  HOLES  YARDS  PAR");
            put(x, page, ++t, 1, std::string(80, '='));
            // Returning t + 1 places the first course at t + 2, which leaves the one empty line.
            return t + 1; // one empty line before the courses
        },
        [&](int line) { return line < last; },
        [&](ReportPage& page, int t, const CourseRecord& c) {
            const int tee = tees[next++];
            put(x, page, t, 1, text(c.CourseName));
            put(x, page, t, 32,
                FormatNumber(c.rating(tee, 0), "00.0") + "  " +
                    FormatNumber(c.rating(tee, 1), "00.0"));
            put(x, page, t, 44,
                FormatNumber(c.slope(tee, 0), "000") + "  " + FormatNumber(c.slope(tee, 1), "000"));
            // The holes count prints as an absolute value, so a CourseHoles of -9 shows as 9.
            put(x, page, t, 56, std::to_string(std::abs(c.CourseHoles)));
            const int yards = yardageOf(c, tee), par = parOf(c, tee);
            // A yardage or par of zero or less leaves its column blank.
            if (yards > 0) put(x, page, t, 62, FormatNumber(yards, "0000"));
            if (par > 0) put(x, page, t, 69, FormatNumber(par, "00"));
            // With double spacing the next course lands two lines down, with one empty line
            // between courses.
            return dbl ? t + 1 : t;
        });
}

} // namespace bw
