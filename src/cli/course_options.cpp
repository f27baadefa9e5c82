/*
 * Maps the course editor's and tee editor's boxes onto command-line options for the course and tee
 * commands. The course texts come from one table that holds each option, its caption, a member
 * pointer into `CourseFields` and a stored width. The usage line, the help text and the applying
 * of values all walk that same table, so a row added there appears in all three. The per-hole tee
 * lists work the same way through `kHoleLists`, each with its upper bound. A command loads a
 * course with `loadLiveCourse`, fills boxes with `applyCourseOptions` or `applyTeeOptions`,
 * validates a tee with `checkTeeOptions`, and saves with `storeCourse`.
 */
#include "course_options.h"

#include "cli_asker.h"
#include "golfer_options.h"
#include "output.h"

#include "common/text.h"
#include "courses/course_editing.h"
#include "courses/tee_editing.h"
#include "program/program.h"
#include "scores/entry_boxes.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace bw::cli {
namespace {

// A box of the course editor: its option, caption, the field it fills and how
// many characters the course file keeps.
struct CourseText {
    const char* option;
    const char* caption;
    // Member pointer used as `fields.*t.field`, so one loop can fill any of the text boxes.
    std::string CourseFields::*field;
    // Stored width handed to `storedText`; longer input is cut to it, with a warning on stderr.
    size_t width;
};

// Built once, on first call, and shared by usage, help and `applyCourseOptions`.
const std::vector<CourseText>& courseTexts() {
    namespace W = CourseWidths;
    static const std::vector<CourseText> table = {
        {"address1", "Address1", &CourseFields::Address1, W::Address1},
        {"address2", "Address2", &CourseFields::Address2, W::Address2},
        {"city", "City", &CourseFields::City, W::City},
        {"state", "State", &CourseFields::State, W::State},
        {"zip", "Zipcode", &CourseFields::ZipCode, W::ZipCode},
        {"phone", "Phone", &CourseFields::Phone, W::Phone},
        {"pro", "Golf Pro", &CourseFields::GolfPro, W::GolfPro},
    };
    return table;
}

// Pads "  " plus `left` to at least 30 characters, always leaving one space. For example, "--city
// X" becomes a 10-character left part padded to 30; a 35-character left part gets exactly one
// space before the text.
std::string helpLine(const std::string& left, const std::string& text) {
    std::string line = "  " + left;
    line.resize(std::max<size_t>(line.size() + 1, 30), ' ');
    return line + text + "\n";
}

// The per-hole boxes of the tee editor: yardage (3 digits), par (1), handicap (2).
struct HoleList {
    const char* option;
    const char* caption;
    // Member pointer to the tee's 18-slot array. Nine-hole tees fill only nine slots of it.
    std::array<int, 18> TeeEdit::*values;
    // Inclusive upper bound passed to `intValue`; the lower bound is always 0.
    int most;
};

const std::array<HoleList, 3> kHoleLists = {{
    {"yardages", "Yardage", &TeeEdit::yardage, 999},
    {"pars", "Par", &TeeEdit::par, 9},
    {"handicaps", "Handicap", &TeeEdit::handicap, 99},
}};

// "V1,V2,...": one value per hole of the tee (holes 10-18 for a back-nine tee); a
// blank value is an empty box (0).
void readHoles(const CliArgs& args, const HoleList& list, TeeEdit& tee,
               std::string_view holesMode) {
    auto text = args.get(list.option);
    if (!text) return;
    // "18" fills slots 0 to 17. "9F" fills 0 to 8 and "9B" fills 9 to 17. Any other mode text is
    // treated like "9F".
    const size_t holes = holesMode == "18" ? 18 : 9;
    const size_t first = holesMode == "9B" ? 9 : 0;
    auto parts = splitTrimmed(*text, ',');
    // The count must match exactly. A list of 18 values for a nine-hole tee is refused, not
    // truncated.
    if (parts.size() != holes)
        throw CliError(std::string("--") + list.option + " needs " + std::to_string(holes) +
                       " values, one per hole of the tee");
    for (size_t h = 0; h < holes; ++h) {
        const std::string& v = parts[h];
        int value = 0;
        // A blank value stores 0 without a range check.
        if (!v.empty())
            value = static_cast<int>(args.intValue(v,
                                                   std::string("--") + list.option + " (hole " +
                                                       std::to_string(first + h + 1) + ")",
                                                   0, list.most));
        (tee.*list.values)[first + h] = value;
    }
}

} // namespace

CourseLibrary& openLibrary(CliContext& ctx) {
    CourseLibrary& lib = ctx.program().courses;
    // Opens the file only when it is not open already, so repeated calls are harmless.
    if (!lib.isOpen() && !lib.OpenCourseFile()) throw CliError("the course file cannot be opened");
    return lib;
}

int loadLiveCourse(CourseLibrary& lib, const CliArgs& args, size_t n) {
    int number =
        static_cast<int>(args.intValue(args.at(n, "course number"), "course number", 1, 32767));
    if (number > lib.courseCount() || lib.peekCourse(number).CourseStatus == kCourseDeleted)
        throw CliError("no course number " + std::to_string(number) + " in the course library");
    lib.LoadCourse(number, 1);
    return number;
}

int storeCourse(CourseLibrary& lib, int number, const CourseFields& fields) {
    CourseSaveResult r = saveCourse(lib, number, fields);
    // A returned number of 0 means the editor refused; its title and text become the error.
    if (r.number == 0) throw CliError(r.message.title + ": " + r.message.text);
    return r.number;
}

std::string courseOptionUsage() {
    std::string usage;
    for (const CourseText& t : courseTexts())
        usage += std::string(usage.empty() ? "" : " ") + "[--" + t.option + " X]";
    return usage;
}

std::string courseOptionHelp() {
    std::string text = "Course fields (texts are cut to the width the course file keeps):\n";
    text += helpLine("NAME, --name X",
                     "Course Name, " + std::to_string(CourseWidths::CourseName) + " characters");
    text += helpLine("--holes 18|9F|9B", "Number of Holes: 18, nine holes 1-9 or 10-18; fixed "
                                         "once a tee is active");
    for (const CourseText& t : courseTexts())
        text += helpLine(std::string("--") + t.option + " X",
                         std::string(t.caption) + ", " + std::to_string(t.width) + " characters");
    return text;
}

void applyCourseOptions(CliContext& ctx, const CliArgs& args, CourseFields& fields,
                        bool holesLocked) {
    // Only options actually given overwrite a box, so an edited course keeps its loaded values for
    // the rest.
    for (const CourseText& t : courseTexts())
        if (auto v = args.get(t.option))
            fields.*t.field = storedText(ctx, t.option, trim(*v), t.width);
    if (auto h = args.get("holes")) {
        std::string mode = toUpper(*h);
        if (mode != "18" && mode != "9F" && mode != "9B")
            throw CliError("--holes must be 18, 9F or 9B");
        // Case-insensitive. `CourseHoles` encodes the modes as 18 for "18", 9 for "9F" and -9 for
        // "9B".
        int holes = mode == "18" ? 18 : mode == "9F" ? 9 : -9;
        // Giving the number of holes the course already has is allowed even while a tee is active;
        // only a change is refused.
        if (holes != fields.CourseHoles && holesLocked)
            throw CliError("--holes: the number of holes cannot change while a tee is active");
        fields.CourseHoles = holes;
    }
}

std::string teeOptionUsage() {
    return "[--name X] [--abbrev A] [--men-rating R] [--men-slope S] [--ladies-rating R] "
           "[--ladies-slope S] [--yardages Y1,...] [--pars P1,...] [--handicaps H1,...] "
           "[--keep-rating]";
}

std::string teeOptionHelp() {
    std::string text = "Tee fields:\n";
    text += helpLine("--name X", "Tee Name, " + std::to_string(CourseWidths::TeeName) +
                                     " characters (Black, Blue, Gold, Green, Red, Silver, "
                                     "White, Yellow, or any)");
    text += helpLine("--abbrev A", "Abbreviation, 1 character (else the name's first letter)");
    text += helpLine("--men-rating R", "Men's Rating");
    text += helpLine("--men-slope S", "Men's Slope");
    text += helpLine("--ladies-rating R", "Ladies' Rating (the men's when not given)");
    text += helpLine("--ladies-slope S", "Ladies' Slope");
    for (const HoleList& l : kHoleLists)
        text += helpLine(std::string("--") + l.option + " V1,...",
                         std::string(l.caption) +
                             " of each hole (18 values, 9 for a nine-hole "
                             "course), up to " +
                             std::to_string(l.most));
    text += helpLine("--keep-rating",
                     "store a rating outside the usual range (answers \"Do you want to enter "
                     "the rating?\" with No)");
    text += helpLine("--yes", "answer YES when a named tee is renamed");
    return text;
}

void applyTeeOptions(CliContext& ctx, const CliArgs& args, TeeEdit& tee, std::string_view holesMode,
                     CliAsker& asker) {
    if (auto name = args.get("name")) {
        tee.name = storedText(ctx, "name", trim(*name), CourseWidths::TeeName);
        // The name is completed before the rename question is built, so the question compares
        // `nameOnEntry` with the name as it will be stored. An empty question means no
        // confirmation is needed.
        completeTeeName(tee);
        std::string question = teeRenameQuestion(tee.nameOnEntry, tee.name);
        if (!question.empty()) {
            // `--yes` queues "YES" for the asker before it asks. Any answer that is missing or not
            // yes aborts the command.
            if (args.has("yes")) asker.answerInput("YES");
            auto answer = asker.input(
                Message{CourseTexts::RenameTitle, question, Icon::Question, Buttons::OkCancel},
                CourseTexts::RenameDefault);
            if (!answer || !answerIsYes(*answer))
                throw CliError(std::string(CourseTexts::RenameTitle) + " " + toTerminal(question) +
                               " (add --yes)");
        }
    }
    if (auto abbrev = args.get("abbrev")) {
        // Upper-cased after the width cut.
        std::string a = toUpper(storedText(ctx, "abbrev", trim(*abbrev), CourseWidths::TeeAbbrev));
        tee.abbrev = a;
    }
    // An emptied abbreviation becomes the name's first letter, as leaving the name box does.
    completeTeeName(tee);
    if (auto r = args.get("men-rating"))
        tee.menRating = normaliseRating(ratingArg(*r, "--men-rating"));
    if (auto r = args.get("ladies-rating"))
        tee.ladiesRating = normaliseRating(ratingArg(*r, "--ladies-rating"));
    // Slopes are range-checked to 0 to 999; ratings go through `normaliseRating` instead.
    if (auto s = args.get("men-slope"))
        tee.menSlope = static_cast<int>(args.intValue(*s, "--men-slope", 0, 999));
    if (auto s = args.get("ladies-slope"))
        tee.ladiesSlope = static_cast<int>(args.intValue(*s, "--ladies-slope", 0, 999));
    // Hole lists are applied last and independently; each list is read only when its option was
    // given.
    for (const HoleList& l : kHoleLists)
        readHoles(args, l, tee, holesMode);
}

void checkTeeOptions(CliContext& ctx, const CliArgs& args, TeeEdit& tee,
                     std::string_view holesMode) {
    // Declared outside the loop so a rating already accepted stays marked as kept on the following
    // checks.
    TeeCheckOptions options;
    // Each pass either returns on `Ok`, refuses, or marks one sex's rating as kept and checks
    // again. This way an unusual men's rating and an unusual ladies' rating each get their own
    // warning.
    for (;;) {
        TeeCheck check = checkTee(tee, holesMode, options);
        if (check.kind == TeeCheck::Ok) return;
        std::string said = check.message.title + ": " + check.message.text;
        // Only an unusual rating can be overridden; every other failed check is refused outright.
        if (check.kind != TeeCheck::RatingUnusual) throw CliError(toTerminal(said));
        if (!args.has("keep-rating"))
            throw CliError(toTerminal(said) + "\n" + CourseTexts::EnterRatingTitle + " " +
                           CourseTexts::EnterRating + " (add --keep-rating to store it as it is)");
        ctx.err() << toTerminal(said) << "\n"
                  << CourseTexts::NoticeTitle << ": " << CourseTexts::NoRatingNotice << "\n";
        (check.sex == 0 ? options.keepMenRating : options.keepLadiesRating) = true;
    }
}

} // namespace bw::cli
