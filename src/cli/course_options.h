// The course library from the command line: the course editor's boxes and the tee
// editor's boxes as options, shared by `course add|edit` and `tee add|edit`, and
// saving the working copy as the course editor's OK does. Texts cut to their stored
// width or holding characters without a Windows-1252 form are reported on stderr
// with what was stored.
#pragma once
#include "command.h"

#include <string>
#include <string_view>

namespace bw {
class CourseLibrary;
struct CourseFields;
struct TeeEdit;
} // namespace bw

namespace bw::cli {

class CliAsker;

// The course library, opened; CliError when its file cannot be opened.
CourseLibrary& openLibrary(CliContext& ctx);
// Reads the course numbered by positional argument n into the working copy; CliError
// when there is no such course or it was deleted. Returns its number.
int loadLiveCourse(CourseLibrary& lib, const CliArgs& args, size_t n);
// The course editor's OK on the working copy (course 0 adds it), then the index
// files rebuilt as closing the library does. CliError with the editor's message
// when it refuses. Returns the course's number.
int storeCourse(CourseLibrary& lib, int number, const CourseFields& fields);

// "[--address1 X] ..." and one help line per box with its stored width.
std::string courseOptionUsage();
std::string courseOptionHelp();
// Fills the course editor's boxes from the options given (--holes 18|9F|9B too,
// refused while a tee is active on an edited course).
void applyCourseOptions(CliContext& ctx, const CliArgs& args, CourseFields& fields,
                        bool holesLocked);

// "[--name X] [--abbrev A] ..." and the help lines of the tee editor's boxes.
std::string teeOptionUsage();
std::string teeOptionHelp();
// Fills the tee editor's boxes from the options given, for a tee of holesMode
// ("18", "9F", "9B"). A new name of a named tee asks the tee editor's question,
// answered by --yes.
void applyTeeOptions(CliContext& ctx, const CliArgs& args, TeeEdit& tee, std::string_view holesMode,
                     CliAsker& asker);
// The tee editor's OK checks. A rating outside the usual range is refused unless
// --keep-rating answers "Do you want to enter the rating?" with No.
void checkTeeOptions(CliContext& ctx, const CliArgs& args, TeeEdit& tee,
                     std::string_view holesMode);

} // namespace bw::cli
