// Titles and texts the course library's windows show. The engine returns them; the
// windows and the command line only display them.
#pragma once
#include "common/message.h"

namespace bw {

namespace CourseTexts {
// Library list
inline constexpr const char* LibraryCaption = "Golf Course Library";
// Message texts are string literals, so a window can keep these pointers for as long as it runs
// without copying them.
inline constexpr const char* DeleteTitle = "DELETE COURSE?";
inline constexpr const char* DeleteDefault = "NO";
// Course editor
inline constexpr const char* AddCaption = "Add Course";
inline constexpr const char* EditCaption = "Edit Course";
inline constexpr const char* NameRequiredTitle = "Need more info.";
inline constexpr const char* NameRequired = "Course name required!";
// Adjacent literals join into one text, and the two spaces before "OR" are part of it.
inline constexpr const char* NoActiveTee =
    "At least one tee must be active before the course can be saved. Edit at least one teebox "
    "and activate it.  OR click CANCEL to not save the course.";
inline constexpr const char* NoticeTitle = "Notice";
inline constexpr const char* CancelChanges = "Cancel changes?";
inline constexpr const char* CourseCancelTitle = "CANCEL";
// A course save that fails can return this text in place of an editor message.
inline constexpr const char* WriteFailed = "The course file could not be written.";
// Tee editor
inline constexpr const char* TeeCaption = "Edit Tee";
inline constexpr const char* TeeCancelTitle = "Cancel";
inline constexpr const char* TeeNameRequiredTitle = "Enter a tee name.";
inline constexpr const char* TeeNameRequired = "Tee name and abreviation are required.";
inline constexpr const char* EnterRatingTitle = "Enter rating?";
inline constexpr const char* EnterRating = "Do you want to enter the rating?";
// The two literals below join into one text with no space added between them.
inline constexpr const char* NoRatingNotice =
    "Since you have choosen not to enter a rating, handicaps may not calculate correctly";
inline constexpr const char* RatingTitle = "Need a correct rating";
inline constexpr const char* SlopeTitle = "Need a correct slope";
inline constexpr const char* HandicapTitle = "You have entered an incorrect value.";
// RenameTitle and RenameDefault are used as a pair, like DeleteTitle and DeleteDefault: a question
// title plus the answer text offered with it.
inline constexpr const char* RenameTitle = "Change tee name?";
inline constexpr const char* RenameDefault = "No";
} // namespace CourseTexts

} // namespace bw
