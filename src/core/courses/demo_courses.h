// A handful of invented courses for trying the program out.
#pragma once
#include "courses/course_library.h"

namespace bw {

// Appends five invented courses (three of 18 holes, one nine of holes 1-9 and one of
// holes 10-18 under the same name) to the open course file through the same steps as
// the library windows, then rebuilds the index files. Returns the courses added.
int addDemoCourses(CourseLibrary& library);

} // namespace bw
