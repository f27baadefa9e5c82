#include "reports/roster_report_source.h"

namespace bw {

std::vector<int> RosterReportSource::allCourses() {
    CourseLibrary& lib = store_.courses();
    lib.LoadCourseList(0);
    // Entry 0 is the away pseudo-course; the library's courses follow it.
    const auto& list = lib.courseList();
    std::vector<int> out;
    for (size_t i = 1; i < list.size(); ++i)
        out.push_back(CourseLibrary::courseNumberOfEntry(list[i]));
    return out;
}

std::string RosterReportSource::homeCourseLabel(int which, int width) {
    // The label loads courses into the library's working copy and selection; a
    // report must leave both as the user left them.
    CourseLibrary& lib = store_.courses();
    CourseSelection keptSelection = lib.selection();
    CourseRecord keptCourse = lib.current();
    std::string label = store_.CourseTeeLabel(which, width, 0, 0, 0);
    lib.selection() = keptSelection;
    lib.current() = keptCourse;
    return label;
}

} // namespace bw
