// course add | edit | delete | list | show
#include "cli_asker.h"
#include "command.h"
#include "course_options.h"
#include "golfer_options.h"
#include "json.h"
#include "output.h"

#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_editing.h"
#include "courses/tee_editing.h"
#include "program/program.h"
#include "scores/entry_boxes.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace bw::cli {
namespace {

// The whole-number value of a typed number, limited so that a huge one cannot
// overflow the conversion (the tee checks then refuse it).
int wholeNumber(const std::string& text) {
    float v = ParseNumber(text);
    // ParseNumber's value is clamped to ±99999 and cut toward zero, so "72.9" gives 72, "1e9"
    // gives 99999, and a non-finite value gives 0.
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -99999.0f, 99999.0f)) : 0;
}

// Fills one tee of the working copy from
// NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,LADIES_SLOPE[,PARS...].
void addTee(CliContext& ctx, const CliArgs& args, CourseRecord& course, int tee,
            const std::string& teeText, const std::string& mode) {
    auto parts = splitTrimmed(teeText, ',');
    // Six fields are the least a tee takes; the pars are optional.
    if (parts.size() < 6)
        throw CliError(
            "--tee needs NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,LADIES_SLOPE[,PARS...]: " +
            teeText);
    // The edit starts from the tee as the working copy holds it, so pars not given here keep the
    // values loaded.
    TeeEdit e = loadTeeEdit(course, tee);
    e.active = true;
    e.name = storedTextNamed(ctx, "the name of tee " + std::to_string(tee), parts[0],
                             CourseWidths::TeeName);
    // Only the first character of the abbreviation is kept, upper-cased; an empty one stays empty.
    e.abbrev = toUpper(fromTerminal(parts[1])).substr(0, 1);
    // The ratings go in as the rating boxes keep them (one decimal, 0 .. 99.9).
    e.menRating = normaliseRating(ParseNumber(parts[2]));
    e.menSlope = wholeNumber(parts[3]);
    e.ladiesRating = normaliseRating(ParseNumber(parts[4]));
    e.ladiesSlope = wholeNumber(parts[5]);
    // An "18" course takes 18 pars from hole 0; "9B" takes 9 pars written to holes 9..17; any
    // other mode takes 9 pars from hole 0. For example, "9B" with nine pars gives 15 parts, and
    // parts[6] lands in par[9].
    size_t holes = mode == "18" ? 18 : 9;
    size_t first = mode == "9B" ? 9 : 0;
    if (parts.size() > 6) {
        // When pars are given, their count must match the mode exactly; 6 + holes parts, no more
        // or fewer.
        if (parts.size() != 6 + holes)
            throw CliError("a tee of this course needs " + std::to_string(holes) + " pars, not " +
                           std::to_string(parts.size() - 6));
        for (size_t h = 0; h < holes; ++h) {
            int par = wholeNumber(parts[6 + h]);
            // A par goes through wholeNumber first, so "4.7" is read as 4 and passes, while "0" or
            // "10" is refused.
            if (par < 1 || par > 9) throw CliError("a par must be from 1 to 9: " + parts[6 + h]);
            e.par[first + h] = par;
        }
    }
    // The name is completed before the options are checked and the tee saved into the course, so
    // the checks see the final name.
    completeTeeName(e);
    checkTeeOptions(ctx, args, e, mode);
    saveTee(course, tee, e, mode);
}

int courseAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    auto tees = args.all("tee");
    // At least one --tee is needed, and no more than kUsableTees.
    if (tees.empty()) throw CliError(CourseTexts::NoActiveTee);
    if (tees.size() > kUsableTees) throw CliError("a course has at most five tees");
    // The library's current record is the working copy for the new course, so it is cleared before
    // the fields and tees go in.
    lib.ClearCourse();
    CourseFields f;
    f.CourseName = storedTextNamed(ctx, "the course name", trim(args.at(0, "course name")),
                                   CourseWidths::CourseName);
    applyCourseOptions(ctx, args, f, false);
    applyCourseFields(lib.current(), f);
    // The hole mode comes from the fields applied just above, so --holes must be applied before
    // the tees are read.
    const std::string mode = teeHolesMode(f.CourseHoles);
    // Tees are numbered from 1 in the order the --tee options were given.
    for (size_t i = 0; i < tees.size(); ++i)
        addTee(ctx, args, lib.current(), static_cast<int>(i) + 1, tees[i], mode);
    // Number 0 is passed for the new course; the number it is stored under is returned and used
    // for the output.
    int number = storeCourse(lib, 0, f);
    if (ctx.json())
        printCourse(ctx, number, lib.peekCourse(number));
    else
        ctx.out() << "Added course " << number << ": " << toTerminal(f.CourseName) << "\n";
    return 0;
}

int courseEdit(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    int number = loadLiveCourse(lib, args, 0);
    CourseFields f = courseFields(lib.current());
    if (auto name = args.get("name"))
        f.CourseName = storedTextNamed(ctx, "--name", trim(*name), CourseWidths::CourseName);
    applyCourseOptions(ctx, args, f, holesLocked(lib.current()));
    storeCourse(lib, number, f);
    // In text mode a line comes before the course; in JSON mode only the course is printed.
    if (!ctx.json()) ctx.out() << "Changed course " << number << "\n";
    printCourse(ctx, number, lib.peekCourse(number));
    return 0;
}

int courseDelete(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    int number = loadLiveCourse(lib, args, 0);
    // The name is read before deletion so the question and the message can show it.
    const std::string name = trim(lib.current().CourseName);
    CliAsker asker(ctx, args);
    // --yes types YES as the answer to the input question; without it the answer depends on the
    // asker.
    if (args.has("yes")) asker.answerInput("YES");
    const std::string prompt = deleteCoursePrompt(name);
    auto answer =
        asker.input(Message{CourseTexts::DeleteTitle, prompt, Icon::Question, Buttons::OkCancel},
                    CourseTexts::DeleteDefault);
    // A cancelled question (no answer) and any answer other than yes both refuse, and the error
    // suggests --yes.
    if (!answer || !answerIsYes(*answer))
        throw CliError(std::string(CourseTexts::DeleteTitle) + " " + toTerminal(prompt) +
                       " (add --yes)");
    // The record stays, marked deleted, so that scores keep their course and tee.
    if (!lib.deleteCourseAndIndexes(number)) throw CliError(CourseTexts::WriteFailed);
    ctx.out() << (ctx.json() ? "{\"deleted\":" + std::to_string(number) + "}"
                             : "Deleted course " + std::to_string(number) + ": " + toTerminal(name))
              << "\n";
    return 0;
}

int courseList(CliContext& ctx, const CliArgs& args) {
    CourseLibrary& lib = openLibrary(ctx);
    // Kind 0 lists every course; the text is checked to be "9" or "18" first, so std::stoi always
    // gets a valid number.
    int kind = 0;
    if (auto h = args.get("holes")) {
        if (*h != "9" && *h != "18") throw CliError("--holes must be 9 or 18");
        kind = std::stoi(*h);
    }
    int count = lib.LoadCourseList(kind);
    // The JSON array is built in both modes but printed only when JSON was asked for.
    Json j;
    j.beginArray();
    // Entry 0 of the list is skipped, and the loop stops at the loaded count or at the list's end,
    // whichever comes first.
    for (int i = 1; i <= count && i < static_cast<int>(lib.courseList().size()); ++i) {
        const std::string& entry = lib.courseList()[static_cast<size_t>(i)];
        // Each list entry's text carries its course number, which is used to fetch the record.
        int number = CourseLibrary::courseNumberOfEntry(entry);
        const CourseRecord& c = lib.peekCourse(number);
        std::string name = toTerminal(trim(c.CourseName));
        if (ctx.json())
            j.beginObject()
                .field("number", number)
                .field("name", name)
                .field("holes", CourseLibrary::holesText(c.CourseHoles))
                .endObject();
        else
            ctx.out() << padLeft(std::to_string(number), 5) << "  "
                      << CourseLibrary::holesText(c.CourseHoles) << "  " << name << "\n";
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int courseShow(CliContext& ctx, const CliArgs& args) {
    CourseLibrary& lib = openLibrary(ctx);
    // The number must be from 1 to 32767 and then no more than the library's course count.
    int number =
        static_cast<int>(args.intValue(args.at(0, "course number"), "course number", 1, 32767));
    if (number > lib.courseCount()) throw CliError("no course number " + std::to_string(number));
    printCourse(ctx, number, lib.peekCourse(number));
    return 0;
}

CommandRegistration r1{
    {"course add",
     "course add NAME [--holes 18|9F|9B] --tee NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,"
     "LADIES_SLOPE[,PARS...] [--tee ...] " +
         courseOptionUsage() + " [--keep-rating]",
     "Add a course with up to five tees to the course library (--keep-rating stores a rating "
     "outside the usual range).",
     {"keep-rating"},
     courseAdd}};
CommandRegistration r4{{"course edit",
                        "course edit NUMBER [--name X] [--holes 18|9F|9B] " + courseOptionUsage(),
                        "Change a course's fields as the course editor does; fields not named "
                        "keep their values. Tees: see tee add|edit|delete.",
                        {},
                        courseEdit}};
CommandRegistration r5{{"course delete",
                        "course delete NUMBER --yes",
                        "Delete a course from the library (scores keep their course).",
                        {"yes"},
                        courseDelete}};
// The course option help is shown under both add and edit, which share courseOptionUsage.
HelpRegistration h1{"course add", courseOptionHelp};
HelpRegistration h4{"course edit", courseOptionHelp};
CommandRegistration r2{{"course list",
                        "course list [--holes 9|18]",
                        "List the course library by name.",
                        {},
                        courseList}};
CommandRegistration r3{
    {"course show", "course show NUMBER", "Show a course and its tees.", {}, courseShow}};

} // namespace
} // namespace bw::cli
